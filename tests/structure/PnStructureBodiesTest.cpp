// A structure's part body placed, scaled, sliced and sectioned, its extents, hidden lines and the repair of old bodies.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ev/EvCurveSet.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxRxEvent.h"
#include "ox/OxRxEventReactor.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGePlane.h"
#include "parts/PnPartDataStatus.h"
#include "parts/PnSolidHiddenLines.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "solid/GkiHiddenLine.h"
#include "solid/GkiModeler.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Fixture for tests that need a real body behind a structure. structureOf puts the bodies in a
// block, makes that block the body block of a new definition and places a structure from it;
// extentsOf and expectBox then compare the result with corners worked out by hand.
class StructureBodiesTest : public pntest::PipeBodiesDrawing {
protected:
  // A structure whose definition's body block holds the bodies, placed at the location
  // turned by the rotation.
  OxDbObjectId structureOf(const std::vector<pntest::BlockEntity>& bodies, const OxGePoint3d& location,
                           double rotation, OxDbObjectId* blockId = nullptr) {
    // The static count goes on rising from test to test within the run, so each call gets a block
    // and a definition name of its own.
    static int count = 0;
    const std::wstring name = L"Body " + std::to_wstring(++count);
    const OxDbObjectId block = pntest::addBlock(db, name, bodies);
    if (blockId != nullptr) *blockId = block;
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", L"Struct_General", {});
    {
      // The scope ends the write on the definition before the structure is created from it.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
    }
    // The two elevations follow the location: at z 100 they are 100 and 97.
    return addStructure(location, rotation, location.z, location.z - 3, definition);
  }
  static OxGeExtents3d extentsOf(const OxDb3dSolid& solid) {
    OxGeExtents3d extents;
    EXPECT_EQ(solid.getGeomExtents(extents), Oxad::eOk);
    return extents;
  }
  static void expectBox(const OxGeExtents3d& extents, const OxGePoint3d& low, const OxGePoint3d& high) {
    // Corners are compared with a tolerance because rotation by kPi / 2 leaves rounding errors;
    // the streamed coordinates show the actual corner when the comparison fails.
    EXPECT_TRUE(extents.minPoint().isEqualTo(low, OxGeTol(1e-6, 1e-6)))
        << extents.minPoint().x << " " << extents.minPoint().y << " " << extents.minPoint().z;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(high, OxGeTol(1e-6, 1e-6)))
        << extents.maxPoint().x << " " << extents.maxPoint().y << " " << extents.maxPoint().z;
  }
};

TEST_F(StructureBodiesTest, ExtentsArePlacedAndFallBackToTheFrameworksDefault) {
  // The box is given by its low corner and its sizes, so it spans x -2 to 2, y -1 to 1 and z -3 to
  // 0. The quarter turn swaps the x and y spans, and the move by (0, 5, 1) gives x -1 to 1, y 3 to
  // 7 and z -2 to 1.
  const OxDbObjectId id = structureOf({{GkiBody::box(-2, -1, -3, 4, 2, 3)}}, {0, 5, 1}, kPi / 2);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    OxGeExtents3d extents;
    ASSERT_EQ(structure->getGeomExtents(extents), Oxad::eOk);
    expectBox(extents, {-1, 3, -2}, {1, 7, 1});
  }
  // This structure gets no definition with a body. Its implementation object reports
  // eInvalidExtents, while the same call on the database object succeeds with a box shrunk to the
  // location point.
  const OxDbObjectId bare = addStructure({4, 5, 6}, 0.0, 6.0, 2.0);
  PnOpenedObject<PnDbStructure> structure(bare, OxDb::kForRead);
  OxGeExtents3d extents;
  EXPECT_EQ(PnImpStructure::cast(structure->implementation())->getGeomExtents(extents), Oxad::eInvalidExtents);
  ASSERT_EQ(structure->getGeomExtents(extents), Oxad::eOk);
  expectBox(extents, {4, 5, 6}, {4, 5, 6});
}

TEST_F(StructureBodiesTest, OnlyTheRimElevationIsAMarkedAttribute) {
  // The structure is in no drawing, so the answer must come from the id alone. The second id
  // differs by one, which a test on a range of ids or on the high bits would let through.
  const PnDbStructure structure;
  EXPECT_TRUE(structure.isMarkedAttribute(0x0205B12D));
  EXPECT_FALSE(structure.isMarkedAttribute(0x0205B12E));
}

TEST_F(StructureBodiesTest, DisplayBodyFallsBackToTheSolidBlockAndReportsWhenThereIsNone) {
  const OxDbObjectId solids = pntest::addBlock(db, L"Solids", {{GkiBody::box(0, 0, 0, 1, 2, 3)}});
  const OxDbObjectId empty = pntest::addBlock(db, L"Empty", {});
  const OxDbObjectId definition = addDefinitionOf(L"Solid block", L"Structure_Domain", L"Struct_General", {});
  {
    EvWriteScope<PnDbNetworkPartDef> part(definition);
    // The body block is set but holds no entities, so the body has to come from the solid block;
    // its volume of 1 x 2 x 3 = 6 shows that it did.
    ASSERT_EQ(part->getViewDefForWrite()->setBlockId(empty), Oxad::eOk);
    ASSERT_EQ(part->getViewDefForWrite()->setSolidBlockId(solids), Oxad::eOk);
  }
  const OxDbObjectId id = addStructure({0, 0, 0}, 0.0, 0.0, -3.0, definition);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    OxDb3dSolid solid;
    // The status starts as an error here and as eOk in the second half, so each expected result
    // has to be written by the call itself.
    Oxad::ErrorStatus status = Oxad::eInvalidInput;
    structure->getDisplayBody(status, solid);
    EXPECT_EQ(status, Oxad::eOk);
    EXPECT_NEAR(volumeOf(solid), 6.0, 1e-9);
  }
  {
    EvWriteScope<PnDbNetworkPartDef> part(definition);
    ASSERT_EQ(part->getViewDefForWrite()->setSolidBlockId(empty), Oxad::eOk);
    // The body has already been read once through this definition, so its bodies are rebuilt after
    // the block change and before the next read.
    part->rebuildBodies();
  }
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  OxDb3dSolid solid;
  Oxad::ErrorStatus status = Oxad::eOk;
  structure->getDisplayBody(status, solid);
  EXPECT_EQ(status, PnPartDataStatus::eNoBodyInSolidBlock);
}

TEST_F(StructureBodiesTest, TransformedBodiesScaleAboutTheirCentreOnlyWhenNoFactorIsOne) {
  const OxDbObjectId id = structureOf({{GkiBody::box(-1, -1, -4, 2, 2, 4)}}, {10, 20, 100}, kPi / 2);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  OxDb3dSolid unscaled;
  // One factor of exactly 1.0 switches off all scaling: the volume stays 2 x 2 x 4 = 16 although
  // the other two factors are 1.5. Placement still applies, so z runs from 96 to 100.
  ASSERT_EQ(structure->getTransformedBody(unscaled, 1.0, 1.5, 1.5), Oxad::eOk);
  EXPECT_NEAR(volumeOf(unscaled), 16.0, 1e-9);
  expectBox(extentsOf(unscaled), {9, 19, 96}, {11, 21, 100});
  OxDb3dSolid scaled;
  // No factor is 1.0, so all three apply about the body's centre at (10, 20, 98). The height
  // becomes 4 x 0.8 = 3.2, which gives z 96.4 to 99.6; scaling about the location would have left
  // the top at 100.
  ASSERT_EQ(structure->getTransformedBody(scaled, 1.2, 1.5, 0.8), Oxad::eOk);
  EXPECT_NEAR(volumeOf(scaled), 16.0 * 1.2 * 1.5 * 0.8, 1e-6);
  // Scaled in the part's own axes (x 1.2, y 1.5), then turned: 3 across x, 2.4 across y.
  expectBox(extentsOf(scaled), {8.5, 18.8, 96.4}, {11.5, 21.2, 99.6});

  // A structure that is in no drawing has no definition to take a body from. The call must fail
  // and leave the caller's solid as it was, still with volume 1.
  PnDbStructure outside;
  OxDb3dSolid untouched;
  ASSERT_EQ(untouched.setBody(GkiBody::box(0, 0, 0, 1, 1, 1)), Oxad::eOk);
  EXPECT_EQ(outside.getTransformedBody(untouched, 1.2, 1.2, 1.2), Oxad::eInvalidReferenceId);
  EXPECT_NEAR(volumeOf(untouched), 1.0, 1e-9);
}

TEST_F(StructureBodiesTest, SlicesKeepTheNormalsSideAndSectionsTellWhetherThePlaneCuts) {
  const OxDbObjectId id = structureOf({{GkiBody::box(-1, -1, -4, 2, 2, 4)}}, {10, 20, 100}, 0.3);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  OxDb3dSolid half;
  // The plane passes through the middle and its normal points to +x, so the half from x 10 to 11
  // stays. A centred plane halves this square box at any rotation, so the volume of 8 cannot show
  // whether the 0.3 turn was applied; only the extents can.
  ASSERT_EQ(structure->getSlicedBody(OxGePlane({10, 20, 100}, OxGeVector3d::kXAxis), half), Oxad::eOk);
  EXPECT_NEAR(volumeOf(half), 8.0, 1e-6);
  expectBox(extentsOf(half), {10, 19, 96}, {11, 21, 100});  // moved, not turned

  // The placed body spans z 96 to 100, so the plane at 98 cuts it and the one at 200 misses it.
  EXPECT_EQ(structure->getBoxSectionStatus(OxGePlane({10, 20, 98}, OxGeVector3d::kZAxis)), Oxad::eOk);
  EXPECT_EQ(structure->getBoxSectionStatus(OxGePlane({10, 20, 200}, OxGeVector3d::kZAxis)), Oxad::eNothingToCut);

  const OxDbObjectId bare = addStructure({0, 0, 0}, 0.0, 0.0, -3.0);
  PnOpenedObject<PnDbStructure> empty(bare, OxDb::kForRead);
  OxDb3dSolid none;
  // A structure without a body gives the same status as a plane that misses.
  EXPECT_EQ(empty->getSlicedBody(OxGePlane(), none), Oxad::eNothingToCut);

  // Pipes reach the part-coordinate forms through their own database object.
  const OxDbObjectId pipeDefinition = circularPipeDefinition(0.4, 0.05);
  {
    EvWriteScope<PnDbNetworkPartDef> part(pipeDefinition);
    const OxDbObjectId block = pntest::addBlock(db, L"Pipe body", {{GkiBody::box(0, 0, 0, 2, 1, 1)}});
    ASSERT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipe> pipe(addPipe({0, 0, 0}, {10, 0, 0}, pipeDefinition), OxDb::kForRead);
  OxDb3dSolid sliced;
  // The body spans x 0 to 2 in part coordinates, so cutting at 1.5 leaves 0.5 x 1 x 1.
  ASSERT_EQ(pipe->getSlicedPartBody(OxGePlane({1.5, 0, 0}, OxGeVector3d::kXAxis), sliced), Oxad::eOk);
  EXPECT_NEAR(volumeOf(sliced), 0.5, 1e-6);
  std::unique_ptr<OxDbBody> region;
  ASSERT_EQ(pipe->getPartBodySection(OxGePlane({1, 0, 0}, OxGeVector3d::kXAxis), region), Oxad::eOk);
  EXPECT_NE(region, nullptr);
  // x 5 lies within the pipe's length of 10 but beyond the part body, which ends at 2. The status
  // shows that the plane is measured against the unstretched body.
  EXPECT_EQ(pipe->getPartBodySection(OxGePlane({5, 0, 0}, OxGeVector3d::kXAxis), region), Oxad::eNothingToCut);
}

TEST_F(StructureBodiesTest, HiddenLineEdgesOfThePlacedBodyComeInColour100) {
  // The switch is static and outlives a test, so it is set explicitly, and the availability is
  // reset before the edges are asked for.
  GkiHiddenLine::setSwitchedOff(false);
  resetHiddenLineAvailability();
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  const OxDbObjectId id = structureOf({{GkiBody::box(-1, -1, -4, 2, 2, 4)}}, {10, 20, 100}, 0.0);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EvCurveSet edges;
  ASSERT_EQ(structure->getHiddenLineEdges({0, 0, -1}, edges), Oxad::eOk);
  // Seen straight down, the box shows just the four edges of its top: the vertical edges shrink to
  // points and the bottom lies beneath the top.
  ASSERT_EQ(edges.contentCount(), 4);
  for (int i = 0; i < edges.contentCount(); ++i) EXPECT_EQ(edges.colorAt(i), 100);
  const OxDbObjectId bare = addStructure({0, 0, 0}, 0.0, 0.0, -3.0);
  PnOpenedObject<PnDbStructure> empty(bare, OxDb::kForRead);
  EvCurveSet none;
  EXPECT_EQ(empty->getHiddenLineEdges({0, 0, -1}, none), Oxad::eGeneralModelingFailure);  // an empty body
  // The working database is a setting of the whole process, while db belongs to the fixture, so
  // the pointer must not outlast the test.
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST_F(StructureBodiesTest, TheLegacyRepairUnitesSeparatedBodiesWithByBlockPropertiesUntilAUnionFails) {
  GkiBody pair = GkiBody::box(0, 0, 0, 1, 1, 1);
  // Uniting two cubes with a gap from x 1 to x 3 gives one body made of two separate solids, the
  // case the repair has to handle.
  ASSERT_EQ(pair.unite(GkiBody::box(3, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  OxDbObjectId block;
  const OxDbObjectId id = structureOf({{GkiBody::box(0, 0, 0, 2, 2, 2)}, {pair}}, {0, 0, 0}, 0.0, &block);
  std::vector<OxDbObjectId> solids;
  {
    EvReadScope<OxDbBlockTableRecord> record(block);
    solids = record->entityIds();
  }
  ASSERT_EQ(solids.size(), 2u);
  // Colour, linetype and line weight must agree: with false, each of the three must differ from
  // its by-block value, so a half-applied change is caught too.
  auto expectByBlock = [&](const OxDbObjectId& solidId, bool byBlock) {
    EvReadScope<OxDb3dSolid> solid(solidId);
    EXPECT_EQ(solid->colorIndex() == 0, byBlock);
    EXPECT_EQ(solid->linetype() == OxDb3dSolid::kByBlockLinetype, byBlock);
    EXPECT_EQ(solid->lineWeight() == OxDb3dSolid::kLineWeightByBlock, byBlock);
  };
  {
    // The failure switch is global, so it is turned off straight after the repair and before the
    // checks.
    gkiSetUnionFailure(true);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    Oxad::ErrorStatus status = Oxad::eOk;
    structure->repairLegacyBodySolids(status);
    gkiSetUnionFailure(false);
    EXPECT_EQ(status, PnPartDataStatus::eBodyUnionFailed);
  }
  expectByBlock(solids[0], true);  // copied back before the failing union
  // The second solid is the one with separated bodies, so its repair needs the union that fails,
  // and its properties stay unchanged.
  expectByBlock(solids[1], false);
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  // The repair can be run again on a block it left half done: the second pass finishes the
  // remaining solid.
  structure->repairLegacyBodySolids(status);
  EXPECT_EQ(status, Oxad::eOk);
  expectByBlock(solids[1], true);
  EvReadScope<OxDb3dSolid> repaired(solids[1]);
  // The union keeps both cubes: the volume is 1 + 1 = 2 and they still count as two solids.
  EXPECT_NEAR(repaired->body().volume(), 2.0, 1e-9);
  EXPECT_EQ(repaired->body().solidCount(), 2);

  const OxDbObjectId bare = addStructure({0, 0, 0}, 0.0, 0.0, -3.0);
  PnOpenedObject<PnDbStructure> none(bare, OxDb::kForRead);
  // The status still holds eOk from the repair above, so eKeyNotFound must come from this call on
  // a structure without a body block.
  none->repairLegacyBodySolids(status);
  EXPECT_EQ(status, Oxad::eKeyNotFound);
}

}  // namespace

TEST_F(StructureBodiesTest, AfterADrawingIsReadOnlyStructuresOfOldRecordsHaveTheirBodiesRepaired) {
  // Two structures whose blocks each hold one solid of two separated bodies.
  const auto separated = [] {
    GkiBody pair = GkiBody::box(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(pair.unite(GkiBody::box(3, 0, 0, 1, 1, 1)), GkiStatus::kOk);
    return pair;
  };
  OxDbObjectId oldBlock;
  OxDbObjectId newBlock;
  const OxDbObjectId old = structureOf({{separated()}}, {0, 0, 0}, 0.0, &oldBlock);
  const OxDbObjectId current = structureOf({{separated()}}, {9, 0, 0}, 0.0, &newBlock);
  // Takes the id of the one solid in the block; at(0) throws if the block is empty, so a failed
  // setup shows up here.
  const auto firstSolid = [](const OxDbObjectId& block) {
    EvReadScope<OxDbBlockTableRecord> record(block);
    return record->entityIds().at(0);
  };
  // The structure gets a layer of its own, so that a solid found on it later can only have taken
  // it from the structure.
  const OxDbObjectId layer = addLayer(L"Old structures");
  {
    PnOpenedObject<PnDbStructure> structure(old, OxDb::kForWrite);
    ASSERT_EQ(structure->setLayer(layer), Oxad::eOk);
  }
  // Read at 399 and at 400, as the drawing record keeps them while a drawing is read.
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // The two numbers sit on either side of the limit: 399 counts as old and is repaired, 400 is
  // already current and is left alone.
  record->add(old, 399);
  record->add(current, 400);
  // The repair is not called directly; it runs from the reactors that answer the file-opened
  // event.
  oxrxEvent()->fire([&](OxRxEventReactor* reactor) { reactor->dwgFileOpened(&db, L"old.oxd"); });
  {
    EvReadScope<OxDb3dSolid> repaired(firstSolid(oldBlock));
    EXPECT_EQ(repaired->colorIndex(), 0);
    EXPECT_EQ(repaired->linetype(), OxDb3dSolid::kByBlockLinetype);
    EXPECT_EQ(repaired->layerId(), layer);
    EvReadScope<OxDb3dSolid> kept(firstSolid(newBlock));
    // This solid has the same separated shape as the repaired one, so only the number in the
    // record explains why it was left alone.
    EXPECT_NE(kept->linetype(), OxDb3dSolid::kByBlockLinetype);
    EXPECT_NE(kept->layerId(), layer);
  }
  // The repair leaves the record to the passes after it, the last of which hands it on to
  // the land module: a record asked for now is a new, empty one.
  EvDrawingRecord* after = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->entries().empty());
}
