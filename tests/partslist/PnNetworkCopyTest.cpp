// Copying a network into a network of another drawing (or of the same one): parts matched by GUID, definitions, connectors, styles, references, labels.
#include <gtest/gtest.h>

#include <set>

#include "PnNetworkLayoutTestSupport.h"
#include "frame/PnNetworkModule.h"
#include "land/PnDbFeatureLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSurface.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkCreationParams.h"
#include "network/PnNetworkEvents.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnNetworkPartTransfer.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "ev/EvDrawingScope.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnvBaseScope.h"
#include "pnv/PnvCopyFlags.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvEventContext.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvFrameworkLink.h"
#include "pnv/PnvReferenceEvents.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvTextConversion.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"

using namespace laytest;

namespace {

// Gives an empty text when the part cannot be opened or has no GUID. Such parts would share one
// key in byGuid, so tests that rely on that map also check its size or look up known GUIDs.
std::wstring guidOf(const OxDbObjectId& id) {
  EvReadScope<PnDbNetworkPart> part(id);
  return part.isOpen() && part->getGuid() != nullptr ? PnvTextConversion::guidText(*part->getGuid()) : L"";
}

// The source network "Storm" in the fixture's drawing: a structure with two pipes joined
// to it, a free structure; a second drawing with an empty network "Copy".
class NetworkCopy : public LayoutDrawing {
protected:
  // The source lives in db and the copy in target. Each pipe has one end at the structure and one
  // free end, which the connection checks below count on.
  void SetUp() override {
    LayoutDrawing::SetUp();
    if (HasFatalFailure()) return;
    // The reports are kept outside the fixture, so those of an earlier test would spoil the counts
    // here.
    PnvEventReport::clear();
    ASSERT_EQ(addStructure({0, 0, 10}, structureId), Oxad::eOk);
    ASSERT_EQ(addStructure({60, 0, 10}, freeStructureId), Oxad::eOk);
    ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(structureId, {0, 0, 9}), PnNetworkPartPlacement({20, 0, 8}),
                      pipeId),
              Oxad::eOk);
    ASSERT_EQ(addPipe(PnNetworkPartPlacement({-20, 0, 10}), PnNetworkPartPlacement::atStructure(structureId, {0, 0, 9}),
                      secondPipeId),
              Oxad::eOk);
    commit();
    // The new network has no id until it is added to the drawing, and it has to be closed before
    // copy can open it for writing.
    PnDbNetwork* network = nullptr;
    ASSERT_EQ(PnDbNetwork::create(&target, L"Copy", network), Oxad::eOk);
    ASSERT_EQ(target.addOxDbObject(targetId, network, target.modelSpaceId()), Oxad::eOk);
    network->close();
  }

  // Holds the source open for reading and the target for writing during the whole copy. A test
  // must therefore end its own write scopes on either network before calling this, which is why
  // the edits below stand in blocks.
  Oxad::ErrorStatus copy(const OxDbObjectId& into, const OxDbObjectId& from) {
    EvReadScope<PnDbNetwork> source(from);
    EvWriteScope<PnDbNetwork> network(into);
    return network->implementation()->copyFrom(source->implementation());
  }
  Oxad::ErrorStatus copy() { return copy(targetId, networkId); }
  std::vector<OxDbObjectId> partsOf(const OxDbObjectId& network) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<PnDbNetwork> opened(network);
    opened->getPartIds(ids);
    return ids;
  }
  // Parts that share a GUID collapse into one entry, the last one winning. Comparing two such maps
  // checks the set of GUIDs and the id behind each of them at once.
  std::map<std::wstring, OxDbObjectId> byGuid(const OxDbObjectId& network) {
    std::map<std::wstring, OxDbObjectId> map;
    for (const OxDbObjectId& id : partsOf(network)) map[guidOf(id)] = id;
    return map;
  }
  // The network's pipes get plan labels of a new label style of the drawing.
  static Oxad::ErrorStatus labelPipesInPlan(OxDbDatabase& drawing, const OxDbObjectId& networkId) {
    // createDefaultPlanLabels takes no style, so the style has to be set on the network before the
    // labels are made.
    const OxDbObjectId style = PnDbLabelStyle::addToCollection(&drawing, 0x0F00B43B, new PnDbLabelStyle);
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute labelStyle(PnNetworkAttribute::kPipePlanLabelStyle);
    labelStyle.setObjectIdValue(style);
    network->setAttribute(labelStyle, nullptr);
    return network->createDefaultPlanLabels();
  }
  // Takes a part's id, not a GUID, and gives the id of the part's definition.
  OxDbObjectId byGuidDefinition(const OxDbObjectId& part) {
    EvReadScope<PnDbNetworkPart> opened(part);
    return opened->getPartDefId();
  }
  OxDbObjectId styleOf(const OxDbObjectId& part) {
    EvReadScope<PnDbNetworkPart> opened(part);
    return opened->getStyleId();
  }

  // A member of the fixture, so each test starts with its own empty second drawing.
  OxDbDatabase target;
  OxDbObjectId targetId;
  OxDbObjectId structureId;
  OxDbObjectId freeStructureId;
  OxDbObjectId pipeId;
  OxDbObjectId secondPipeId;
};

TEST_F(NetworkCopy, IntoAnEmptyNetworkOfAnotherDrawingEachPartComesWithItsGuidDefinitionConnectorsAndLocks) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const std::map<std::wstring, OxDbObjectId> copies = byGuid(targetId);
  // Four entries also prove that the copies have four different GUIDs, since equal ones would have
  // merged in the map.
  ASSERT_EQ(copies.size(), 4u);
  for (const OxDbObjectId& source : {structureId, freeStructureId, pipeId, secondPipeId}) {
    const auto found = copies.find(guidOf(source));
    ASSERT_NE(found, copies.end()) << "a part of the source's GUID";
    const OxDbObjectId copyId = found->second;
    EXPECT_EQ(copyId.database(), &target);
    EvReadScope<PnDbNetworkPart> part(copyId);
    EXPECT_EQ(part->getNetworkId(), targetId);
    // The copy sets both locks on the parts. The network itself is not locked by it: the refresh
    // tests have to lock it by hand.
    EXPECT_TRUE(PnvReferenceLock::isLocked(copyId));
    EXPECT_TRUE(PnvReferenceLock::isSecondLocked(copyId));
    const OxDbObjectId definition = part->getPartDefId();
    EXPECT_EQ(definition.database(), &target) << "a definition of this drawing";
    EvReadScope<PnDbNetworkPartDef> opened(definition);
    ASSERT_TRUE(opened.isOpen());
    if (part->isKindOf(PnDbStructure::desc())) {
      EXPECT_EQ(opened->getBlockId().database(), &target) << "a structure's block is cloned too";
    }
  }
  // The copied pipe joins the copied structure, not the source's.
  const OxDbObjectId pipeCopy = copies.at(guidOf(pipeId));
  const OxDbObjectId structureCopy = copies.at(guidOf(structureId));
  EvReadScope<PnDbNetworkPart> pipe(pipeCopy);
  int joined = 0;
  // Connection slots are numbered from 1 up to and including the count. A slot with a free end
  // gives a null mate and is passed over.
  for (int slot = 1; slot <= pipe->getConnectionCount(); ++slot) {
    const OxDbObjectId mate = pipe->getConnectedPartAt(slot);
    if (mate.isNull()) continue;
    ++joined;
    EXPECT_EQ(mate, structureCopy);
  }
  EXPECT_EQ(joined, 1) << "the free end stays free";

  // Both definitions of the source came over once, found by name the second time.
  std::size_t definitions = 0;
  {
    // The block closes the dictionary before the second copy, which has to reach it too.
    EvReadScope<OxDbDictionary> dictionary(PnDictNetworkPartDef::getDictionaryId(&target));
    definitions = dictionary->numEntries();
  }
  // The second copy finds the definitions already in the target's dictionary, so the entry count
  // must stay the same.
  ASSERT_EQ(copy(), Oxad::eOk);
  EvReadScope<OxDbDictionary> dictionary(PnDictNetworkPartDef::getDictionaryId(&target));
  EXPECT_EQ(dictionary->numEntries(), definitions);
}

TEST_F(NetworkCopy, CopyingAgainKeepsTheIdsAndTheStyleOfAPartWhoseSizeDidNotChange) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const std::map<std::wstring, OxDbObjectId> first = byGuid(targetId);
  const OxDbObjectId pipeCopy = first.at(guidOf(pipeId));
  // A style of the copy's own: kept while the definition's size fields agree.
  auto* style = new PnDbPipeStyle;
  // This style exists only in the target, so it can survive the next copy only if the copy leaves
  // the part's style alone.
  OxDbObjectId ownStyle;
  ASSERT_EQ(target.addOxDbObject(ownStyle, style, target.namedObjectsDictionaryId()), Oxad::eOk);
  style->close();
  {
    EvWriteScope<PnDbNetworkPart> part(pipeCopy);
    ASSERT_EQ(part->setStyleId(ownStyle), Oxad::eOk);
  }
  // A text field of the source pipe's definition that is no size field changes.
  {
    // The change is made in the source's definition. The copy then meets a definition that differs
    // from its own, though not in a size field.
    EvWriteScope<PnDbNetworkPartDef> definition(byGuidDefinition(pipeId));
    PnNetworkPartRecord* record = definition->getPartRecordForWrite();
    ASSERT_NE(record, nullptr);
    bool changed = false;
    for (int i = 0; i < record->getFieldCount() && !changed; ++i) {
      PnDataField* field = record->getFieldAt(i)->getDataField();
      // A missing data field is given context 401, one of those skipped on the next line, so the
      // null pointer is never used.
      const int context = field != nullptr ? field->getContextId() : 401;
      if (context == 401 || context == 402 || context == 403 || context == 208) continue;
      if (field->getHeader()->getDataType() != PnDataType::eString) continue;
      field->setStringValue(L"changed");
      changed = true;
    }
    // Without this check the test would pass for nothing if the record had no text field outside
    // the skipped contexts.
    ASSERT_TRUE(changed);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_EQ(byGuid(targetId), first) << "every part kept its id";
  EXPECT_EQ(styleOf(pipeCopy), ownStyle);
}

TEST_F(NetworkCopy, WithoutADefinitionDictionaryNothingIsTransferredAndNothingErased) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const std::map<std::wstring, OxDbObjectId> before = byGuid(targetId);
  // The name of the dictionary holds an object of another class.
  {
    // Putting a pipe style under the dictionary's name makes a lookup by that name find an object
    // of the wrong class, which has to be treated like no dictionary at all.
    EvWriteScope<OxDbDictionary> named(target.namedObjectsDictionaryId());
    auto* other = new PnDbPipeStyle;
    OxDbObjectId id;
    ASSERT_EQ(named->setAt(PnDictNetworkPartDef::kDictionaryName, other, id), Oxad::eOk);
    other->close();
  }
  {
    // The source loses one pipe and gains another below, so an ordinary copy would both erase and
    // create. The same map afterwards shows that neither happened.
    EvWriteScope<PnDbNetwork> network(networkId);
    network->removePipeId(secondPipeId);
  }
  OxDbObjectId newPipe;
  ASSERT_EQ(addPipe({100, 0, 10}, {120, 0, 9}, newPipe), Oxad::eOk);
  commit();
  // The copy still answers eOk when the transfer was left out, so the status does not tell a
  // caller whether parts came over.
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_EQ(byGuid(targetId), before) << "no part made, the dropped pipe's copy kept";
  for (const auto& [guid, id] : before) EXPECT_FALSE(id.isErased());
}

// Which scopes of the drawing are open as each new part joins it.
class ScopeWatch : public OxDbDatabaseReactor {
public:
  // Other objects, such as connectors, join the drawing during a copy as well; the cast keeps the
  // record to parts. The counts are taken at the moment of appending, because both scopes are
  // closed again when the copy returns.
  void objectAppended(const OxDbDatabase* db, const OxDbObject* object) override {
    if (PnDbNetworkPart::cast(object) == nullptr) return;
    drawingScopes.push_back(EvDrawingScope::depth(db));
    baseScopes.push_back(PnvBaseScope::openCount(db));
  }
  std::vector<int> drawingScopes;
  std::vector<int> baseScopes;
};

TEST_F(NetworkCopy, TheCopyRunsInTheBaseModulesScopeItsTransferInTheFrameworksAndItSaysThePartsCameToo) {
  // The callback is a lambda without captures, so whatever it reads or writes must have static
  // storage.
  static OxDbDatabase* drawing = nullptr;
  static int baseAtCallback = -1;
  static int frameworkAtCallback = -1;
  drawing = &target;
  const PnNetworkCopyCallback saved = getNetworkCopyCallback();
  setNetworkCopyCallback([](OxDbDatabase*) {
    baseAtCallback = PnvBaseScope::openCount(drawing);
    frameworkAtCallback = EvDrawingScope::depth(drawing);
  });
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    // The callback is called only during creation or while passes are deferred; without this the
    // two recorded counts would stay at -1.
    network->setPassesDeferred(true);
  }
  // The flag is set beforehand so that its clearing can be seen.
  PnvCopyFlags::set(targetId, PnvCopyFlags::kFirst, true);
  ScopeWatch watch;
  target.addReactor(&watch);
  ASSERT_EQ(copy(), Oxad::eOk);
  // The watch is a local object, so it has to be taken off the drawing before the test ends, and
  // the earlier callback has to be put back because it is shared by all tests.
  target.removeReactor(&watch);
  setNetworkCopyCallback(saved);
  // The callback sees the base module's scope open and the framework's not yet, which fixes the
  // order: base scope, callback, framework scope, parts.
  EXPECT_EQ(baseAtCallback, 1);
  EXPECT_EQ(frameworkAtCallback, 0) << "before the transfer";
  // One entry for each of the four parts, each with a depth of 1: the parts share one scope of
  // each kind and do not nest further ones.
  EXPECT_EQ(watch.drawingScopes, std::vector<int>(4, 1));
  EXPECT_EQ(watch.baseScopes, std::vector<int>(4, 1));
  EXPECT_EQ(PnvBaseScope::openCount(&target), 0);
  EXPECT_EQ(EvDrawingScope::depth(&target), 0);
  EXPECT_FALSE(PnvCopyFlags::isSet(targetId, PnvCopyFlags::kFirst)) << "cleared as the copy starts";
  EXPECT_TRUE(PnvCopyFlags::isSet(targetId, PnvCopyFlags::kSecond));

  // From an object that is no network: the parts did not come, the second flag stays clear.
  auto* structure = new PnDbStructure;
  OxDbObjectId other;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, structure, other), Oxad::eOk);
  structure->close();
  {
    // The second flag is still set from the first copy, so it reads clear below only if this copy
    // takes it back.
    EvReadScope<PnDbStructure> source(other);
    EvWriteScope<PnDbNetwork> network(targetId);
    ASSERT_EQ(network->implementation()->copyFrom(source->implementation()), Oxad::eOk);
  }
  EXPECT_FALSE(PnvCopyFlags::isSet(targetId, PnvCopyFlags::kSecond));
}

TEST_F(NetworkCopy, EachPartTakesTheNetworksLinkAndTheBaseModulesOwnDataOfItsSource) {
  // Only this pipe gets flags and a byte. The other pipe serves as the control and must show the
  // default of 0 in its copy.
  PnvEntityFlags::store(pipeId, std::pair{true, true});
  PnvEntitySettings::setByte(pipeId, 7);
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    // The link is set on the target network, not on the source. The parts take it from the network
    // they are copied into.
    PnvFrameworkLink::setLink(network->implementation(), L"storm drawing", networkId.handle());
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  // True only when both the path and the handle are there. If the path is missing, the handle is
  // not asked for and stays as it was.
  const auto linkOf = [](const OxDbObjectId& id, std::wstring& path, OxDbHandle& handle) {
    EvReadScope<PnDbNetworkPart> part(id);
    return PnvFrameworkLink::getSourcePath(part->implementation(), path) &&
           PnvFrameworkLink::getSourceHandle(part->implementation(), handle);
  };
  const std::map<std::wstring, OxDbObjectId> copies = byGuid(targetId);
  for (const auto& [guid, id] : copies) {
    std::wstring path;
    OxDbHandle handle;
    ASSERT_TRUE(linkOf(id, path, handle));
    EXPECT_EQ(path, L"storm drawing");
    EXPECT_EQ(handle, networkId.handle());
  }
  EXPECT_EQ(PnvEntityFlags::stored(copies.at(guidOf(pipeId))), (std::pair{true, true}));
  EXPECT_EQ(PnvEntitySettings::get(copies.at(guidOf(pipeId))).byte, 7);
  EXPECT_EQ(PnvEntitySettings::get(copies.at(guidOf(secondPipeId))).byte, 0) << "its source has none";

  // A network without a link: its parts have none either.
  {
    // The parts already exist with a link from the first copy, so this round shows that a copy
    // also removes links and does not just add them.
    EvWriteScope<PnDbNetwork> network(targetId);
    PnvFrameworkLink::clearLink(network->implementation());
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  for (const auto& [guid, id] : byGuid(targetId)) {
    std::wstring path;
    OxDbHandle handle;
    EXPECT_FALSE(linkOf(id, path, handle));
  }
}

TEST_F(NetworkCopy, ASizeChangeTakesTheSizeFiltersStyleInANetworkOfTheSameDrawing) {
  // The mirror is in the same drawing as its source, so each GUID now occurs twice there. Prior
  // parts must be matched within the target network, not across the drawing.
  const OxDbObjectId mirror = addNetwork(L"Mirror");
  ASSERT_EQ(copy(mirror, networkId), Oxad::eOk);
  const OxDbObjectId pipeCopy = byGuid(mirror).at(guidOf(pipeId));
  auto* style = new PnDbPipeStyle;
  OxDbObjectId filterStyle;
  ASSERT_EQ(db.addOxDbObject(filterStyle, style, db.namedObjectsDictionaryId()), Oxad::eOk);
  style->close();
  {
    // The filter's style differs from the pipe's present one, so the style found at the end tells
    // where it came from.
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[1]);
    filter->setStyleId(filterStyle);
  }
  // The source pipe takes the second size of the list.
  PnPartMgr manager;
  // The manager needs the drawing, then the family, then the size filter before it can re-size.
  // The status starts at -1, so a 0 shows that the call really wrote it.
  manager.setDatabase(&db);
  ASSERT_TRUE(manager.setPipeFamily(pmtest::kCircularPipeFamily));
  ASSERT_TRUE(manager.setPipeSizeFilter(pipeFilters[1]));
  int status = -1;
  manager.resizePipeToCurrentRow(status, pipeId);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(copy(mirror, networkId), Oxad::eOk);
  // The copy keeps its id even though its size changed; just its definition and style are
  // replaced. In the test where no size field changed, the style was kept instead.
  EXPECT_EQ(byGuid(mirror).at(guidOf(pipeId)), pipeCopy);
  EXPECT_EQ(styleOf(pipeCopy), filterStyle);
}

TEST_F(NetworkCopy, AnEmptySourceErasesThePriorPartsWithTheirConnectors) {
  ASSERT_EQ(copy(), Oxad::eOk);
  // The connectors' ids are gathered before the second copy, because they are read from the parts
  // and these will be erased.
  std::vector<OxDbObjectId> connectors;
  const std::vector<OxDbObjectId> copies = partsOf(targetId);
  for (const OxDbObjectId& id : copies) {
    EvReadScope<PnDbNetworkPart> part(id);
    std::vector<OxDbObjectId> ids;
    part->getConnectorIds(ids);
    connectors.insert(connectors.end(), ids.begin(), ids.end());
  }
  ASSERT_FALSE(connectors.empty());
  const OxDbObjectId empty = addNetwork(L"Empty");
  // A source without parts is treated as a real state and not as a failure: with no GUID left to
  // match, all four prior copies go.
  ASSERT_EQ(copy(targetId, empty), Oxad::eOk);
  EXPECT_TRUE(partsOf(targetId).empty());
  for (const OxDbObjectId& id : copies) EXPECT_TRUE(id.isErased());
  for (const OxDbObjectId& id : connectors) EXPECT_TRUE(id.isErased());
}

TEST_F(NetworkCopy, APipeWhoseGuidAStructureHoldsIsSkippedAndAConnectorWithoutCopiedMateHasNone) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const std::map<std::wstring, OxDbObjectId> first = byGuid(targetId);
  // The copy's structure takes the source pipe's GUID: the pipe has no counterpart of its kind.
  WinGuid pipeGuid;
  {
    EvReadScope<PnDbNetworkPart> pipe(pipeId);
    // The GUID is copied by value so that it can be used after the pipe is closed.
    pipeGuid = *pipe->getGuid();
  }
  const OxDbObjectId freeCopy = first.at(guidOf(freeStructureId));
  {
    // The target now has a structure under the pipe's GUID. A match needs the same kind of part as
    // well as the same GUID, so the pipe is passed over and not turned into something else.
    EvWriteScope<PnDbNetworkPart> structure(freeCopy);
    ASSERT_EQ(structure->setGuid(pipeGuid), Oxad::eOk);
  }
  // A source that lost its structure: the pipes' connectors there have no copied mate.
  {
    // The structure leaves the source's list, so it gets no entry among the copies and the second
    // pipe's connector has nothing to be led to.
    EvWriteScope<PnDbNetwork> network(networkId);
    network->removeStructureId(structureId);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  // The working maps can still be read after the copy. newPartByGuid is keyed by the GUID's text
  // and sourceToCopy by the source part's id, and a skipped part must be in neither.
  const PnNetworkWorkingMaps& maps =
      PnImpNetwork::cast(PnDbNetwork::cast(targetId.stub()->object)->implementation())->workingMaps();
  EXPECT_EQ(maps.newPartByGuid.count(guidOf(pipeId)), 0u) << "the pipe was not transferred";
  EXPECT_EQ(maps.sourceToCopy.count(pipeId), 0u);
  const OxDbObjectId secondCopy = byGuid(targetId).at(guidOf(secondPipeId));
  EvReadScope<PnDbNetworkPart> pipe(secondCopy);
  // This pipe was joined to the structure's copy after the first round, so the second copy must
  // also undo a joint and not merely avoid making one.
  for (int slot = 1; slot <= pipe->getConnectionCount(); ++slot) EXPECT_TRUE(pipe->getConnectedPartAt(slot).isNull());
}

TEST_F(NetworkCopy, ReferencesAreResolvedByNameWithOneReportForAMissingSurface) {
  // The source parts name surface "Ground": the target has two of that name and the
  // first listed wins; without one the part keeps none and one report says so.
  const auto addSurface = [](OxDbDatabase& drawing, const std::wstring& name) {
    // Repeated calls make several surfaces of the same name on purpose; the order of the calls is
    // the order in which the surfaces are listed.
    auto* surface = new PnDbSurface;
    surface->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&drawing, surface, id), Oxad::eOk);
    return id;
  };
  for (const OxDbObjectId& id : {pipeId, secondPipeId, structureId, freeStructureId}) {
    EvWriteScope<PnDbNetworkPart> part(id);
    ASSERT_EQ(part->setReferenceSurfaceName(L"Ground"), Oxad::eOk);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  // Puts the value in place of the first %s, two characters long, and gives the text unchanged if
  // there is none. The expected texts are so built from the module's own strings and not written
  // out here.
  const auto formatted = [](int message, const std::wstring& value) {
    std::wstring text = loadModuleString(message).c_str();
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, value);
    return text;
  };
  // One report per part, its entry naming the part by the message of its kind.
  std::multiset<std::wstring> expected;
  for (const OxDbObjectId& id : {pipeId, secondPipeId, structureId, freeStructureId}) {
    EvReadScope<PnDbNetworkPart> part(id);
    // Pipes are named through message 2272 and structures through 2273. A multiset is used because
    // the order of the reports is no part of the rule and two texts could be equal.
    expected.insert(formatted(part->isKindOf(PnDbPipe::desc()) ? 2272 : 2273, part->getName().c_str()));
  }
  std::multiset<std::wstring> entries;
  // All four parts miss the same surface and still get a report each, so reports are not merged by
  // surface name.
  ASSERT_EQ(PnvEventReport::entries().size(), 4u);
  for (const PnvEventReport::Entry& report : PnvEventReport::entries()) {
    EXPECT_EQ(report.level, 2);
    EXPECT_EQ(report.title, loadModuleString(2213).c_str());
    EXPECT_EQ(report.message, formatted(2104, L"Ground"));
    ASSERT_EQ(report.items.size(), 1u);
    EXPECT_EQ(report.items[0].kind, 4);
    EXPECT_TRUE(report.items[0].extents.isValid());
    entries.insert(report.items[0].text);
  }
  EXPECT_EQ(entries, expected);
  // The missing surface does not stop the transfer: the parts are there, with a null reference.
  for (const OxDbObjectId& id : partsOf(targetId)) {
    EvReadScope<PnDbNetworkPart> part(id);
    PnAttribute surface(PnNetworkAttribute::kReferenceSurface);
    part->getAttribute(surface, nullptr);
    EXPECT_TRUE(surface.objectIdValue().isNull()) << "no surface of that name here";
  }

  const OxDbObjectId firstGround = addSurface(target, L"Ground");
  addSurface(target, L"Ground");
  // The reports of the first round must go, or the empty list expected after a successful lookup
  // could not be told from them.
  PnvEventReport::clear();
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_TRUE(PnvEventReport::entries().empty());
  for (const OxDbObjectId& id : partsOf(targetId)) {
    EvReadScope<PnDbNetworkPart> part(id);
    PnAttribute surface(PnNetworkAttribute::kReferenceSurface);
    part->getAttribute(surface, nullptr);
    EXPECT_EQ(surface.objectIdValue(), firstGround);
  }

  // The network's own surface goes to every part when the network says so.
  const OxDbObjectId own = addSurface(target, L"Own");
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    // With the flag on, the network's surface wins over the names in the source: the parts there
    // still say "Ground", which could be found, yet they get "Own".
    network->setReferenceSurfaceFlag(true);
    PnAttribute value(PnNetworkAttribute::kReferenceSurface);
    value.setObjectIdValue(own);
    network->setAttribute(value, nullptr);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  for (const OxDbObjectId& id : partsOf(targetId)) {
    EvReadScope<PnDbNetworkPart> part(id);
    PnAttribute surface(PnNetworkAttribute::kReferenceSurface);
    part->getAttribute(surface, nullptr);
    EXPECT_EQ(surface.objectIdValue(), own);
  }
}

TEST_F(NetworkCopy, ASourceThatIsNoNetworkCopiesNoPartsAndTheBaseCopyAnswers) {
  auto* structure = new PnDbStructure;
  OxDbObjectId other;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, structure, other), Oxad::eOk);
  // Both scopes stay open to the end of the test, so the part list is read through the same write
  // scope and not through partsOf, which would open the network again.
  EvReadScope<PnDbStructure> source(other);
  EvWriteScope<PnDbNetwork> network(targetId);
  EXPECT_EQ(network->implementation()->copyFrom(source->implementation()), Oxad::eOk)
      << "the base copy's answer: the structure is a geometry object too";
  std::vector<OxDbObjectId> ids;
  network->getPartIds(ids);
  EXPECT_TRUE(ids.empty());
}

TEST_F(NetworkCopy, WithPassesDeferredTheCallbackGetsTheSourceDrawingOutsideCreation) {
  static OxDbDatabase* called = nullptr;
  // The static keeps its value if the test is run again in the same process, so it is reset here
  // and not just initialised.
  called = nullptr;
  const PnNetworkCopyCallback saved = getNetworkCopyCallback();
  setNetworkCopyCallback([](OxDbDatabase* source) { called = source; });
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_EQ(called, nullptr) << "neither in creation nor deferred";
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    network->setPassesDeferred(true);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  // The callback is handed the drawing the parts come from, not the one being written.
  EXPECT_EQ(called, &db);
  setNetworkCopyCallback(saved);
}

TEST_F(NetworkCopy, APartDroppedBySourceLosesItsPlanLabelsWhileASurvivingOneKeepsThem) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const std::map<std::wstring, OxDbObjectId> copies = byGuid(targetId);
  const OxDbObjectId keptCopy = copies.at(guidOf(pipeId));
  const OxDbObjectId droppedCopy = copies.at(guidOf(secondPipeId));
  std::set<OxDbObjectId> keptLabels;
  std::set<OxDbObjectId> droppedLabels;
  ASSERT_EQ(labelPipesInPlan(target, targetId), Oxad::eOk);
  // The labels are reached through a function slot that may be unset, so it is checked before the
  // first call. It adds the labels it finds to the set it is given.
  const auto labels = pnNetworkSlots().getPipeLabelsOfPart;
  ASSERT_NE(labels, nullptr);
  labels(keptLabels, keptCopy, &target, false);
  labels(droppedLabels, droppedCopy, &target, false);
  ASSERT_FALSE(keptLabels.empty());
  // Both sets must hold something first; with empty ones the two loops at the end would check
  // nothing.
  ASSERT_FALSE(droppedLabels.empty());
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // Taking the pipe off the source's list is enough for its copy to count as dropped; the source
    // pipe itself is not erased.
    network->removePipeId(secondPipeId);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  for (const OxDbObjectId& id : keptLabels) EXPECT_FALSE(id.isErased());
  for (const OxDbObjectId& id : droppedLabels) EXPECT_TRUE(id.isErased());
}

}  // namespace

namespace {

TEST_F(NetworkCopy, APartWhoseDefinitionCannotBeMadeHereKeepsItsCopyAsTheSourceStillHasIt) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const OxDbObjectId pipeCopy = byGuid(targetId).at(guidOf(pipeId));
  // The source pipes' definition is gone: neither found by name here nor copied.
  OxDbObjectId definition;
  {
    // The definition's id has to be read from the pipe before the steps below take the definition
    // away.
    EvReadScope<PnDbNetworkPart> pipe(pipeId);
    definition = pipe->getPartDefId();
  }
  {
    EvWriteScope<OxDbDictionary> dictionary(PnDictNetworkPartDef::getDictionaryId(&target));
    // Two ways to a definition are closed: this removes the entry a search by name would find in
    // the target, and the erase below leaves nothing to clone from the source.
    ASSERT_EQ(dictionary->remove(byGuidDefinition(pipeCopy)), Oxad::eOk);
  }
  {
    EvWriteScope<OxDbObject> opened(definition);
    ASSERT_EQ(opened->erase(), Oxad::eOk);
  }
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_FALSE(pipeCopy.isErased()) << "the source still has the pipe";
  // A prior part is erased when its GUID is gone from the source, not when its transfer failed.
  // Mixing up the two would lose the pipe here.
  EXPECT_EQ(byGuid(targetId).at(guidOf(pipeId)), pipeCopy);
}

}  // namespace

namespace {

// The network's handlers in the base module's event table, and the refresh of a mirror.
class NetworkEvents : public NetworkCopy {
protected:
  // The event table is shared by the whole process. It is cleared before registering, so the
  // handler lists hold one registration, and again in TearDown, so nothing is left for other
  // tests.
  void SetUp() override {
    NetworkCopy::SetUp();
    if (HasFatalFailure()) return;
    PnvReferenceEvents::clear();
    registerNetworkEventCallbacks();
  }
  void TearDown() override {
    PnvReferenceEvents::clear();
    NetworkCopy::TearDown();
  }
};

TEST_F(NetworkEvents, TheOwnerCollectorAndFiveHandlersStandUnderBothNetworkKeys) {
  // Both keys get the same collector and the same handlers. The order 4, 9, 5, 6, 7 is that of
  // registration and is compared as it stands, so a reordered registration fails.
  for (const int key : {5, 2}) {
    EXPECT_EQ(PnvReferenceEvents::ownerCollector(key), &collectOwningNetworkIds) << key;
    std::vector<std::uint32_t> events;
    for (const PnvReferenceEvents::Entry& entry : PnvReferenceEvents::handlers(key)) events.push_back(entry.eventId);
    EXPECT_EQ(events, (std::vector<std::uint32_t>{4, 9, 5, 6, 7})) << key;
  }
}

TEST_F(NetworkEvents, OnlyPartsAndLabelsOfTheListedClassesThemselvesBelongToANetwork) {
  OxDbObjectId network;
  EXPECT_TRUE(isNetworkObjectClass(pipeId, network));
  EXPECT_EQ(network, networkId);
  // The last argument switches the collector off: the same pipe gives no network with true and its
  // own network with false.
  EXPECT_TRUE(collectOwningNetworkIds(nullptr, &pipeId, true).empty()) << "none set: empty even for a pipe";
  EXPECT_EQ(collectOwningNetworkIds(nullptr, &pipeId, false), std::vector<OxDbObjectId>{networkId});
  // A class derived from a listed one is no network class.
  network = OxDbObjectId::kNull;
  EXPECT_FALSE(isNetworkObjectClass(networkId, network)) << "the network itself is not listed";
  const OxDbObjectId surface = [&] {
    auto* object = new PnDbSurface;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
    return id;
  }();
  EXPECT_FALSE(isNetworkObjectClass(surface, network));
  // A plan label labels its pipe, not a network.
  ASSERT_EQ(labelPipesInPlan(db, networkId), Oxad::eOk);
  std::set<OxDbObjectId> labels;
  // The labels are needed as real objects of the drawing, since the class test goes by what an id
  // opens to.
  pnNetworkSlots().getPipeLabelsOfPart(labels, pipeId, &db, false);
  ASSERT_FALSE(labels.empty());
  const OxDbObjectId label = *labels.begin();
  EXPECT_FALSE(isNetworkObjectClass(label, network));
  // Connectors are left out of the class list although they belong to a network's parts.
  for (const OxRxClass* cls : getNetworkObjectClasses()) EXPECT_NE(cls, PnDbNetworkPartConnector::desc());
}

TEST_F(NetworkEvents, RefreshingANetworkThatIsNoLockedCopyChangesNothing) {
  ASSERT_EQ(copy(), Oxad::eOk);
  // The source is recorded, so the missing lock on the network is all that keeps the refresh from
  // running. Events 5 and 6 both have to answer false.
  PnvReferenceEvents::recordSource(&target, L"Copy", networkId);
  const std::vector<OxDbObjectId> before = partsOf(targetId);
  EXPECT_FALSE(PnvReferenceEvents::dispatch(5, 5, nullptr, nullptr, &targetId));
  EXPECT_FALSE(PnvReferenceEvents::dispatch(5, 6, nullptr, nullptr, &targetId));
  EXPECT_EQ(partsOf(targetId), before);
}

TEST_F(NetworkEvents, RefreshingALockedCopyBringsTheSourcesNewPipeAndKeepsLabelsAndFlags) {
  ASSERT_EQ(copy(), Oxad::eOk);
  ASSERT_EQ(labelPipesInPlan(target, targetId), Oxad::eOk);
  {
    // Deferred passes and a pair of flags with different values are set so that the check can tell
    // what a refresh resets from what it keeps.
    EvWriteScope<PnDbNetwork> network(targetId);
    network->setPassesDeferred(true);
    PnvEntityFlags::setFlags(network.get(), true, false, PnvEntityFlags::kSetMode);
  }
  std::set<OxDbObjectId> labels;
  pnNetworkSlots().getPipeLabelsOfPart(labels, byGuid(targetId).at(guidOf(pipeId)), &target, false);
  ASSERT_FALSE(labels.empty());
  // A refresh needs the lock and the recorded source. The lock is put on the network here because
  // copying locks only the parts.
  PnvReferenceLock::setLocked(targetId, true);
  PnvReferenceEvents::recordSource(&target, L"Copy", networkId);
  // The pipe is added after the first copy, so its GUID can reach the target only through the
  // refresh.
  OxDbObjectId newPipe;
  ASSERT_EQ(addPipe({100, 0, 10}, {120, 0, 9}, newPipe), Oxad::eOk);
  commit();

  // This goes through key 2, while the test of an unlocked copy uses key 5; both lead to the same
  // handlers.
  EXPECT_TRUE(PnvReferenceEvents::dispatch(2, 5, nullptr, nullptr, &targetId));
  EXPECT_EQ(byGuid(targetId).count(guidOf(newPipe)), 1u) << "the source's new pipe is there";
  for (const OxDbObjectId& label : labels) EXPECT_FALSE(label.isErased());
  EvReadScope<PnDbNetwork> network(targetId);
  // Deferral was on before the refresh and is off afterwards, whereas the flags true and false
  // come back as they were set.
  EXPECT_FALSE(network->getPassesDeferred());
  EXPECT_TRUE(PnvEntityFlags::firstFlag(network.get()));
  EXPECT_FALSE(PnvEntityFlags::secondFlag(network.get()));
  EXPECT_TRUE(PnvReferenceLock::isLocked(targetId)) << "still a locked copy";
}

TEST_F(NetworkEvents, TheContextEventsSelectTheArgumentAndRunTheChecksOnlyWhenReady) {
  // Just the address of this number matters; it stands for whatever object an event carries.
  int argument = 0;
  networkEventContext.setStateFlag(false);
  EXPECT_FALSE(onNetworkEvent9(nullptr, &argument, nullptr)) << "the state flag is clear";
  networkEventContext.setStateFlag(true);
  // The context is shared by all callers, so selection 1 is emptied first. With the state flag
  // set, the missing selection is then the one reason for event 9 to refuse.
  networkEventContext.select(nullptr, 1);
  EXPECT_FALSE(onNetworkEvent9(nullptr, &argument, nullptr)) << "not ready before event 4";
  // Event 4 stores its argument as selection 1, which makes the context ready; the same call of
  // event 9 that failed above now succeeds.
  EXPECT_TRUE(onNetworkEvent4(nullptr, &argument, nullptr));
  EXPECT_EQ(networkEventContext.selected(1), &argument);
  EXPECT_TRUE(onNetworkEvent9(nullptr, &argument, nullptr));
  // Puts the shared context back to a clear flag and an empty selection for later tests.
  networkEventContext.setStateFlag(false);
  networkEventContext.select(nullptr, 1);
}

}  // namespace

namespace {

// Runs a copy into `into` from `from` while a network is being created in copy mode: at
// the moment the new network joins its drawing.
class CopyDuringCreation : public OxDbDatabaseReactor {
public:
  // The ids name two networks that exist already. The network being created only provides the
  // moment and takes no part in the copy.
  CopyDuringCreation(OxDbObjectId into, OxDbObjectId from) : m_into(into), m_from(from) {}
  void objectAppended(const OxDbDatabase*, const OxDbObject* object) override {
    // The copy itself appends objects to the drawing and so calls this again; done is set before
    // the copy starts, so it can run no more than once.
    if (!PnDbNetwork::cast(object) || done) return;
    done = true;
    EvReadScope<PnDbNetwork> source(m_from);
    EvWriteScope<PnDbNetwork> network(m_into);
    status = network->implementation()->copyFrom(source->implementation());
  }
  bool done = false;
  // Starts with a code other than eOk, so a copy that never ran can't pass for a successful one.
  Oxad::ErrorStatus status = Oxad::eNotImplemented;

private:
  OxDbObjectId m_into;
  OxDbObjectId m_from;
};

TEST_F(NetworkCopy, InCreationInCopyModeAnUnknownSourcePlanLabelStyleIsReportedAndTheOwnKept) {
  auto* style = new PnDbLabelStyle;
  style->setName(L"X");
  const OxDbObjectId sourceStyle = PnDbLabelStyle::addToCollection(&db, 0x0F00B43B, style);
  ASSERT_FALSE(sourceStyle.isNull());
  {
    // The source network names a style X that the target drawing does not have, which is the case
    // to be reported.
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute value(PnNetworkAttribute::kPipePlanLabelStyle);
    value.setObjectIdValue(sourceStyle);
    network->setAttribute(value, nullptr);
  }
  PnvEventReport::clear();
  CopyDuringCreation reactor(targetId, networkId);
  target.addReactor(&reactor);
  PnNetworkCreationParams params;
  params.database = &target;
  // Copy mode together with a running creation is what turns on this treatment of the label
  // styles; an ordinary copy() call would not be in creation.
  params.copyMode = true;
  params.nameTemplate = L"Made";
  ASSERT_EQ(PnDbNetwork::createNetwork(nullptr, params), Oxad::eOk);
  target.removeReactor(&reactor);
  ASSERT_TRUE(reactor.done);
  EXPECT_EQ(reactor.status, Oxad::eOk);
  int reports = 0;
  // The name is looked for in quotation marks, so an X elsewhere in a message does not count.
  for (const PnvEventReport::Entry& entry : PnvEventReport::entries())
    if (entry.message.find(L"\"X\"") != std::wstring::npos) ++reports;
  EXPECT_EQ(reports, 1);
  EvReadScope<PnDbNetwork> network(targetId);
  PnAttribute value(PnNetworkAttribute::kPipePlanLabelStyle);
  network->getAttribute(value, nullptr);
  EXPECT_TRUE(value.objectIdValue().isNull()) << "the network's own style stays";
}

TEST_F(NetworkCopy, APartWhoseGuidWasErasedEarlierGetsNoDefaultStyles) {
  // The source pipe's style has a name the copy's drawing lacks: a part new to the
  // network gets the standard style and the name is reported.
  auto* style = new PnDbPipeStyle;
  style->setName(L"Custom");
  // The style is stored in the source's drawing only, so its name cannot be found in the target.
  OxDbObjectId styleId;
  ASSERT_EQ(db.addOxDbObject(styleId, style, db.namedObjectsDictionaryId()), Oxad::eOk);
  style->close();
  {
    EvWriteScope<PnDbNetworkPart> pipe(pipeId);
    ASSERT_EQ(pipe->setStyleId(styleId), Oxad::eOk);
  }
  const auto reportsOfCustom = [] {
    int n = 0;
    for (const PnvEventReport::Entry& entry : PnvEventReport::entries())
      if (entry.message.find(L"Custom") != std::wstring::npos) ++n;
    return n;
  };
  PnvEventReport::clear();
  ASSERT_EQ(copy(), Oxad::eOk);
  // The first transfer makes a new pipe, looks for its style by name, does not find it and reports
  // it once. This is the base line for the second half.
  EXPECT_EQ(reportsOfCustom(), 1);
  const OxDbObjectId pipeCopy = byGuid(targetId).at(guidOf(pipeId));
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    // Erasing through the network's implementation lets the network know of the erased GUID, and
    // that knowledge is what sets the next copy apart from the first.
    PnImpNetwork::cast(network->implementation())->erasePart(pipeCopy);
  }
  PnvEventReport::clear();
  ASSERT_EQ(copy(), Oxad::eOk);
  // The id differs, so a new object was made; it is only for the choice of styles that it does not
  // count as new.
  EXPECT_NE(byGuid(targetId).at(guidOf(pipeId)), pipeCopy) << "a new part of the erased one's GUID";
  EXPECT_EQ(reportsOfCustom(), 0) << "it is no new part: no default style resolution";
}

}  // namespace

namespace {

class NetworkCopyLabels : public NetworkCopy {
protected:
  // The first copy is done here, so a test starts from a filled target and its own copy() is the
  // second one, with prior parts to keep or drop.
  void SetUp() override {
    NetworkCopy::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(copy(), Oxad::eOk);
    const std::map<std::wstring, OxDbObjectId> copies = byGuid(targetId);
    keptCopy = copies.at(guidOf(pipeId));
    droppedCopy = copies.at(guidOf(secondPipeId));
  }
  // The label is added to the drawing first and then opened by its id to be tied to the part, so
  // the reference is set on an object that already has an id.
  OxDbObjectId sectionLabelOn(const OxDbObjectId& part) {
    auto* label = new PnDbPipeSectionLabel;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&target, label, id), Oxad::eOk);
    EvWriteScope<PnDbPipeSectionLabel> opened(id);
    EXPECT_TRUE(opened->setPartReference(part, false));
    return id;
  }
  // Labels all pipes of the target, not just the given one, and then picks one label of that part.
  // Null means that the part got none.
  OxDbObjectId planLabelOf(const OxDbObjectId& part) {
    EXPECT_EQ(labelPipesInPlan(target, targetId), Oxad::eOk);
    std::set<OxDbObjectId> labels;
    pnNetworkSlots().getPipeLabelsOfPart(labels, part, &target, false);
    return labels.empty() ? OxDbObjectId::kNull : *labels.begin();
  }
  OxDbObjectId profileView() {
    auto* view = new PnDbProfileView;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&target, view, id), Oxad::eOk);
    return id;
  }
  // Needs the part's view part, not the part itself, so the part must have been added to a profile
  // view before. Label and view are tied in separate steps, which lets a test name a view the part
  // is not shown in.
  OxDbObjectId profileLabelOn(const OxDbObjectId& viewPart, const OxDbObjectId& view) {
    auto* label = new PnDbPipeProfileLabel;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&target, label, id), Oxad::eOk);
    EvWriteScope<PnDbPipeProfileLabel> opened(id);
    EXPECT_EQ(opened->setFeature(viewPart, {}, nullptr, false), Oxad::eOk);
    EXPECT_TRUE(opened->setViewReference(view));
    return id;
  }
  OxDbObjectId viewPartOf(const OxDbObjectId& part) {
    EvReadScope<PnDbNetworkPart> opened(part);
    return opened->getProfileViewPartId();
  }
  void dropSecondPipe() {
    EvWriteScope<PnDbNetwork> network(networkId);
    network->removePipeId(secondPipeId);
  }
  // Reaches the implementation without opening the network; the test that erases a part through it
  // holds a write scope of its own at that time.
  PnImpNetwork& targetImp() {
    return *PnImpNetwork::cast(PnDbNetwork::cast(targetId.stub()->object)->implementation());
  }

  OxDbObjectId keptCopy;
  OxDbObjectId droppedCopy;
};

TEST_F(NetworkCopyLabels, ASectionLabelGoesWithItsPartWhilePlanLabelsWaitWhenPassesAreDeferred) {
  const OxDbObjectId keptSection = sectionLabelOn(keptCopy);
  const OxDbObjectId droppedSection = sectionLabelOn(droppedCopy);
  const OxDbObjectId droppedPlan = planLabelOf(droppedCopy);
  ASSERT_FALSE(droppedPlan.isNull());
  {
    // Set only after the plan labels were made, so the label exists and the pass that would remove
    // it is the thing held back.
    EvWriteScope<PnDbNetwork> network(targetId);
    network->setPassesDeferred(true);
  }
  const OxDbObjectId view = profileView();
  {
    EvWriteScope<PnDbNetworkPart> part(droppedCopy);
    // Without a profile view the pipe would have no view part for a profile label to be placed on.
    ASSERT_EQ(part->addProfileView(view), Oxad::eOk);
  }
  const OxDbObjectId droppedProfile = profileLabelOn(viewPartOf(droppedCopy), view);
  dropSecondPipe();
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_TRUE(droppedCopy.isErased());
  EXPECT_FALSE(keptSection.isErased()) << "its part's GUID remains";
  EXPECT_TRUE(droppedSection.isErased());
  EXPECT_TRUE(droppedProfile.isErased()) << "the profile pass runs while deferred";
  EXPECT_FALSE(droppedPlan.isErased()) << "the plan label pass does not run while deferred";
}

TEST_F(NetworkCopyLabels, AVanishedPartsProfileLabelsGoInItsRecordedViewsOnly) {
  const OxDbObjectId first = profileView();
  const OxDbObjectId other = profileView();
  {
    EvWriteScope<PnDbNetworkPart> part(droppedCopy);
    // The part is added to the first view only, and that is what the copy records before the part
    // goes.
    ASSERT_EQ(part->addProfileView(first), Oxad::eOk);
  }
  const OxDbObjectId viewPart = viewPartOf(droppedCopy);
  ASSERT_FALSE(viewPart.isNull());
  const OxDbObjectId inRecordedView = profileLabelOn(viewPart, first);
  // Both labels sit on the same view part and differ just in their view, so the view alone decides
  // which one is erased.
  const OxDbObjectId elsewhere = profileLabelOn(viewPart, other);
  dropSecondPipe();
  ASSERT_EQ(copy(), Oxad::eOk);
  EXPECT_TRUE(inRecordedView.isErased());
  EXPECT_FALSE(elsewhere.isErased()) << "the part was not shown in that view";
}

TEST_F(NetworkCopyLabels, AReplacedPartIsShownAgainInItsRecordedViewsWithItsEntryBack) {
  const OxDbObjectId first = profileView();
  const OxDbObjectId second = profileView();
  const OxDbObjectId gone = profileView();
  for (const OxDbObjectId& view : {first, second, gone}) {
    EvWriteScope<PnDbNetworkPart> part(keptCopy);
    ASSERT_EQ(part->addProfileView(view), Oxad::eOk);
  }
  const OxDbObjectId oldViewPart = viewPartOf(keptCopy);
  const OxDbObjectId entryId = first;  // any id the land module keeps for the entry
  {
    // The view keeps an entry for each view part. It is filled with values that differ from the
    // defaults, so that they can be recognised later under the id of the new view part.
    EvWriteScope<PnDbProfileView> view(first);
    PnLandViewPartEntry* entry = view->obtainPartEntry(oldViewPart);
    ASSERT_NE(entry, nullptr);
    entry->first = true;
    entry->id = entryId;
  }
  PnNetworkLabelSnapshot snapshot;
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    // The snapshot has to be taken while the old part and its views are intact; the restore later
    // finds the part again by its GUID.
    network->saveLabelSnapshot(snapshot);
  }
  // The part is replaced by a new one of its GUID; a recorded view goes meanwhile.
  const std::wstring guid = guidOf(keptCopy);
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    targetImp().erasePart(keptCopy);
    // With the GUID still in the map of prior parts, the transfer could take the erased part for
    // one to update. Taking it out makes the transfer build a new part.
    targetImp().workingMaps().priorPartByGuid.erase(guid);
    PnNetworkPartTransfer(targetImp(), *network.get()).run({pipeId}, true, snapshot);
  }
  {
    // A view that is erased between saving and restoring must be passed over without harming the
    // other two.
    EvWriteScope<OxDbObject> view(gone);
    ASSERT_EQ(view->erase(), Oxad::eOk);
  }
  // The objects the restore changes.
  struct Modified : OxDbDatabaseReactor {
    // Collects ids in a set, since an object may be reported as modified several times during one
    // restore.
    void objectModified(const OxDbDatabase*, const OxDbObject* object) override { ids.insert(object->objectId()); }
    std::set<OxDbObjectId> ids;
  } modified;
  target.addReactor(&modified);
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    network->restoreLabelSnapshot(snapshot);
  }
  target.removeReactor(&modified);
  const OxDbObjectId replacement = byGuid(targetId).at(guid);
  ASSERT_NE(replacement, keptCopy);
  const OxDbObjectId newViewPart = viewPartOf(replacement);
  ASSERT_FALSE(newViewPart.isNull());
  EXPECT_EQ(modified.ids.count(newViewPart), 1u) << "the remembered view part is brought up to date";
  for (const OxDbObjectId& view : {first, second}) {
    std::vector<OxDbObjectId> shown;
    EvReadScope<PnDbProfileView> opened(view);
    opened->getPartIds(shown);
    // A count of exactly 1 rules out both a view that was forgotten and one that got the part
    // twice.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), newViewPart), 1) << "shown again, once";
  }
  EvReadScope<PnDbProfileView> opened(first);
  const PnLandViewPartEntry* entry = opened->findPartEntry(newViewPart);
  ASSERT_NE(entry, nullptr);
  // The entry was stored under the old view part and is now found under the new one with both
  // values intact.
  EXPECT_TRUE(entry->first);
  EXPECT_EQ(entry->id, entryId);
  EXPECT_TRUE(snapshot.profileLabels.empty()) << "the record of a present part is consumed";
}

// A spanning label over both pipe copies, anchored on the first, with the structure copy
// between them. The copies are replaced by new parts of their GUIDs (the structure is
// erased, not brought again), the sources given transferred.
TEST_F(NetworkCopyLabels, ASpanningLabelFollowsItsReplacedRunOrIsCutBackToItsAnchorWithOneWarning) {
  struct Case {
    const wchar_t* network;
    bool secondPipeComesBack;
  };
  // The two cases differ in whether the second pipe is transferred again. Each gets its own
  // network because the case erases the copies it works on.
  for (const Case& c : {Case{L"Both pipes replaced", true}, Case{L"The second pipe gone", false}}) {
    SCOPED_TRACE(c.secondPipeComesBack ? "both pipes replaced" : "the second pipe gone");
    // Each case on a copy of its own in the second drawing.
    OxDbObjectId into;
    {
      PnDbNetwork* made = nullptr;
      ASSERT_EQ(PnDbNetwork::create(&target, c.network, made), Oxad::eOk);
      ASSERT_EQ(target.addOxDbObject(into, made, target.modelSpaceId()), Oxad::eOk);
      made->close();
    }
    ASSERT_EQ(copy(into, networkId), Oxad::eOk);
    const std::map<std::wstring, OxDbObjectId> before = byGuid(into);
    const OxDbObjectId firstCopy = before.at(guidOf(pipeId));
    const OxDbObjectId secondCopy = before.at(guidOf(secondPipeId));
    const OxDbObjectId structureCopy = before.at(guidOf(structureId));
    const OxDbObjectId style = PnDbLabelStyle::addToCollection(&target, PnLabelId::kPipeLabelStyle, new PnDbLabelStyle);
    double parameter = 0.5;
    // The label holds both pipes in order, the structure between them, and the first pipe as its
    // anchor.
    const OxDbObjectId label = PnDbSpanningPipeLabel::create(style, {firstCopy, secondCopy}, {structureCopy}, firstCopy,
                                                             {}, parameter, &target, false);
    ASSERT_FALSE(label.isNull());
    PnNetworkLabelSnapshot snapshot;
    {
      EvWriteScope<PnDbNetwork> network(into);
      PnImpNetwork& imp = *PnImpNetwork::cast(network->implementation());
      network->saveLabelSnapshot(snapshot);
      for (const OxDbObjectId& part : {firstCopy, secondCopy, structureCopy}) {
        // The GUID's text is read from the part, so this comes before the part is erased on the
        // next line.
        imp.workingMaps().priorPartByGuid.erase(guidOf(part));
        imp.erasePart(part);
      }
      // As a copy does, the transfer starts with no new parts.
      imp.workingMaps().newPartByGuid.clear();
      std::vector<OxDbObjectId> sources{pipeId};
      // The structure is in neither list of sources, so its copy stays erased in both cases.
      if (c.secondPipeComesBack) sources.push_back(secondPipeId);
      PnNetworkPartTransfer(imp, *network.get()).run(sources, true, snapshot);
    }
    // Cleared after the transfer, so the reports counted below come from the restore alone.
    PnvEventReport::clear();
    {
      EvWriteScope<PnDbNetwork> network(into);
      network->restoreLabelSnapshot(snapshot);
    }
    const std::map<std::wstring, OxDbObjectId> now = byGuid(into);
    // The GUID leads from the source pipe to the new copy, whose id differs from the one the label
    // was made with. The label must have been moved to that new id.
    const OxDbObjectId anchor = now.at(guidOf(pipeId));
    ASSERT_NE(anchor, firstCopy);
    ASSERT_FALSE(label.isErased()) << "the passes never erase a spanning label";
    EvReadScope<PnDbSpanningPipeLabel> opened(label);
    std::vector<OxDbObjectId> pipes;
    std::vector<OxDbObjectId> structures;
    opened->getPipes(pipes);
    opened->getStructures(structures);
    EXPECT_EQ(opened->getFeatureId(), anchor);
    EXPECT_EQ(opened->getReferencePart(), anchor);
    const std::vector<PnvEventReport::Entry>& reports = PnvEventReport::entries();
    if (c.secondPipeComesBack) {
      EXPECT_EQ(pipes, (std::vector<OxDbObjectId>{anchor, now.at(guidOf(secondPipeId))})) << "the new ids, in order";
      EXPECT_EQ(structures, std::vector<OxDbObjectId>{structureCopy}) << "an erased structure keeps its id";
      EXPECT_TRUE(reports.empty());
    } else {
      // The run is broken without its second pipe, so the label keeps just its anchor and drops
      // the structure too, which lay between the two.
      EXPECT_EQ(pipes, std::vector<OxDbObjectId>{anchor});
      EXPECT_TRUE(structures.empty());
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].level, 2);
      EXPECT_EQ(reports[0].title, loadModuleString(2213).c_str());
      EXPECT_EQ(reports[0].message, loadModuleString(2105).c_str());
      ASSERT_EQ(reports[0].items.size(), 1u);
      EXPECT_EQ(reports[0].items[0].kind, 4);
      EXPECT_EQ(reports[0].items[0].text, loadModuleString(2271).c_str());
      EXPECT_TRUE(reports[0].items[0].extents.isValid()) << "the anchor pipe's ends to zoom to";
    }
  }
}

}  // namespace

namespace {

TEST_F(NetworkCopy, APartGoesOnTheLayerOfATemplateNamedByTheGivenNameOrItsOwn) {
  // Gives an empty text if the layer cannot be opened, so a part without a usable layer fails the
  // comparison and does not stop the test.
  const auto layerNameOf = [](const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPart> part(id);
    EvReadScope<OxDbLayerTableRecord> layer(part->layerId());
    return layer.isOpen() ? layer->getName() : std::wstring();
  };
  {
    EvWriteScope<PnDbNetworkPart> part(pipeId);
    // With true the star takes the given name: "Pipes-*" and "Storm" make "Pipes-Storm".
    EXPECT_TRUE(PnNetworkPartTransfer::setPartLayerFromTemplate(*part.get(), L"Storm", L"Pipes-*", L"0", true));
  }
  EXPECT_EQ(layerNameOf(pipeId), L"Pipes-Storm");
  std::wstring own;
  {
    EvWriteScope<PnDbNetworkPart> part(secondPipeId);
    own = part->getName().c_str();
    // With false the given "Storm" is ignored and the part's name is used. Two stars in the
    // template show that the replacement does not stop at the first one.
    EXPECT_TRUE(PnNetworkPartTransfer::setPartLayerFromTemplate(*part.get(), L"Storm", L"*-*", L"0", false));
  }
  EXPECT_EQ(layerNameOf(secondPipeId), own + L"-" + own) << "every star stands for the part's own name";
}

}  // namespace

namespace {

TEST_F(NetworkCopy, AdoptingPartsIsRefusedOnALockedCopyAndOtherwiseEachPartNamesTheNetwork) {
  ASSERT_EQ(copy(), Oxad::eOk);
  const OxDbObjectId other = [&] {
    PnDbNetwork* network = nullptr;
    EXPECT_EQ(PnDbNetwork::create(&target, L"Other", network), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(target.addOxDbObject(id, network, target.modelSpaceId()), Oxad::eOk);
    network->close();
    return id;
  }();
  // A set with a single id means that all parts agree on their network; one part left behind would
  // add a second id.
  const auto networksOfParts = [&] {
    std::set<OxDbObjectId> networks;
    for (const OxDbObjectId& id : partsOf(targetId)) {
      EvReadScope<PnDbNetworkPart> part(id);
      networks.insert(part->getNetworkId());
    }
    return networks;
  };
  // The lock belongs to the target network, which is the one asked to hand its parts on.
  PnvReferenceLock::setLocked(targetId, true);
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    EXPECT_EQ(network->adoptParts(other), Oxad::eLockedReferenceCopy);
  }
  // The refusal must come before the first part is changed, otherwise some parts would already
  // name the other network.
  EXPECT_EQ(networksOfParts(), std::set<OxDbObjectId>{targetId});
  PnvReferenceLock::setLocked(targetId, false);
  {
    EvWriteScope<PnDbNetwork> network(targetId);
    EXPECT_EQ(network->adoptParts(other), Oxad::eOk);
  }
  // The parts are still found through the target's own list here, although each now names the
  // other network: adopting changes what the parts say and does not empty that list.
  EXPECT_EQ(networksOfParts(), std::set<OxDbObjectId>{other});
}

}  // namespace
