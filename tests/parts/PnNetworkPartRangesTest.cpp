// Elevation and slope ranges of part sets, and part bodies in world coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PnPlacedPartsTestSupport.h"
#include "ox/OxGeCircArc3d.h"
#include "ev/EvCurveSet.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnNetworkPartViewDef.h"
#include "pipe/PnImpPipe.h"
#include "win/ScratchFolder.h"

namespace {

using Part = PnDbNetworkPart;

// The two static helpers hand a list of ids to the range functions and return status and limits
// together, so a test can check all three from a single call. The other two build the bodies for
// the solid tests and look for corners in the results.
class PartRangeTest : public pntest::PlacedPartsDrawing {
protected:
  struct Range {
    Oxad::ErrorStatus status;
    double lowest;
    double highest;
  };
  static Range elevations(const std::vector<OxDbObjectId>& ids) {
    // Both limits start at -1, a value that none of the expected ranges has. A 0 read back
    // therefore proves that the call wrote the limit itself, even where it ends in eInvalidInput.
    Range r{Oxad::eOk, -1, -1};
    r.status = Part::getElevationRange(ids, r.lowest, r.highest);
    return r;
  }
  static Range slopes(const std::vector<OxDbObjectId>& ids) {
    Range r{Oxad::eOk, -1, -1};
    r.status = Part::getSlopeRange(ids, r.lowest, r.highest);
    return r;
  }
  // Makes a structure definition without any data fields whose body comes from a block built of
  // the given entities. The block is named after the definition, so each definition in a test
  // should have a name of its own.
  OxDbObjectId structureDefinition(const std::wstring& name, const std::vector<pntest::BlockEntity>& body) {
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", L"Struct_Junction", {});
    EvWriteScope<PnDbNetworkPartDef> def(definition);
    def->getViewDefForWrite()->setBlockId(pntest::addBlock(db, name + L" body", body));
    return definition;
  }
  // Compares by distance and not by equality, because turning a body leaves rounding errors: the
  // cosine of pi / 2 comes out near 6e-17 and not as 0.
  static bool hasVertex(const OxDb3dSolid& solid, const OxGePoint3d& point) {
    for (const OxGePoint3d& v : solid.vertices())
      if (v.distanceTo(point) < 1e-9) return true;
    return false;
  }
};

}  // namespace

TEST_F(PartRangeTest, ElevationsSpanPipeEndsAndStructureSumpsToRims) {
  // An empty list is an error, yet both limits are still written, as 0.
  EXPECT_EQ(elevations({}).status, Oxad::eInvalidInput);
  EXPECT_EQ(elevations({}).lowest, 0.0);
  EXPECT_EQ(elevations({}).highest, 0.0);

  // The start lies above the end here and below it in the rising pipe further down. Both must give
  // 10.0 to 12.5, so the limits are sorted and not simply taken as start and end.
  const OxDbObjectId falling = addPipe({0, 0, 12.5}, {40, 0, 10.0});
  const Range pipe = elevations({falling});
  EXPECT_EQ(pipe.status, Oxad::eOk);
  EXPECT_EQ(pipe.lowest, 10.0);
  EXPECT_EQ(pipe.highest, 12.5);
  const Range rising = elevations({addPipe({0, 0, 10.0}, {40, 0, 12.5})});
  EXPECT_EQ(rising.lowest, 10.0);
  EXPECT_EQ(rising.highest, 12.5);

  const OxDbObjectId manhole = addStructure({0, 0, 95}, 0, 100.0, 95.0);
  // The last two arguments of the structure above are its rim, 100.0, and its sump, 95.0. These
  // give the range, not the single height of its location.
  const Range structure = elevations({manhole});
  EXPECT_EQ(structure.lowest, 95.0);
  EXPECT_EQ(structure.highest, 100.0);

  // Ids that do not open as a pipe or structure do not pull the range to 0.
  const OxDbObjectId bare = addPart();
  const OxDbObjectId surface = addSurface(L"EG");
  // The manhole gives 95 to 100 and the pipe 10 to 12.5, which join to 10 to 100. The null id, the
  // bare part and the surface are passed over, and the status stays eOk because other ids counted.
  const Range mixed = elevations({OxDbObjectId::kNull, bare, surface, manhole, falling});
  EXPECT_EQ(mixed.status, Oxad::eOk);
  EXPECT_EQ(mixed.lowest, 10.0);
  EXPECT_EQ(mixed.highest, 100.0);
  // With no id left that counts, the answer is the same as for an empty list.
  EXPECT_EQ(elevations({bare, surface}).status, Oxad::eInvalidInput);
}

TEST_F(PartRangeTest, SlopesComeFromPipesOnlyWithinThePointTolerance) {
  const OxDbObjectId manhole = addStructure({0, 0, 95}, 0, 100.0, 95.0);
  // A structure has no slope, so a list of structures alone fails like an empty one, with the
  // limit set to 0.
  const Range none = slopes({manhole, manhole});
  EXPECT_EQ(none.status, Oxad::eInvalidInput);
  EXPECT_EQ(none.lowest, 0.0);

  // The slope is signed and runs from start to end: (8 - 10) / 100 = -0.02 for a falling pipe.
  const OxDbObjectId steep = addPipe({0, 0, 10}, {100, 0, 8});     // -0.02
  // This slope differs from the steep one by 1e-12. EXPECT_DOUBLE_EQ would notice that much, since
  // it allows only four units in the last place, so the check on the highest value proves that the
  // first pipe's slope was kept.
  const OxDbObjectId nearly = addPipe({0, 0, 10}, {100, 0, 8.0000000001});
  const OxDbObjectId flat = addPipe({0, 0, 10}, {0, 0, 12});       // no plan length: counts as 0
  const Range close = slopes({manhole, steep, nearly});
  EXPECT_EQ(close.status, Oxad::eOk);
  EXPECT_DOUBLE_EQ(close.lowest, -0.02);
  EXPECT_DOUBLE_EQ(close.highest, -0.02) << "the second slope is within the tolerance";
  // The vertical pipe rises by 2 over a plan length of 0. Its slope is not divided out but enters
  // the range as 0, which here becomes the highest value.
  const Range spread = slopes({steep, flat});
  EXPECT_DOUBLE_EQ(spread.lowest, -0.02);
  EXPECT_DOUBLE_EQ(spread.highest, 0.0);
}

TEST_F(PartRangeTest, AStructureBodyIsRotatedAboutTheOriginThenMovedToItsLocation) {
  // A unit box whose corner (1, 0, 0) is tracked.
  const OxDbObjectId definition = structureDefinition(L"Box", {{GkiBody::box(0, 0, 0, 1, 1, 1)}});
  // A quarter turn takes (1, 0, 0) to (0, 1, 0), and the move by (10, 20, 5) then gives (10, 21,
  // 5). In the same way (0, 1, 0) ends at (9, 20, 5). Moving first and turning afterwards would
  // send the tracked corner to (-20, 11, 5).
  const OxDbObjectId structure = addStructure({10, 20, 5}, std::numbers::pi / 2, 5, 4, definition);
  OxDb3dSolid solid;
  EXPECT_EQ(getNetworkPartBodySolid(structure, solid), Oxad::eOk);
  EXPECT_TRUE(hasVertex(solid, {10, 21, 5}));
  EXPECT_TRUE(hasVertex(solid, {9, 20, 5}));
  EXPECT_FALSE(hasVertex(solid, {1, 0, 0}));

  // Without rotation and at the origin the body keeps the coordinates it has in its block.
  const OxDbObjectId atOrigin = addStructure({0, 0, 0}, 0, 0, -1, definition);
  OxDb3dSolid unmoved;
  EXPECT_EQ(getNetworkPartBodySolid(atOrigin, unmoved), Oxad::eOk);
  EXPECT_TRUE(hasVertex(unmoved, {1, 0, 0}));
  EXPECT_TRUE(hasVertex(unmoved, {1, 1, 1}));
}

TEST_F(PartRangeTest, AFailingStructureBodyIsReportedAndStillMoved) {
  // A definition without any body block: its body cannot be built.
  const OxDbObjectId definition = addDefinitionOf(L"Broken", L"Structure_Domain", L"Struct_Junction", {});
  const OxDbObjectId structure = addStructure({10, 0, 0}, 0, 0, -1, definition);
  OxDb3dSolid solid;
  // The solid already holds a box before the call. The failure must still be reported, so earlier
  // contents do not pass for a body that was built.
  solid.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  EXPECT_EQ(getNetworkPartBodySolid(structure, solid), Oxad::eModelerFailure);

  // A structure naming something that is no part definition has no body to report: the
  // solid is moved as it stands.
  const OxDbObjectId other = addStructure({20, 0, 0}, 0, 0, -1, definition);
  // The definition id is replaced only after the structure has been made with a valid one, so that
  // it now names a surface.
  imp(other)->setPartDefId(addSurface(L"not a definition"));
  // The surface can supply no domain, so the part carries the field in its own data record. That
  // is enough for it to be handled as a structure and moved.
  imp(other)->getPartDataRecord()->addDataField(pntest::textField(L"Catalog_Domain", L"Structure_Domain"));
  OxDb3dSolid moved;
  moved.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  EXPECT_EQ(getNetworkPartBodySolid(other, moved), Oxad::eOk);
  // The corner (1, 0, 0) of the box, moved by the location (20, 0, 0).
  EXPECT_TRUE(hasVertex(moved, {21, 0, 0}));
}

TEST_F(PartRangeTest, APipeBodyIsThePipesOwnWithItsOwnStatus) {
  // The sizes are in millimetres: 400 inside plus two walls of 50 give an outer diameter of 500,
  // which is a radius of 0.25 in drawing units.
  const OxDbObjectId sized = addDefinitionOf(L"Concrete 450", L"Pipe_Domain", L"Pipe",
                                             {pntest::makeReal(L"PipeInnerDiameter", 0, 400, L"mm"),
                                              pntest::makeReal(L"WallThickness", 0, 50, L"mm"),
                                              pntest::textField(L"SweptShape", L"SweptShape_Circular")});
  {
    EvCurveSet shape;
    shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, 0.2), 1);
    EvWriteScope<PnDbNetworkPartDef> part(sized);
    ASSERT_EQ(part->getViewDefForWrite()->setShape(&shape), Oxad::eOk);
  }
  // The plan offsets 30 and 40 give a length of 50, and the equal heights keep the axis level at
  // 10.
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {30, 40, 10}, sized);
  OxDb3dSolid solid;
  EXPECT_EQ(getNetworkPartBodySolid(pipe, solid), Oxad::eOk);
  OxGeExtents3d extents;
  ASSERT_EQ(solid.getGeomExtents(extents), Oxad::eOk);
  // The expected volume is that of a full cylinder with the outer radius, about 9.817, so the
  // solid is not hollowed by the inner diameter.
  EXPECT_NEAR(solid.body().volume(), std::numbers::pi * 0.25 * 0.25 * 50.0, 1e-4);
  EXPECT_NEAR(extents.minPoint().z, 9.75, 1e-6);
  EXPECT_NEAR(extents.maxPoint().z, 10.25, 1e-6);

  // Without a cross-section the pipe's body is the unit cube on its start, with its
  // status (a pipe always has a body), not the modeler's failure.
  const OxDbObjectId unsized = addPipe({0, 0, 0}, {10, 0, 0}, addDefinitionOf(L"Unsized", L"Pipe_Domain", L"Pipe", {}));
  OxDb3dSolid cube;
  EXPECT_EQ(getNetworkPartBodySolid(unsized, cube), Oxad::eOk);
  // The corner at half a unit in each direction shows that the cube is centred on the start point
  // and does not begin there.
  EXPECT_TRUE(hasVertex(cube, {0.5, 0.5, 0.5}));
}

TEST_F(PartRangeTest, AnythingButAPipeOrStructureLeavesTheSolidAlone) {
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  // Made without a definition, so it has no domain. Its location is off the origin on purpose: a
  // wrongly applied move would take the corner (1, 1, 1) to (6, 6, 6).
  const OxDbObjectId withoutDomain = addStructure({5, 5, 5}, 0, 1, 0);
  const OxDbObjectId noPart = addSurface(L"EG");
  // A part whose domain says structure, but that is no structure.
  const OxDbObjectId bare = addPart();
  setDefinition(bare, addDefinitionOf(L"Mislabelled", L"Structure_Domain", L"Struct_Junction", {}));
  // One solid goes through all four calls, so a call that cleared or moved it would fail its own
  // check. Only the mislabelled part is an error; ids that are simply neither pipe nor structure
  // answer eOk.
  for (const auto& [id, expected] : {std::pair{withoutDomain, Oxad::eOk}, std::pair{noPart, Oxad::eOk},
                                     std::pair{OxDbObjectId::kNull, Oxad::eOk}, std::pair{bare, Oxad::eInvalidInput}}) {
    EXPECT_EQ(getNetworkPartBodySolid(id, solid), expected);
    EXPECT_TRUE(hasVertex(solid, {1, 1, 1}));
  }
}

TEST_F(PartRangeTest, PipesAndStructuresKeepTheirGeometryThroughADrawingFile) {
  const OxDbObjectId pipe = addPipe({0, 0, 12.5}, {40, 0, 10.0});
  const OxDbObjectId structure = addStructure({10, 20, 100}, 0.25, 100.0, 95.0);
  // A copy through the copy filer takes the shells' values too.
  PnImpPipe pipeCopy;
  ASSERT_EQ(pipeCopy.copyFrom(PnDbPipe::cast(pipe.stub()->object)->implementation()), Oxad::eOk);
  EXPECT_EQ(pipeCopy.getEndPoint(), OxGePoint3d(40, 0, 10.0));
  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "shells.oxd"), Oxad::eOk);
  OxDbDatabase loaded(false);
  ASSERT_EQ(loaded.readVexFile(tmp.path() / "shells.oxd"), Oxad::eOk);
  OxDbObjectId loadedPipe;
  OxDbObjectId loadedStructure;
  // Object ids belong to one database, while handles are kept in the file. The loaded objects are
  // therefore looked up by the handles of the originals.
  ASSERT_EQ(loaded.getOxDbObjectId(loadedPipe, false, pipe.handle()), Oxad::eOk);
  ASSERT_EQ(loaded.getOxDbObjectId(loadedStructure, false, structure.handle()), Oxad::eOk);
  // The pipe spans 10.0 to 12.5 and the structure 95.0 to 100.0, so both must have kept their
  // heights for the joint range to be 10 to 100.
  const Range range = elevations({loadedPipe, loadedStructure});
  EXPECT_EQ(range.lowest, 10.0);
  EXPECT_EQ(range.highest, 100.0);
  PnOpenedObject<PnDbStructure> opened(loadedStructure, OxDb::kForRead);
  EXPECT_EQ(opened->getLocation(), OxGePoint3d(10, 20, 100));
  EXPECT_EQ(opened->getRotation(), 0.25);
}
