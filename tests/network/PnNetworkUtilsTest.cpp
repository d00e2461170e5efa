// The network utilities: object access, model-space appends, owner blocks, masking, the land module's callbacks.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

using Utils = PnNetworkUtils;

// Exercises the network utilities that other code calls with object ids. The utilities open the
// objects themselves and mostly answer with a status, so the tests also pass null ids and ids of
// the wrong kind. Objects opened by a test are closed, usually by an inner block, before a utility
// has to open them. The land callbacks are tested twice, first by direct calls and at the end
// through the hook table, with the same pipe and alignment layout.
class NetworkUtilsTest : public pntest::NetworkDrawing {
protected:
  OxDbObjectId addAlignmentAlong(const std::vector<OxGePoint2d>& vertices, double startStation = 0.0) {
    const OxDbObjectId id = addAlignment(L"Centre");
    PnOpenedObject<PnDbAlignment> alignment(id, OxDb::kForWrite);
    // The start station belongs to the first vertex, and stations count up from there along the
    // alignment.
    EXPECT_EQ(alignment->setGeometry(vertices, startStation), Oxad::eOk);
    return id;
  }
  OxDbObjectId addLayer(const std::wstring& name, bool off) {
    OxDbLayerTable* table = nullptr;
    EXPECT_EQ(oxdbOpenObject(table, db.layerTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* layer = new OxDbLayerTableRecord;
    layer->setName(name);
    layer->setIsOff(off);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Oxad::eOk);
    // Layer and table are held by plain pointers here, so nothing closes them on leaving the
    // function as PnOpenedObject does elsewhere. Both are closed by hand before the id is used.
    layer->close();
    table->close();
    return id;
  }
};

TEST_F(NetworkUtilsTest, ConnectedPipeIdsAndDependentSizeContexts) {
  EXPECT_EQ(Utils::makeConnectedPipeAttributeId(5), 0x19081805u);
  // Index 5 shows up in the last digits of the id above, while index 0 gives no id at all rather
  // than one ending in 00.
  EXPECT_EQ(Utils::makeConnectedPipeAttributeId(0), 0u);
  using Entry = std::pair<int, std::vector<int>>;
  std::vector<Entry> dependents;
  Utils::getDependentSizeContexts(PnContextId::ePipeInnerWidth, dependents);
  EXPECT_EQ(dependents, (std::vector<Entry>{{402, {403}}, {301, {403, 402}}}));
  Utils::getDependentSizeContexts(PnContextId::ePipeInnerDiameter, dependents);
  // The vector still holds the entries of the first call, so only the last one is checked. It is
  // cleared before the third call, where empty then means that nothing was added.
  EXPECT_EQ(dependents.back(), (Entry{301, {401}}));
  dependents.clear();
  Utils::getDependentSizeContexts(PnContextId::eStructDiameter, dependents);
  EXPECT_TRUE(dependents.empty());
}

TEST_F(NetworkUtilsTest, TheNetworksPipesNameAndHighlight) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // The vector starts with an unrelated part, so an empty result shows that it is cleared even
  // when the network has no pipes to put in.
  std::vector<OxDbObjectId> ids{addPart()};
  EXPECT_EQ(Utils::getNetworkPipeIds(network, ids), Oxad::eOk);
  EXPECT_TRUE(ids.empty()) << "a full array comes back empty";
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 3.0);
  EXPECT_EQ(Utils::getNetworkPipeIds(network, ids), Oxad::eOk);
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{pipe});
  EXPECT_EQ(Utils::getNetworkPartIds(ids, network), Oxad::eOk);
  // The comparison is ordered: the pipe comes before the structure.
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{pipe, structure}));
  std::wstring name;
  EXPECT_EQ(Utils::getNetworkName(network, name), Oxad::eOk);
  EXPECT_EQ(name, L"Storm");
  EXPECT_EQ(Utils::getNetworkName(pipe, name), Oxad::eNotThatKindOfClass);

  // Only the network's pipes are highlighted; the structure, a part of the same network, must stay
  // as it is.
  Utils::highlightNetworkPipes(network, true);
  // Each question opens the entity anew and closes it on return, so it is free when the highlight
  // is switched off in between.
  auto highlighted = [](const OxDbObjectId& id) {
    PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
    return entity->isHighlighted();
  };
  EXPECT_TRUE(highlighted(pipe));
  EXPECT_FALSE(highlighted(structure));
  Utils::highlightNetworkPipes(network, false);
  EXPECT_FALSE(highlighted(pipe));
}

TEST_F(NetworkUtilsTest, AppendingToModelSpaceNeedsADrawingAndAnOpenTransaction) {
  // The id starts as that of a real part, so a call that leaves it alone can be told from one that
  // writes a new id.
  OxDbObjectId id = addPart();
  const OxDbObjectId untouched = id;
  auto* entity = new PnDbNetworkPart;
  // Without a drawing the call reports success but does nothing, so the entity still belongs to
  // the test and can be passed again.
  EXPECT_EQ(Utils::appendToModelSpace(id, entity, nullptr), Oxad::eOk);
  EXPECT_EQ(id, untouched);
  const std::size_t before = db.numObjects();
  // The refusal comes before anything is appended, so the same entity can be used once a
  // transaction is open.
  EXPECT_EQ(Utils::appendToModelSpace(id, entity, &db), Oxad::eNoActiveTransactions);
  EXPECT_EQ(db.numObjects(), before) << "nothing was appended";
  db.transactionManager()->startTransaction();
  // From here on the drawing owns the entity. The test must not delete it and may still look at it
  // through the pointer after the transaction ends.
  EXPECT_EQ(Utils::appendToModelSpace(id, entity, &db), Oxad::eOk);
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(db.transactionManager()->endTransaction(), Oxad::eOk);
  EXPECT_FALSE(entity->isWriteEnabled()) << "the transaction closed the new entity";
  PnOpenedObject<OxDbEntity> appended(id, OxDb::kForRead);
  EXPECT_EQ(appended->blockId(), db.modelSpaceId());
}

TEST_F(NetworkUtilsTest, OnlyAnEntityInABlockDefinitionIsNotOwnedByALayout) {
  const OxDbObjectId inModel = addPart();
  EXPECT_TRUE(Utils::isOwnedByLayout(inModel));
  // A null id counts as owned by a layout too; the answer is false only when the entity is found
  // inside a block definition.
  EXPECT_TRUE(Utils::isOwnedByLayout(OxDbObjectId::kNull));
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol", {});
  OxDbObjectId inBlock;
  {
    // The inner block closes the definition and the part before the owner is looked up.
    PnOpenedObject<OxDbBlockTableRecord> definition(block, OxDb::kForWrite);
    auto* part = new PnDbNetworkPart;
    ASSERT_EQ(definition->appendOxDbEntity(inBlock, part), Oxad::eOk);
    part->close();
  }
  EXPECT_FALSE(Utils::isOwnedByLayout(inBlock));
  OxDbObjectId inPaper;
  {
    // Paper space is a block table record as well, and the part is appended in just the same way
    // as above. The opposite answer therefore depends on the owning block, not on the entity.
    PnOpenedObject<OxDbBlockTableRecord> paper(db.paperSpaceId(), OxDb::kForWrite);
    auto* part = new PnDbNetworkPart;
    ASSERT_EQ(paper->appendOxDbEntity(inPaper, part), Oxad::eOk);
    part->close();
  }
  EXPECT_TRUE(Utils::isOwnedByLayout(inPaper));
}

TEST_F(NetworkUtilsTest, AStructureOnALayerThatIsOffMasksNothing) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 3.0);
  const OxDbObjectId off = addLayer(L"Hidden", true);
  {
    PnOpenedObject<OxDbEntity> entity(structure, OxDb::kForWrite);
    ASSERT_EQ(entity->setLayer(off), Oxad::eOk);
  }
  EXPECT_FALSE(Utils::isStructureMaskingConnectedObjects(structure));
  // On a visible layer without a style that opens: no masking either.
  {
    PnOpenedObject<OxDbEntity> entity(structure, OxDb::kForWrite);
    // Moving the structure to layer zero takes away the hidden layer as a reason, so the second
    // false has to come from the style.
    ASSERT_EQ(entity->setLayer(db.layerZeroId()), Oxad::eOk);
  }
  EXPECT_FALSE(Utils::isStructureMaskingConnectedObjects(structure));
}

TEST_F(NetworkUtilsTest, PartExtentsPlaceAStructureBodyAtItsLocation) {
  OxGeExtents3d extents;
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {1, 2, 3}, {4, 6, 2});
  Utils::getPartExtents(pipe, extents);
  // The corners are taken axis by axis, not from start and end. The pipe falls from z 3 to z 2, so
  // the lower corner has x and y of the start and z of the end.
  EXPECT_EQ(extents.minPoint(), OxGePoint3d(1, 2, 2));
  EXPECT_EQ(extents.maxPoint(), OxGePoint3d(4, 6, 3));
  OxGeExtents3d none;
  // A plain part without geometry leaves the extents invalid, so a caller has to check them before
  // using the points.
  Utils::getPartExtents(addPart(), none);
  EXPECT_FALSE(none.isValid());
}

TEST_F(NetworkUtilsTest, TheLandCallbacksAskThePipe) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // In plan the pipe runs along x = 0 from y = -5 to 5. The first alignment crosses it at the
  // origin, and the second runs parallel to it at x = 5.
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0, -5, 10}, {0, 5, 8});
  const OxDbObjectId crossing = addAlignmentAlong({{-10, 0}, {10, 0}});
  const OxDbObjectId beside = addAlignmentAlong({{5, -10}, {5, 10}});
  bool crosses = false;
  EXPECT_EQ(Utils::pipeCrossesLandObject(pipe, crossing, crosses), Oxad::eOk);
  EXPECT_TRUE(crosses);
  // The flag still holds true from the call before, so false here shows that it is also written
  // when nothing crosses.
  EXPECT_EQ(Utils::pipeCrossesLandObject(pipe, beside, crosses), Oxad::eOk);
  EXPECT_FALSE(crosses);
  EXPECT_EQ(Utils::pipeCrossesLandObject(network, crossing, crosses), Oxad::eCannotOpenObjects);

  std::vector<OxGePoint3d> points;
  {
    PnOpenedObject<PnDbAlignment> alignment(crossing, OxDb::kForRead);
    EXPECT_EQ(Utils::intersectPipeWithEntity(pipe, alignment.get(), 0, points), Oxad::eOk);
  }
  ASSERT_EQ(points.size(), 1u);
  // The crossing lies halfway along the pipe, so z is midway between 10 and 8. The elevation comes
  // from the pipe, since the alignment is given in plan only.
  EXPECT_EQ(points[0], OxGePoint3d(0, 0, 9));

  OxGePoint3d start;
  EXPECT_EQ(Utils::getPipeStartPoint(pipe, start), Oxad::eOk);
  EXPECT_EQ(start, OxGePoint3d(0, -5, 10));
  EXPECT_EQ(Utils::getPipeStartPoint(addPart(), start), Oxad::eCannotOpenObjects);

  Oxad::ErrorStatus status = Oxad::eOk;
  double slope = 0.0;
  // One entry point serves several requests, and the request decides what the last pointer must
  // point to: a double for the slope here, a point for the end point in the hook test. The untyped
  // result means that the two must be kept in step by hand.
  Utils::callPipeById(&status, pipe, PnLandPipeRequest::kSlope, &slope);
  EXPECT_EQ(status, Oxad::eOk);
  // The pipe falls 2 over a plan length of 10, so the slope is -0.2, negative when it falls from
  // start to end.
  EXPECT_DOUBLE_EQ(slope, -0.2);
  // An unknown request is reported through the status, the only channel for failure here.
  Utils::callPipeById(&status, pipe, 99, &slope);
  EXPECT_EQ(status, Oxad::eInvalidInput);
}

TEST_F(NetworkUtilsTest, ThePipesProfileBandIsHalfItsOuterSizeExaggeratedAboveAndBelow) {
  const OxDbObjectId definition = addDefinitionOf(L"Pipe 0.6", L"Pipe_Domain", L"Pipe",
                                                  {pntest::makeReal(L"PipeInnerDiameter", 0, 0.5, L"m"),
                                                   pntest::makeReal(L"WallThickness", 0, 0.05, L"m"),
                                              pntest::textField(L"SweptShape", L"SweptShape_Circular")});
  const OxDbObjectId pipe = addPipe({0, 0, 100}, {30, 0, 97}, definition);
  // The alignment begins at x = -10 with station 1000, so the pipe's start at x = 0 has station
  // 1010 and its end at x = 30 has 1040.
  const OxDbObjectId alignment = addAlignmentAlong({{-10, 0}, {100, 0}}, 1000.0);
  OxDbObjectId viewId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbProfileView, viewId), Oxad::eOk);
  {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    view->setAlignment(alignment);
    // The drawing point (500, 500) stands for station 1000 and elevation 90, with heights drawn
    // ten times larger. Elevation 100 then lands at 500 + (100 - 90) * 10 = 600 and 97 at 570,
    // while stations are not stretched.
    view->setGraph({OxGePoint2d(500, 500), 1000.0, 90.0, 10.0});
  }
  PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  // The context is taken from the open view, which stays open until the end of the test.
  const PnLandProfileViewContext context = PnLandProfileViewContext::of(view.get());
  OxGePoint2d startUp, startDown, endUp, endDown;
  ASSERT_EQ(Utils::getPipeProfileEndPoints(context, pipe, startUp, startDown, endUp, endDown), Oxad::eOk);
  // Start: station 1010, elevation 100 -> (510, 600); end: station 1040, 97 -> (540, 570).
  EXPECT_NEAR(startUp.y - 600.0, 3.0, 1e-9);
  EXPECT_NEAR(startDown.y - 600.0, -3.0, 1e-9);
  EXPECT_NEAR(startUp.x, 510.0, 1e-9);
  EXPECT_NEAR(endUp.x, 540.0, 1e-9);
  // The lower edge at the end is 570 - 3; the band has the same height at both ends, as the pipe's
  // size does not change.
  EXPECT_NEAR(endDown.y, 567.0, 1e-9);
  EXPECT_EQ(Utils::getPipeProfileEndPoints(context, OxDbObjectId::kNull, startUp, startDown, endUp, endDown),
            Oxad::eInvalidInput);
}

TEST_F(NetworkUtilsTest, DefaultCatalogIdsGoIntoThePipeNetworkSettings) {
  // The position in the list decides the setting: the first id is for structures and the second
  // for pipes, and each is stored under its own number.
  EXPECT_EQ(Utils::setDefaultPartCatalogIds(&db, {L"Structures", L"Pipes"}), Oxad::eOk);
  EvRmCString structures;
  EvRmCString pipes;
  EXPECT_TRUE(PnvDrawingSettings::getString(&db, L"PnPipeNetwork", 0x0405C12F, structures));
  EXPECT_TRUE(PnvDrawingSettings::getString(&db, L"PnPipeNetwork", 0x0405C130, pipes));
  EXPECT_EQ(std::wstring(structures), L"Structures");
  EXPECT_EQ(std::wstring(pipes), L"Pipes");
  EXPECT_EQ(Utils::setDefaultPartCatalogIds(nullptr, {L"a", L"b"}), Oxad::eNoDatabase);
}

TEST_F(NetworkUtilsTest, TheUnitPairComesFromTheCacheOnlyForItsDrawingAndFlagZero) {
  // This pair is read before the cache is filled, and it is the reference that the later answers
  // must match.
  const std::pair<int, int> units = Utils::getDrawingUnitPair(&db, 0);
  Utils::setDrawingUnitCache(&db);
  EXPECT_EQ(Utils::getDrawingUnitPair(&db, 0), units);
  // The cache was set for this test's drawing, so it is cleared before that drawing goes away. The
  // answer afterwards must still be the same.
  Utils::clearDrawingUnitCache();
  EXPECT_EQ(Utils::getDrawingUnitPair(&db, 1), units);
}

}  // namespace

namespace {

// What the land module reaches through the hooks the module registered at start-up.
TEST_F(NetworkUtilsTest, TheLandModuleReachesNetworksAndPipesThroughItsHooks) {
  const PnLandHooks& hooks = PnLandHooks::instance();
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0, -5, 10}, {0, 5, 8});
  const OxDbObjectId alignment = addAlignmentAlong({{-10, 0}, {10, 0}});

  std::vector<OxDbObjectId> ids;
  // A null hook would crash the calls that follow, so the test stops here if none is registered.
  ASSERT_NE(hooks.first<PnLandNetworkIdsHook>(PnLandHook::kNetworkIds), nullptr);
  EXPECT_TRUE(hooks.first<PnLandNetworkIdsHook>(PnLandHook::kNetworkIds)(ids, &db));
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{network});
  // The vector still holds the network's id from the hook before; afterwards it holds just the
  // pipe, so this hook replaces the contents too.
  EXPECT_EQ(hooks.first<PnLandNetworkPartIdsHook>(PnLandHook::kNetworkPartIds)(ids, network), Oxad::eOk);
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{pipe});
  std::wstring name;
  EXPECT_EQ(hooks.first<PnLandNetworkNameHook>(PnLandHook::kNetworkName)(network, name), Oxad::eOk);
  EXPECT_EQ(name, L"Storm");
  bool crosses = false;
  EXPECT_EQ(hooks.first<PnLandPartOnLandObjectHook>(PnLandHook::kPartOnAlignment)(pipe, alignment, crosses),
            Oxad::eOk);
  EXPECT_TRUE(crosses);
  OxGePoint3d start;
  EXPECT_EQ(hooks.first<PnLandPartElevationHook>(PnLandHook::kPartElevation)(pipe, start), Oxad::eOk);
  // The elevation hook fills in a whole point, the pipe's start, and the height is its z.
  EXPECT_EQ(start.z, 10.0);
  OxGePoint3d end;
  // The status starts as an error, so eOk afterwards proves that the call wrote it.
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  hooks.first<PnLandCallPartHook>(PnLandHook::kCallPartById)(&status, pipe, PnLandPipeRequest::kEndPoint, &end);
  EXPECT_EQ(status, Oxad::eOk);
  EXPECT_EQ(end, OxGePoint3d(0, 5, 8));
  hooks.first<PnLandHighlightNetworkHook>(PnLandHook::kHighlightNetwork)(network, true);
  // The pipe is opened only now because the highlight hook has to open it itself.
  PnOpenedObject<OxDbEntity> highlighted(pipe, OxDb::kForRead);
  EXPECT_TRUE(highlighted->isHighlighted());
}

}  // namespace
