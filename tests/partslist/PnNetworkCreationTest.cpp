// Creating networks from a parameter block: unique names, attributes, part layers, styles and default labels.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "network/PnNetworkCreationParams.h"
#include "ox/OxDbBlockTableRecord.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvLayerRecords.h"

using namespace laytest;

namespace {

// Creates networks through PnDbNetwork::createNetwork, or drives the setters of the fixture's own
// network, and reads the outcome back from the drawing. create() ties the parameter block to the
// fixture's database and hands back the id that the call leaves in newNetwork, which the tests
// then reopen for read. Tests that need parts add them and call commit() before they open the
// network for write. Each write scope has its own block, so the object is closed again before
// anything reads the result.
class NetworkCreation : public LayoutDrawing {
protected:
  // The block is both input and output, so each network needs its own. The checks here do not stop
  // the test; a caller that goes on to open the network asserts first that the id is valid.
  OxDbObjectId create(PnNetworkCreationParams& params) {
    params.database = &db;
    EXPECT_EQ(PnDbNetwork::createNetwork(nullptr, params), Oxad::eOk);
    EXPECT_FALSE(PnDbNetwork::isCreatingNetwork()) << "the state is cleared on the way out";
    return params.newNetwork;
  }
  // An id that does not open gives an empty name, so a failed creation shows up as a name mismatch
  // and not as a crash.
  std::wstring nameOf(const OxDbObjectId& id) {
    EvReadScope<PnDbNetwork> network(id);
    return network.isOpen() ? std::wstring(network->getName()) : std::wstring();
  }
  // Counts entities of every kind, so only the difference between two calls says anything about
  // what was added.
  std::size_t modelSpaceCount() {
    EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
    return space->entityIds().size();
  }
};

TEST_F(NetworkCreation, EachNameClashAppendsOneMoreCounterGroup) {
  PnNetworkCreationParams params;
  params.nameTemplate = L"Sanitary";
  const OxDbObjectId first = create(params);
  PnNetworkCreationParams again;
  again.nameTemplate = L"Sanitary";
  const OxDbObjectId second = create(again);
  // The number does not start afresh for each name: Sanitary's clash took 1, so the first clash on
  // Storm expects 2. The order of the three creations is therefore part of the expectation.
  PnNetworkCreationParams clash;
  clash.nameTemplate = L"Storm";
  const OxDbObjectId third = create(clash);
  EXPECT_EQ(nameOf(first), L"Sanitary");
  EXPECT_EQ(nameOf(second), L"Sanitary (1)");
  EXPECT_EQ(nameOf(third), L"Storm (2)") << "the fixture's network holds the name";
}

TEST_F(NetworkCreation, TheNetworkKeepsTheDrawingsLayerTemplatesAndTheBlocksReferences) {
  // The drawing's record for pipes has to be in place before the creation. It competes with
  // BLOCK-PIPES in the parameter block, and the layer read back below shows that the drawing's
  // entry wins.
  PnvLayerRecords::set(&db, L"PnDbPipe", PnvLayerRecord{L"C-STRM-PIPE", 0, L""});
  PnNetworkCreationParams params;
  params.nameTemplate = L"Storm Two";
  params.description = L"The second system";
  params.partLayers.t[0] = L"BLOCK-PIPES";
  params.partLayers.t[2] = L"BLOCK-STRUCTURES";
  params.partsList = listId;
  params.surfaceFlag = true;
  const OxDbObjectId id = create(params);
  ASSERT_TRUE(id.isValid());
  EvReadScope<PnDbNetwork> network(id);
  PnAttribute layer(PnNetworkAttribute::kPipeLayer);
  network->getAttribute(layer, nullptr);
  EXPECT_EQ(std::wstring(layer.text()), L"C-STRM-PIPE");
  PnAttribute partsList(PnNetworkAttribute::kPartList);
  network->getAttribute(partsList, nullptr);
  EXPECT_EQ(partsList.objectIdValue(), listId);
  EXPECT_TRUE(network->getReferenceSurfaceFlag());
  EXPECT_EQ(std::wstring(network->getDescription()), L"The second system");
}

TEST_F(NetworkCreation, TheBlocksFrameworkFlagsAndEntitySettingAreTheNetworksInTheBaseModule) {
  // One store of the two flags: the ones a refresh saves and clears are the ones creation set.
  for (const bool flags : {false, true}) {
    // The second pass asks for a name already taken, so the network is followed by its id and
    // never looked up by name.
    PnNetworkCreationParams params;
    params.nameTemplate = L"Flags";
    params.frameworkFlags = flags;
    // The value differs between the passes, so a setting that stayed the same for both would fail
    // one of them.
    params.entitySetting = flags ? 5 : 3;
    const OxDbObjectId id = create(params);
    ASSERT_TRUE(id.isValid());
    EvReadScope<PnDbNetwork> network(id);
    EXPECT_EQ(PnvEntityFlags::firstFlag(network.get()), flags);
    EXPECT_EQ(PnvEntityFlags::secondFlag(network.get()), flags);
    EXPECT_EQ(PnvEntitySettings::get(id).byte, flags ? 5 : 3);
  }
}

TEST_F(NetworkCreation, HeldPartsGoOnTheLayersOfTheBlocksPipeAndStructureEntries) {
  OxDbObjectId pipe;
  OxDbObjectId structure;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipe), Oxad::eOk);
  ASSERT_EQ(addStructure({0, 0, 10}, structure), Oxad::eOk);
  commit();
  PnPartLayerTemplates templates;
  // Entries 0 and 1 combine for pipes: PIPES followed by "-*", with the star replaced by the
  // network's name, gives PIPES-Storm. Entry 2 stands alone for structures and is used as written.
  templates.t[0] = L"PIPES";
  templates.n[0] = 2;
  templates.t[1] = L"-*";
  templates.t[2] = L"STRUCTURES";
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    EXPECT_EQ(network->setPartLayersFromTemplates(templates), Oxad::eOk);
  }
  EvReadScope<PnDbPipe> pipeObject(pipe);
  EXPECT_EQ(pipeObject->layer(), L"PIPES-Storm");
  EvReadScope<PnDbStructure> structureObject(structure);
  EXPECT_EQ(structureObject->layer(), L"STRUCTURES");
}

TEST_F(NetworkCreation, AnUnresolvedStyleNameIsReportedOnceAndDefaultPlanLabelsComePerPipe) {
  OxDbObjectId pipe;
  OxDbObjectId other;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipe), Oxad::eOk);
  ASSERT_EQ(addPipe({20, 0, 9}, {40, 0, 8}, other), Oxad::eOk);
  const OxDbObjectId style = standardStyle<kPipeStyleKey, PnDbPipeStyle>(&db, true);
  commit();
  // Both pipes carry the same missing style name; with a single pipe, reporting once per part and
  // once per name would look alike.
  for (const OxDbObjectId& id : {pipe, other}) {
    EvWriteScope<PnDbPipe> part(id);
    part->setRuleMessage(L"Gone Style");
  }
  {
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[0]);
    filter->setStyleId(OxDbObjectId::kNull);
  }
  // Drops whatever the setup reported, so the count below covers only the work on the network that
  // follows.
  PnvEventReport::clear();
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute labelStyle(PnNetworkAttribute::kPipePlanLabelStyle);
    labelStyle.setObjectIdValue(style);
    network->setAttribute(labelStyle, nullptr);
    // A name that cannot be resolved is not an error to the caller; it shows only in the event
    // report.
    EXPECT_EQ(network->resolvePartStyles(false), Oxad::eOk);
  }
  std::size_t reported = 0;
  for (const PnvEventReport::Entry& entry : PnvEventReport::entries())
    if (entry.message.find(L"Gone Style") != std::wstring::npos) ++reported;
  EXPECT_EQ(reported, 1u) << "two parts, one name, one report";

  // Taken after the styles are resolved, so the growth by two comes from the label call alone, one
  // for each of the two pipes.
  const std::size_t before = modelSpaceCount();
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    EXPECT_EQ(network->createDefaultPlanLabels(), Oxad::eOk);
  }
  EXPECT_EQ(modelSpaceCount(), before + 2) << "a plan label per pipe";
}

}  // namespace
