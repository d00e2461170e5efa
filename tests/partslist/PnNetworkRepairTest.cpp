// The network repair pass: pipe records rebuilt from their size filters and named, unnamed structure blocks named, missing bodies rebuilt, the three-part report; and a marked network's blocks taken from its source drawing.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "frame/PnResourceModule.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnvDrawingService.h"
#include "pnv/PnvFrameworkLink.h"
#include "pnv/PnvTextConversion.h"

namespace {

// Damages a network on purpose, runs its repair pass and compares the printed text with the
// expected lines. The fixture redirects the command line into a string; repair empties it, runs
// the pass and returns what was printed, so tests compare complete output. Helpers take the name
// off a structure's block or erase its blocks, which must happen after the parts are added and
// committed. Structures that should be damaged separately are given different sizes, because parts
// of one size can share a definition and its blocks.
class NetworkRepairTest : public laytest::LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    // The call returns the sink in force before, which is kept so that it can be put back.
    m_savedSink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed += text; });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be replaced before the fixture goes away, or
    // later output would write into a destroyed string.
    OxEdCommandLine::setCaptureSink(m_savedSink);
    LayoutDrawing::TearDown();
  }
  std::wstring repair(const OxDbObjectId& network) {
    // Emptied first, so that the result holds the output of this run alone and a second run can be
    // compared by itself.
    printed.clear();
    EvWriteScope<PnDbNetwork> opened(network);
    EXPECT_TRUE(opened->checkAndRebuildParts());
    return printed;
  }
  static std::wstring nameOf(const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPartBase> part(id);
    return part->getName();
  }
  static OxDbObjectId blockOf(const OxDbObjectId& structure) {
    EvReadScope<PnDbStructure> opened(structure);
    EvReadScope<PnDbNetworkPartDef> definition(opened->getPartDefId());
    return definition->getBlockId();
  }
  // Gives the structure's definition a block record that has no name (a damaged drawing).
  static OxDbObjectId unnameBlock(const OxDbObjectId& structure) {
    OxDbDatabase* db = structure.database();
    OxDbObjectId blockId;
    auto* block = new OxDbBlockTableRecord;
    // The record is filed under the block table without ever being given a name, a state the
    // definition then points to.
    EXPECT_EQ(db->addOxDbObject(blockId, block, db->blockTableId()), Oxad::eOk);
    block->close();
    EvReadScope<PnDbStructure> opened(structure);
    EvWriteScope<PnDbNetworkPartDef> definition(opened->getPartDefId());
    EXPECT_EQ(definition->getViewDefForWrite()->setBlockId(blockId), Oxad::eOk);
    return blockId;
  }
  // Erases the definition's blocks: the structure's body no longer builds.
  static void loseBody(const OxDbObjectId& structure) {
    EvReadScope<PnDbStructure> opened(structure);
    EvWriteScope<PnDbNetworkPartDef> definition(opened->getPartDefId());
    // An id whose block does not open, such as a null one or one erased a moment before, is
    // skipped.
    for (const OxDbObjectId& blockId : {definition->getBlockId(), definition->getSolidBlockId()}) {
      EvWriteScope<OxDbBlockTableRecord> block(blockId);
      if (block.isOpen()) block->erase();
    }
    // The definition has to go over its bodies again after the erasing; the test then checks that
    // the body counts as missing.
    definition->rebuildBodies();
  }
  Oxad::ErrorStatus addStructureOfSize(const OxGePoint3d& at, std::size_t size, OxDbObjectId& id) {
    EvWriteScope<PnDbNetwork> network(networkId);
    // The index picks the size filter. Two structures made with different indexes get definitions
    // of their own, so damaging one leaves the other intact.
    return network->addStructure(pmtest::kCylinderFamily, structureFilters[size], at, 0.0, id, false);
  }
  static std::wstring namesOf(const std::vector<OxDbObjectId>& ids) {
    std::wstring joined;
    for (const OxDbObjectId& id : ids) joined += (joined.empty() ? L"" : L", ") + nameOf(id);
    return joined;
  }
  static std::wstring frameGrateCover() {
    return PnNetworkPartEnumMapMgr::getContextDisplayName(514) + L", " +
           PnNetworkPartEnumMapMgr::getContextDisplayName(515) + L", " +
           PnNetworkPartEnumMapMgr::getContextDisplayName(516);
  }
  static std::wstring line(int message, const std::wstring& first, const std::wstring& second = {}) {
    std::wstring text = loadModuleString(message);
    // A message without a placeholder would make replace throw, so this helper is meant for texts
    // that have at least one.
    const std::size_t at = text.find(L"%s");
    text.replace(at, 2, first);
    // The search resumes behind the inserted text, so a name that itself contained %s would not be
    // mistaken for the second placeholder.
    if (const std::size_t next = text.find(L"%s", at + first.size()); next != std::wstring::npos)
      text.replace(next, 2, second);
    return text + L"\n";
  }

  std::wstring printed;

private:
  OxEdCommandLine::Sink m_savedSink;
};

TEST_F(NetworkRepairTest, AnUnnamedBlockIsNamedAndTheIntactAndNullStructuresAreReportedUnchanged) {
  ASSERT_GE(structureFilters.size(), 2u);
  OxDbObjectId intact, unnamed, nullStructure;
  ASSERT_EQ(addStructureOfSize({0, 0, 10}, 0, intact), Oxad::eOk);
  ASSERT_EQ(addStructureOfSize({20, 0, 10}, 1, unnamed), Oxad::eOk);
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    ASSERT_EQ(network->addStructure(L"", OxDbObjectId::kNull, {60, 0, 10}, 0.0, nullStructure, true), Oxad::eOk);
  }
  commit();
  // The damage comes after the commit, so the structure was complete once and has lost nothing but
  // its block's name.
  const OxDbObjectId unnamedBlock = unnameBlock(unnamed);

  const std::wstring out = repair(networkId);
  {
    EvReadScope<OxDbBlockTableRecord> block(unnamedBlock);
    ASSERT_TRUE(block.isOpen());
    EXPECT_EQ(block->getName(), L"*U");
  }
  // The list keeps the network's order, which is also the order of names in the report; removing
  // the repaired one does not disturb it.
  std::vector<OxDbObjectId> unchanged = networkStructures();
  std::erase(unchanged, unnamed);
  // The repaired structure stands in the first line alone. The two others, the null structure
  // included, appear in the second line and again in the third with the frame, grate and cover
  // names.
  EXPECT_EQ(out, line(2543, nameOf(unnamed)) + line(2544, namesOf(unchanged)) +
                     line(2542, namesOf(unchanged), frameGrateCover()));
  // Now every block is named and every body builds: nothing is repaired.
  EXPECT_EQ(repair(networkId), line(2544, namesOf(networkStructures())) +
                                   line(2542, namesOf(networkStructures()), frameGrateCover()));
}

TEST_F(NetworkRepairTest, AStructureWhoseBodyDoesNotBuildIsRebuiltFromItsSizeFilter) {
  OxDbObjectId bodiless;
  ASSERT_EQ(addStructureOfSize({40, 0, 10}, 0, bodiless), Oxad::eOk);
  commit();
  loseBody(bodiless);
  ASSERT_TRUE(PnNetworkUtils::isStructureBodyMissing(bodiless));
  // The network has this one structure and it was repaired, so the lines for unchanged structures
  // are left out altogether instead of being printed empty.
  EXPECT_EQ(repair(networkId), line(2543, nameOf(bodiless)));
  EXPECT_FALSE(PnNetworkUtils::isStructureBodyMissing(bodiless));
}

TEST_F(NetworkRepairTest, APipeWhoseRecordIsRebuiltFromItsSizeFilterIsNamedAndAnEmptyNetworkPrintsNothing) {
  EXPECT_EQ(repair(networkId), L"");
  OxDbObjectId pipe;
  ASSERT_EQ(addPipe({0, 0, 10}, {30, 0, 9}, pipe), Oxad::eOk);
  commit();
  EXPECT_EQ(repair(networkId), L"") << "a pipe in line with its filter is not printed";
  {
    // The filter's inner diameter now comes from another data source than the pipe's.
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[0]);
    PnNetworkPartRecord* record = filter->getPartDataRecord();
    const PnNetworkPartDataField* diameter = record->fieldAt(record->findField(PnContextId::ePipeInnerDiameter, 0));
    ASSERT_NE(diameter, nullptr);
    // The new field keeps the context, type, units and value of the old one. The data source is
    // what differs, which is enough for the pass to rebuild the pipe's record.
    PnDataField changed;
    changed.getHeader()->setContextId(PnContextId::ePipeInnerDiameter);
    changed.getHeader()->setContextName(L"PipeInnerDiameter");
    changed.getHeader()->setDataType(PnDataType::eDouble);
    changed.getHeader()->setUnits(diameter->getDataField()->getHeader()->getUnits());
    changed.getHeader()->setDataSource(PnDataSource::eConstant);
    changed.setDoubleValue(diameter->getDataField()->getDoubleValue());
    // All that is needed from the old field was copied above, because the pointer to it must not
    // be used after the removal. Removing before adding also keeps a single field of this context
    // and index.
    record->removeField(PnContextId::ePipeInnerDiameter, 0);
    record->addDataField(changed);
  }
  // For a pipe the output is its bare name on a line, with none of the message texts used for
  // structures.
  EXPECT_EQ(repair(networkId), nameOf(pipe) + L"\n");
}

TEST_F(NetworkRepairTest, AMarkedNetworkTakesUnnamedBlocksFromItsSourceStructuresAndPrintsOnlyThose) {
  ASSERT_GE(structureFilters.size(), 2u);
  OxDbObjectId damaged, intact;
  ASSERT_EQ(addStructureOfSize({0, 0, 10}, 0, damaged), Oxad::eOk);
  ASSERT_EQ(addStructureOfSize({20, 0, 10}, 1, intact), Oxad::eOk);
  commit();
  // The source drawing: a network with two structures of the same family.
  OxDbDatabase source;
  PnPartMgr manager(catalog);
  // A manager works on one drawing at a time, so the source drawing gets its own.
  manager.setDatabase(&source);
  ASSERT_TRUE(manager.setStructureFamily(pmtest::kCylinderFamily));
  PnDbNetwork* sourceNetwork = nullptr;
  ASSERT_EQ(PnDbNetwork::create(&source, L"Source", sourceNetwork), Oxad::eOk);
  OxDbObjectId sourceNetworkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&source, sourceNetwork, sourceNetworkId), Oxad::eOk);
  sourceNetwork->close();
  std::vector<OxDbObjectId> sourceStructures;
  for (int i = 0; i < 2; ++i) {
    auto* structure = new PnDbStructure;
    OxDbObjectId id;
    // The structure is first added to the drawing and closed, then reopened for write and given
    // its size, and at last entered in its network.
    ASSERT_EQ(oxdbAppendToModelSpace(&source, structure, id), Oxad::eOk);
    structure->close();
    {
      EvWriteScope<PnDbStructure> opened(id);
      int status = -1;
      manager.createStructure(status, &source, opened.get());
      ASSERT_EQ(status, 0);
    }
    EvWriteScope<PnDbNetwork> network(sourceNetworkId);
    network->addStructureId(id);
    sourceStructures.push_back(id);
  }
  const auto guidOf = [](const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPart> part(id);
    return PnvTextConversion::guidText(*part->getGuid());
  };
  const OxDbObjectId unnamedBlock = unnameBlock(damaged);
  const OxDbObjectId intactBlock = blockOf(intact);
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    auto* imp = PnImpNetwork::cast(network->implementation());
    imp->setMarkerAttribute(true);
    // Keys are the guid texts of the source structures and values are the parts here. The repair
    // goes through this map to find which source structure a damaged one came from.
    imp->workingMaps().priorPartByGuid[guidOf(sourceStructures[0])] = damaged;
    imp->workingMaps().priorPartByGuid[guidOf(sourceStructures[1])] = intact;
    // The link keeps the drawing's name and the network's handle rather than an object id, since
    // the drawing has to be looked up by name first.
    PnvFrameworkLink::setLink(imp, L"source drawing", sourceNetworkId.handle());
  }
  // Unreachable: nothing happens.
  EXPECT_EQ(repair(networkId), L"");
  EXPECT_EQ(blockOf(damaged), unnamedBlock);

  PnvDrawingService::registerDrawing(L"source drawing", &source);
  const std::wstring out = repair(networkId);
  // The registered drawing is a local of this test, so its registration is withdrawn as soon as
  // the repair is done.
  PnvDrawingService::unregisterDrawing(L"source drawing");
  {
    EvReadScope<PnDbNetwork> network(networkId);
    PnvFrameworkLink::clearLink(network->implementation());
  }
  EXPECT_EQ(out, nameOf(damaged) + L"\n");
  EXPECT_NE(blockOf(damaged), unnamedBlock);
  // The new block belongs to this drawing, so it was brought over and is not a pointer into the
  // source.
  EXPECT_EQ(blockOf(damaged).database(), &db);
  // This structure has a source partner in the map as well, but its block has a name and is
  // therefore left alone.
  EXPECT_EQ(blockOf(intact), intactBlock);
}

}  // namespace
