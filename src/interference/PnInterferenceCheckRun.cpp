// PnInterferenceCheckRun.cpp — the pair loops of a check run, the interferences they add, and out-of-date marking.
#include "interference/PnInterferenceCheckRun.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/PnResourceModule.h"
#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceCandidates.h"
#include "interference/PnInterferenceRunSwitches.h"
#include "interference/PnSolidInterference.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbUtil.h"
#include "parts/LayerUnlockGuard.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvNewObjects.h"
#include "siblings/PnProgress.h"

namespace {

namespace Status = PnInterferenceCheckStatus;

// The progress text of a run.
constexpr int kProgressTextResource = 2136;

const bool g_slotsFilled = [] {
  pnNetworkSlots().updateInterference = &markInterferenceChecksOutOfDate;
  return true;
}();

// What a pair loop keeps while it runs: the check (open for write) and what every new
// interference gets.
struct Run {
  OxDbDatabase* db = nullptr;
  OxDbObjectId checkId;
  PnDbInterferenceCheck* check = nullptr;
  std::wstring layer;
  const PnInterferenceCheckDefinition* definition = nullptr;
  int added = 0;  // interferences handed to the drawing so far
};

// The pairs a loop tests: the candidates of the boxes, or every pair with the switch on.
class PairSource {
public:
  PairSource(const std::vector<OxDbObjectId>& queries, const std::vector<OxDbObjectId>& set,
             const PnProximityCriteria& criteria)
      : m_all(pnInterferenceRunSwitches().allPairs), m_setSize(set.size()) {
    if (m_all) return;
    m_queries = PnInterferenceCandidates::boxesOf(queries, criteria);
    m_index = std::make_unique<PnInterferenceCandidates>(&queries == &set ? m_queries
                                                                           : PnInterferenceCandidates::boxesOf(set, criteria),
                                                         criteria.applyProximity);
  }
  // The set's indexes from `first` on that part `query` of the queries is tested with, ascending.
  void pairsOf(std::size_t query, std::size_t first, std::vector<std::size_t>& indexes) const {
    indexes.clear();
    if (m_all) {
      for (std::size_t j = first; j < m_setSize; ++j) indexes.push_back(j);
      return;
    }
    m_index->candidatesOf(m_queries[query], indexes);
    indexes.erase(indexes.begin(), std::lower_bound(indexes.begin(), indexes.end(), first));
  }

private:
  bool m_all;
  std::size_t m_setSize;
  std::vector<PnInterferenceCandidates::PartBox> m_queries;
  std::unique_ptr<PnInterferenceCandidates> m_index;
};

// One clash becomes an interference of the check: kInterferenceNotAdded when the drawing
// does not take it (it is deleted then).
int addInterference(Run& run, const OxDbObjectId& partOne, const OxDbObjectId& partTwo,
                    std::unique_ptr<OxDb3dSolid> solid, bool usedAlternativeBodies) {
  auto made = std::make_unique<PnDbInterference>();
  made->setSolid(std::move(solid));
  made->setUsedAlternativeBodies(usedAlternativeBodies);
  made->setPartOneId(partOne);
  made->setPartTwoId(partTwo);
  EvRmCString nameTemplate;
  PnvDrawingSettings::getString(run.db, PnDbInterferenceCheck::kSettingsNode, PnInterferenceAttribute::kNameTemplate,
                                nameTemplate);
  std::wstring name = nameTemplate;
  PnvNameTemplates::expand(run.db, nameTemplate, PnInterferenceAttribute::kNamingContext, made.get(), name);
  made->setName(name);
  made->setStyleId(run.definition->partStyleId);
  made->setInterferenceCheckId(run.checkId);
  PnAttribute material(PnInterferenceFrameworkAttribute::kRenderMaterial);
  material.setObjectIdValue(run.definition->renderMaterialId);
  made->setAttribute(material, nullptr);

  ++run.added;
  OxDbObjectId id;
  const bool refused = pnInterferenceRunSwitches().refuseInterference == run.added;
  if (!refused) oxdbAppendToModelSpace(run.db, made.get(), id);
  if (made->isDatabaseResident()) made.release();  // the drawing owns it now (closed)
  if (id.isNull()) return Status::kInterferenceNotAdded;

  const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForWrite);
  if (!interference) return Oxad::eOk;
  interference->setLayer(run.layer);
  run.check->addInterference(id);
  interference->linkToParts();
  PnvNewObjects::note(id);
  return Oxad::eOk;
}

// The end of every pair loop, also when it stops early: the caches emptied, the meter ended.
void endLoop(bool verbose) {
  clearInterferenceSolidCaches();
  if (verbose) PnProgress::setProgressEnd();
}

// Tests the pair and adds its interference; kInterferenceNotAdded stops the loop.
int testPair(Run& run, const OxDbObjectId& first, const OxDbObjectId& second, const OxDbObjectId& subtractPartId) {
  std::unique_ptr<OxDb3dSolid> common;
  bool interferes = false;
  bool usedAlternativeBodies = false;
  const Oxad::ErrorStatus tested = findSolidInterference(first, second, run.definition->criteria, common, interferes,
                                                         usedAlternativeBodies, true, subtractPartId, true);
  if (tested != Oxad::eOk || !interferes) return Oxad::eOk;
  return addInterference(run, first, second, std::move(common), usedAlternativeBodies);
}

// Opens the check for write for the loop and closes it at the end.
class OpenCheck {
public:
  explicit OpenCheck(const OxDbObjectId& id) : m_check(id, OxDb::kForWrite) {}
  PnDbInterferenceCheck* get() const { return m_check.get(); }

private:
  PnOpenedObject<PnDbInterferenceCheck> m_check;
};

}  // namespace

namespace {

// The pair loop of both runs. Within one network (`within`) each first part is tested with
// the parts after it in the same list, related pairs by their relation; between two
// networks with every part of the second list. The check stays open for write, its layer
// unlocked, while the loop runs; the caches are emptied before and after.
int runPairs(const OxDbObjectId& checkId, const std::vector<OxDbObjectId>& firsts,
             const std::vector<OxDbObjectId>& seconds, bool within, const PnInterferenceCheckDefinition& definition,
             OxDbDatabase* database, bool verbose) {
  const LayerUnlockGuard unlocked(checkId);
  const OpenCheck check(checkId);
  if (check.get() == nullptr) return Status::kCheckNotWritable;
  Run run{database, checkId, check.get(), check.get()->layer(), &definition};
  if (firsts.empty() || seconds.empty()) {
    if (verbose) PnProgress::setProgressEnd();
    return Status::kNetworkWithoutParts;
  }
  // A run within one network starts its meter before it empties the caches; one between
  // two networks empties them first and then enables the meter it started.
  if (!within) clearInterferenceSolidCaches();
  if (verbose) PnProgress::setProgressTaskStart(loadModuleString(kProgressTextResource), static_cast<long>(firsts.size()));
  if (within) clearInterferenceSolidCaches();
  else if (verbose) PnProgress::setProgressEnabled(true);

  const PairSource pairs(firsts, seconds, definition.criteria);
  std::vector<std::size_t> partners;
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    pairs.pairsOf(i, within ? i + 1 : 0, partners);
    for (const std::size_t j : partners) {
      OxDbObjectId commonPart;
      if (within) {
        // Joined parts are never tested; two pipes joined to one part are, without it.
        int relation = PnNetworkPartRelation::kConnected;
        const Oxad::ErrorStatus related =
            getNetworkPartRelation(firsts[i], seconds[j], definition.criteria, relation, commonPart);
        const bool tested = (related == Oxad::eOk && relation == PnNetworkPartRelation::kUnrelated) ||
                            relation == PnNetworkPartRelation::kShareConnectedPart;
        if (!tested) continue;
        if (relation != PnNetworkPartRelation::kShareConnectedPart) commonPart = OxDbObjectId::kNull;
      }
      if (testPair(run, firsts[i], seconds[j], commonPart) != Oxad::eOk) {
        endLoop(verbose);
        return Status::kInterferenceNotAdded;
      }
    }
    if (verbose) PnProgress::setProgressTaskStatus(static_cast<long>(i + 1));
  }
  endLoop(verbose);
  return Oxad::eOk;
}

}  // namespace

void runInterferenceCheckWithinNetwork(int& status, const OxDbObjectId& checkId,
                                       const std::vector<OxDbObjectId>& partIds,
                                       const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                       bool verbose) {
  status = runPairs(checkId, partIds, partIds, true, definition, database, verbose);
}

void runInterferenceCheckBetweenNetworks(int& status, const OxDbObjectId& checkId,
                                         std::vector<OxDbObjectId>& sourcePartIds,
                                         std::vector<OxDbObjectId>& targetPartIds,
                                         const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                         bool verbose) {
  status = runPairs(checkId, sourcePartIds, targetPartIds, false, definition, database, verbose);
  // The lists are the caller's copies, released before the answer.
  std::vector<OxDbObjectId>().swap(sourcePartIds);
  std::vector<OxDbObjectId>().swap(targetPartIds);
}

void runInterferenceCheck(int& status, const OxDbObjectId& checkId, const PnInterferenceCheckDefinition& definition,
                          OxDbDatabase* database, bool verbose) {
  status = Oxad::eOk;
  std::vector<OxDbObjectId> sourceParts;
  {
    const PnOpenedObject<PnDbNetwork> source(definition.sourceNetworkId, OxDb::kForRead);
    if (!source) {
      status = source.status();
      return;
    }
    source->getPartIds(sourceParts);
  }
  if (definition.sourceNetworkId == definition.targetNetworkId) {
    runInterferenceCheckWithinNetwork(status, checkId, sourceParts, definition, database, verbose);
    return;
  }
  std::vector<OxDbObjectId> targetParts;
  {
    const PnOpenedObject<PnDbNetwork> target(definition.targetNetworkId, OxDb::kForRead);
    if (!target) {
      status = target.status();
      return;
    }
    target->getPartIds(targetParts);
  }
  runInterferenceCheckBetweenNetworks(status, checkId, sourceParts, targetParts, definition, database, verbose);
}

void markInterferenceChecksOutOfDate(const PnDbNetwork& network) {
  if (network.assertReadEnabled() != Oxad::eOk) return;
  const OxDbObjectId networkId = network.objectId();
  std::vector<OxDbObjectId> checks;
  PnDbInterferenceCheck::collectInterferenceCheckIds(checks, network.database());
  for (const OxDbObjectId& id : checks) {
    if (!id.isValid()) continue;
    const PnOpenedObject<PnDbInterferenceCheck> check(id, OxDb::kForWrite);
    if (!check) continue;
    OxDbObjectId source;
    OxDbObjectId target;
    check->getNetworkIds(source, target);
    if (source.isValid() && target.isValid() && (source == networkId || target == networkId)) check->setOutOfDate(true);
  }
}
