// Structures fitted to their pipes: junction heights and sumps, null structures, rims, other kinds, units from the drawing.
#include <gtest/gtest.h>

#include "PnPartOperationsTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

using namespace optest;

namespace {

// The numbers in these tests are in metres, the unit of the drawing. Families may keep their
// columns in other units, which the last tests turn to.
class StructureResize : public PartOperationsCatalog {
protected:
  // The junction family's structure at the rim, its sump controlled as given.
  OxDbObjectId junction(double rim, std::uint32_t control, double depth, double sump) {
    // The control value picks which of the two sump inputs counts: 0 takes the depth below the
    // lowest invert, 1 takes the elevation.
    const OxDbObjectId id = sizedStructure(kJunctionFamily, {0, 0, rim});
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    structure->setName(L"MH-7");
    structure->setControlSumpBy(control);
    structure->setSumpDepth(depth);
    structure->setSumpElevation(sump);
    return id;
  }
  // Reads a value from the search record the manager built for the family. The answer -1.0 means
  // that the record has no such field, which shows that no search was prepared.
  static double searched(PnPartMgr& manager, int contextId) {
    PnDataField* field = nullptr;
    return manager.getStructureQuery().getSearchRecord().findFieldByType(contextId, field) ? field->getDoubleValue()
                                                                                         : -1.0;
  }
  // The part definition id stands for the chosen size, so an unchanged id means an unchanged size.
  static OxDbObjectId definitionOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    return structure->getPartDefId();
  }
  // The structure's own resize request, as the structure setters make it.
  static Oxad::ErrorStatus resizeThroughSlot(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    return structure->resizePart(true, false);
  }
};

// Each case calls the junction resize with the lowest invert at 50.0 and a pipe span of 0.6, then
// compares the sump, the depth, the height and the messages.
TEST_F(StructureResize, AJunctionTakesItsSumpFromItsControlAndItsHeightClampedIntoTheFamilysRange) {
  struct Case {
    const char* what;
    double rim;
    std::uint32_t control;
    double sumpBefore;
    double sump;
    double depth;
    double height;
    std::size_t messages;
  };
  // In the first case the sump goes to 50.0 - 0.2 = 49.8, so the height is 52.0 - 49.8 = 2.2. That
  // is clamped to 3.0, which pushes the sump down to 49.0 and the depth to 1.0. In the second the
  // height is 55.0 - 49.8 = 5.2 and stands. In the third the elevation 50.5 would lie above the
  // invert, so the sump drops to 50.0 and the height is 5.0.
  const Case cases[] = {
      {"by depth, 2.2 clamped to 3.0", 52.0, 0, 0.0, 49.0, 1.0, 3.0, 1},
      {"by depth, within the range", 55.0, 0, 0.0, 49.8, 0.2, 5.2, 0},
      {"by elevation above the lowest invert: moved to it", 55.0, 1, 50.5, 50.0, 0.0, 5.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages collect across calls, so they are cleared to let each case count its own.
    PnMessageService::clear();
    const OxDbObjectId id = junction(c.rim, c.control, 0.2, c.sumpBefore);
    PnPartMgr manager(catalog);
    manager.setDatabase(&db);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    int status = -1;
    // Loads the manager with the structure's family. The resize relies on it, so a failure here
    // stops the test.
    manager.setFromStructure(status, structure.get());
    ASSERT_EQ(status, 0);
    manager.resizeJunctionStructure(status, structure.get(), 50.0, 0.6, false);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(structure->getSumpElevation(), c.sump, 1e-9);
    EXPECT_NEAR(structure->getSumpDepth(), c.depth, 1e-9);
    EXPECT_NEAR(partData(*structure, PnContextId::eStructRimToSumpHeight), c.height, 1e-9);
    // The height is checked in three places that must agree: the part data, the structure's
    // attribute and the search record.
    PnAttribute height(0x022801F9);
    ASSERT_EQ(structure->getAttribute(height, nullptr), 1);
    EXPECT_NEAR(height.realValue(), c.height, 1e-9);
    EXPECT_NEAR(searched(manager, PnContextId::eStructRimToSumpHeight), c.height, 1e-9);
    EXPECT_NEAR(searched(manager, PnContextId::eStructBarrelHeight), 0.8, 1e-9) << "span 0.6 + clearance 0.2";
    ASSERT_EQ(PnMessageService::messages().size(), c.messages);
    // The message list is empty in the other cases, so its front may be read only here.
    if (c.messages == 1) {
      const PnMessageService::Message& message = PnMessageService::messages().front();
      EXPECT_EQ(message.kind, 2);
      // The title is loaded from the resources and not written out, so the check does not depend
      // on its wording.
      EXPECT_EQ(message.title, EvResMgr::loadString(getResourceModuleName(), 2213));
      EXPECT_NE(message.text.find(L"MH-7"), std::wstring::npos);
    }
  }
}

// The height from rim to sump has to exceed the barrel height. The check comes before the search,
// so a refusal leaves the search record without a height and the structure with its old size.
TEST_F(StructureResize, AJunctionHeightNotAboveItsBarrelIsRefusedWithoutSearchOrNewSize) {
  const OxDbObjectId id = junction(52.0, 0, 0.2, 0.0);
  // Read before the structure is opened for write below, to be compared after the refusal.
  const OxDbObjectId before = definitionOf(id);
  PnPartMgr manager(catalog);
  manager.setDatabase(&db);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
  int status = 0;
  manager.setFromStructure(status, structure.get());
  // Height 2.2 against a barrel of 5.0 + 0.2.
  manager.resizeJunctionStructure(status, structure.get(), 50.0, 5.0, false);
  EXPECT_EQ(status, PnPartMgr::eValueOutOfRange);
  EXPECT_EQ(searched(manager, PnContextId::eStructRimToSumpHeight), -1.0);
  EXPECT_EQ(structure->getPartDefId(), before);
  EXPECT_TRUE(PnMessageService::messages().empty());
}

// The pipe gives an outer span of 0.5 and an invert of 50.0, so the height is again 2.2 and is
// clamped to 3.0. The rim at 52.0 is already above the pipe top and its clearance, so it stays and
// the sump moves down to 49.0.
TEST_F(StructureResize, AJoinedJunctionIsResizedThroughItsSlotAndKeepsItsRimAboveThePipes) {
  const OxDbObjectId id = junction(52.0, 0, 0.2, 0.0);
  // Inner 0.3, wall 0.1: invert 50.0, outer top 50.4.
  const OxDbObjectId pipe = metrePipe(0.3, {0, 0, 50.15}, {20, 0, 49.0});
  join(pipe, 1, id);
  // Cleared after the join, so that the count at the end covers the resize alone.
  PnMessageService::clear();
  EXPECT_EQ(resizeThroughSlot(id), Oxad::eOk);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_NEAR(structure->getRimElevation(), 52.0, 1e-9);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructRimToSumpHeight), 3.0, 1e-9);
  EXPECT_NEAR(structure->getSumpElevation(), 49.0, 1e-9);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructBarrelHeight), 0.7, 1e-9) << "span 0.5 + clearance 0.2";
  EXPECT_EQ(PnMessageService::messages().size(), 1u);
}

// The axis is at 51.0. Half the inner width is 0.15 and the wall 0.1, which puts the outer top at
// 51.25, above the rim of 50.0.
TEST_F(StructureResize, AJunctionBelowItsPipesIsRaisedToTheirTopAndClearance) {
  const OxDbObjectId id = junction(50.0, 0, 0.2, 0.0);
  const OxDbObjectId pipe = metrePipe(0.3, {0, 0, 51.0}, {20, 0, 50.0});
  join(pipe, 1, id);
  ASSERT_EQ(resizeThroughSlot(id), Oxad::eOk);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  // Outer top 51.25 plus the vertical clearance 0.1.
  EXPECT_NEAR(structure->getRimElevation(), 51.35, 1e-9);
}

// The diameter is the outer pipe size plus a tenth: 1.2 * 1.1 = 1.32. A span that fits into it
// gives a sphere. A larger one gives a cylinder with the span plus a tenth as its height.
TEST_F(StructureResize, ANullStructureEnclosesItsPipesAsASphereOrACylinder) {
  const OxDbObjectId id = sizedStructure(PnPartMgr::kNullStructureFamilyId, {0, 0, 20});
  // Inner width 1.0 and wall 0.1: an outer size of 1.2, so a diameter of 1.32.
  const OxDbObjectId pipe = metrePipe(1.0, {0, 0, 10}, {20, 0, 9});
  join(pipe, 1, id);
  struct Case {
    double span;
    int status;
    const wchar_t* shape;
    double diameter;
    double height;
  };
  // A span of 0.8 lies within 1.32, so height and diameter are the same. A span of 2.0 does not,
  // so the height becomes 2.0 * 1.1 = 2.2. A span of 0 encloses nothing and is refused.
  const Case cases[] = {
      {0.8, 0, L"BoundingShape_Sphere", 1.32, 1.32},
      {2.0, 0, L"BoundingShape_Cylinder", 1.32, 2.2},
      {0.0, Oxad::eInvalidInput, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    PnPartMgr manager(catalog);
    manager.setDatabase(&db);
    ASSERT_TRUE(manager.setStructureFamily(PnPartMgr::kNullStructureFamilyId));
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    int status = -1;
    manager.resizeNullStructure(status, structure.get(), c.span);
    EXPECT_EQ(status, c.status);
    // The refused case names no shape, so there is no size to compare.
    if (c.shape == nullptr) continue;
    EvRmCString shape;
    EXPECT_TRUE(structure->getPartDataValueAsString(PnContextId::eStructBoundingShape, 0, shape));
    EXPECT_EQ(shape, c.shape);
    EXPECT_NEAR(partData(*structure, PnContextId::eStructDiameter), c.diameter, 1e-9);
    EXPECT_NEAR(partData(*structure, PnContextId::eStructHeight), c.height, 1e-9);
  }
  // The rim of a null structure lies 5 % of the span above its highest pipe top.
  PnPartMgr manager(catalog);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
  int status = -1;
  // With the highest pipe top at 10.6 and a span of 2.0 the rim goes to 10.6 + 0.05 * 2.0 = 10.7.
  manager.placeStructureRim(status, structure.get(), 10.6, 2.0, false);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(structure->getRimElevation(), 10.7, 1e-9);
}

// The rim starts at 20, far above the pipe, and is brought down to it. A junction, by contrast,
// keeps a rim that is already high enough.
TEST_F(StructureResize, ThroughTheSlotANullStructureTakesItsRimAndSizeFromItsPipe) {
  const OxDbObjectId id = sizedStructure(PnPartMgr::kNullStructureFamilyId, {0, 0, 20});
  const OxDbObjectId pipe = metrePipe(1.0, {0, 0, 10}, {20, 0, 9});
  join(pipe, 1, id);
  ASSERT_EQ(resizeThroughSlot(id), Oxad::eOk);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  // Outer top 10.6, bottom 9.4: a span of 1.2 inside the sphere of 1.32.
  EXPECT_NEAR(structure->getRimElevation(), 10.6 + 0.05 * 1.2, 1e-9);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructHeight), 1.32, 1e-9);
}

// Covers two reasons to leave a structure alone. Both answer eOk, so a caller cannot tell from the
// status whether a new size was chosen; the definition id shows it.
TEST_F(StructureResize, StructuresWithoutPipesOrWithoutARangeKeepTheirSize) {
  // No pipes and the null family: nothing to fit.
  const OxDbObjectId alone = sizedStructure(PnPartMgr::kNullStructureFamilyId, {0, 0, 20});
  const OxDbObjectId aloneDefinition = definitionOf(alone);
  EXPECT_EQ(resizeThroughSlot(alone), Oxad::eOk);
  EXPECT_EQ(definitionOf(alone), aloneDefinition);
  {
    PnOpenedObject<PnDbStructure> structure(alone, OxDb::kForRead);
    EXPECT_NEAR(structure->getRimElevation(), 20.0, 1e-12);
  }
  // A non-junction whose height is a constant column is not resized.
  const OxDbObjectId fixed = sizedStructure(kFixedInletFamily, {0, 0, 52});
  // A pipe is joined here, so the size is kept because of the family and not for lack of pipes.
  join(metrePipe(0.3, {0, 0, 50.15}, {20, 0, 49}), 1, fixed);
  const OxDbObjectId fixedDefinition = definitionOf(fixed);
  EXPECT_EQ(resizeThroughSlot(fixed), Oxad::eOk);
  EXPECT_EQ(definitionOf(fixed), fixedDefinition);
}

// The pipe's outer span is 0.5 and the clearance is 0.1 on either side, which gives a height of
// 0.7. The rim follows the pipe and comes down from 52 to 50.5.
TEST_F(StructureResize, AHeightAdjustableInletTakesTwiceItsClearanceAndTheSpanAndAZeroFactorIsRefused) {
  const OxDbObjectId inlet = sizedStructure(kInletFamily, {0, 0, 52});
  join(metrePipe(0.3, {0, 0, 50.15}, {20, 0, 49}), 1, inlet);
  ASSERT_EQ(resizeThroughSlot(inlet), Oxad::eOk);
  {
    PnOpenedObject<PnDbStructure> structure(inlet, OxDb::kForRead);
    EXPECT_NEAR(partData(*structure, PnContextId::eStructHeight), 2 * 0.1 + 0.5, 1e-9);
    EXPECT_NEAR(structure->getRimElevation(), 50.4 + 0.1, 1e-9) << "outer top and the vertical clearance";
  }
  // The clearance measured in degrees gives no factor from the drawing's metres.
  const OxDbObjectId degrees = sizedStructure(kDegreeInletFamily, {0, 0, 52});
  // The same pipe as for the first inlet, so the clearance's unit makes the difference.
  join(metrePipe(0.3, {0, 0, 50.15}, {20, 0, 49}), 1, degrees);
  EXPECT_EQ(resizeThroughSlot(degrees), static_cast<Oxad::ErrorStatus>(PnPartMgr::eZeroHeightUnitFactor));
}

// The two elevations are the rim and then the sump. A sump of 41 above a rim of 40 is refused.
// With 46 and 40 the height is 6.0 and the rim moves from 40 to 46.
TEST_F(StructureResize, ASumpSizeNeedsTheRimAboveTheSumpAndPutsTheRimThere) {
  const OxDbObjectId id = sizedStructure(kJunctionFamily, {0, 0, 40});
  PnPartMgr manager(catalog);
  manager.setDatabase(&db);
  int status = 0;
  manager.setFromStructureId(status, id);
  manager.changeStructureSumpSizeById(status, id, 40.0, 41.0);
  EXPECT_EQ(status, Oxad::eKeyNotFound);
  // The same manager is used again after the refusal, so a refused call does not spoil the loaded
  // family.
  manager.changeStructureSumpSizeById(status, id, 46.0, 40.0);
  EXPECT_EQ(status, 0);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_NEAR(structure->getRimElevation(), 46.0, 1e-12);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructRimToSumpHeight), 6.0, 1e-9);
}

// Each bad argument is passed while the others are good, so the status shows which one was turned
// down. The final call has a height of 47.5 - 40.0 = 7.5.
TEST_F(StructureResize, ChangePartHeightChecksItsArgumentsAndSizesForTheHeight) {
  const OxDbObjectId id = sizedStructure(kJunctionFamily, {0, 0, 40});
  int status = 0;
  PnNetworkUtils::changePartHeight(status, id, L"", 46.0, 40.0);
  EXPECT_EQ(status, PnPartMgr::eFamilyNotLoadable);
  PnNetworkUtils::changePartHeight(status, OxDbObjectId::kNull, kJunctionFamily, 46.0, 40.0);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  PnNetworkUtils::changePartHeight(status, id, L"00000000-0000-0000-0000-000000000000", 46.0, 40.0);
  EXPECT_EQ(status, PnPartMgr::eFamilyNotLoadable);
  PnNetworkUtils::changePartHeight(status, id, kJunctionFamily, 47.5, 40.0);
  EXPECT_EQ(status, 0);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructRimToSumpHeight), 7.5, 1e-9);
}

// The drawing is in metres and the field in millimetres, so a drawing value is multiplied by 1000
// to reach the field's unit. The scale to the drawing undoes this, and the product of the two is
// 1.
TEST_F(StructureResize, TheScaleFromTheDrawingIsTheReverseOfTheScaleToIt) {
  PnDataField millimetres;
  millimetres.getHeader()->setUnits(L"mm");
  millimetres.getHeader()->setUsage(PnUsage::eDoubleDistance);
  EXPECT_EQ(PnNetworkUtils::getUnitsScaleFromDrawing(nullptr, &millimetres), 1.0) << "no working drawing stands in";
  // A missing field gives 1.0, so the value passes unchanged.
  EXPECT_EQ(PnNetworkUtils::getUnitsScaleFromDrawing(&db, nullptr), 1.0);
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleFromDrawing(&db, &millimetres), 1000.0, 1e-9);
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleFromDrawing(&db, &millimetres) *
                  PnNetworkUtils::getUnitsScaleToDrawing(&db, &millimetres),
              1.0, 1e-12);
  PnDataField degrees;
  degrees.getHeader()->setUnits(L"deg");
  degrees.getHeader()->setUsage(PnUsage::eDoubleAngle);
  // Angles are taken as radians in the drawing, whatever its length unit, so a field in degrees
  // gets the factor from radians to degrees.
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleFromDrawing(&db, &degrees),
              PnvUnitConverter::factor(PnvUnitCode::eRadian, PnvUnitCode::eDegree), 1e-12);
  PnDataField unitless;
  // A field that states no unit is not converted.
  EXPECT_EQ(PnNetworkUtils::getUnitsScaleFromDrawing(&db, &unitless), 1.0);
}

}  // namespace

namespace {

TEST_F(StructureResize, AFamilyWithoutVerticalClearanceMeasuresHeightsInItsOwnColumnsUnit) {
  // The sample family's rim-to-sump range is 1000 to 8000 mm and it has no clearance
  // column: 2.5 m must be compared as 2500 mm, not as 2.5 mm.
  const OxDbObjectId id = sizedStructure(pmtest::kCylinderFamily, {0, 0, 10});
  PnPartMgr manager(catalog);
  manager.setDatabase(&db);
  int status = 0;
  manager.setFromStructureId(status, id);
  // The height is 10.0 - 7.5 = 2.5 in the drawing's metres.
  manager.changeStructureSumpSizeById(status, id, 10.0, 7.5);
  EXPECT_EQ(status, 0);
  // No message means no clamping: a height read as 2.5 mm would fall below the 1000 mm minimum.
  EXPECT_TRUE(PnMessageService::messages().empty());
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_NEAR(partData(*structure, PnContextId::eStructRimToSumpHeight), 2.5, 1e-9);
}

}  // namespace
