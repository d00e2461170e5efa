// PnNetworkAudit.cpp — the network's audit of its id lists and of its pipes' part definitions against their sizes.
#include "partslist/PnNetworkAudit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <vector>

#include "catalog/PnDataField.h"
#include "ev/EvCurveSet.h"
#include "ev/EvIdCheck.h"
#include "ev/EvProfile.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDictionary.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnGeUtils.h"
#include "structure/PnDbStructure.h"

namespace {

// Two sizes agree within this many drawing units.
constexpr double kSizeTolerance = 1e-05;

// The cross-section shapes whose part definition is checked against the pipe's size.
constexpr std::int32_t kCircular = 2;
constexpr std::int32_t kFirstCheckedShape = 2;
constexpr std::int32_t kLastCheckedShape = 5;

bool sizesAgree(double a, double b) { return PnGeUtils::fuzzyEqual(a, b, kSizeTolerance); }

// The width and height of a part definition's section profile; none when the definition
// does not open or has no profile.
using ProfileSize = std::optional<std::pair<double, double>>;

ProfileSize profileSizeOf(const OxDbObjectId& definitionId) {
  const PnOpenedObject<PnDbNetworkPartDef> definition(definitionId, OxDb::kForRead);
  if (!definition) return std::nullopt;
  const std::unique_ptr<EvCurveSet> shapeCurves = definition->createViewData();
  if (shapeCurves == nullptr || shapeCurves->contentCount() == 0) return std::nullopt;
  const std::unique_ptr<EvProfile> profile = EvProfile::fromCurveSet(*shapeCurves);
  if (profile == nullptr) return std::nullopt;
  const OxGeExtents2d box = profile->extents();
  return std::pair{box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y};
}

// Whether the pipe's part definition draws a section profile of the pipe's inner size; a
// pipe of another shape, or whose definition or profile is missing, is not judged (true).
// Profiles are measured once per definition and pass (`sizes`).
bool pipeMatchesDefinition(const PnDbPipe& pipe, std::map<OxDbObjectId, ProfileSize>& sizes) {
  const std::int32_t shape = pipe.getCrossSectionShape();
  if (shape < kFirstCheckedShape || shape > kLastCheckedShape) return true;
  const OxDbObjectId definitionId = pipe.getPartDefId();
  auto found = sizes.find(definitionId);
  if (found == sizes.end()) found = sizes.emplace(definitionId, profileSizeOf(definitionId)).first;
  if (!found->second) return true;
  return PnNetworkAudit::profileFitsPipe(shape, found->second->first, found->second->second,
                                         pipe.getInnerDiameterOrWidth(), pipe.getInnerHeight());
}

double partDataValue(const PnDbPipe& pipe, int contextId) {
  const PnDataField* field = pipe.getPartDataFieldValue(contextId, 0);
  return field != nullptr ? field->getDoubleValue() : 0.0;
}

// Gives the pipe the catalog size of its inner dimensions; true when the manager did.
// The pipe's definition leaves the drawing's dictionary first (once per definition),
// so that the new size's definition is made afresh.
bool resizePipe(const OxDbObjectId& pipeId, std::set<OxDbObjectId>& mismatchedDefinitions) {
  OxDbObjectId definitionId;
  std::int32_t shape = 0;
  EvRmCString catalogId;
  EvRmCString familyId;
  double diameter = 0.0;
  double width = 0.0;
  double height = 0.0;
  OxDbDatabase* db = nullptr;
  {
    const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    if (!pipe) return false;
    definitionId = pipe->getPartDefId();
    shape = pipe->getCrossSectionShape();
    pipe->updatePartDef();
    catalogId = pipe->getCatalogId();
    familyId = pipe->getCatalogPartId();
    diameter = partDataValue(*pipe, PnContextId::ePipeInnerDiameter);
    width = partDataValue(*pipe, PnContextId::ePipeInnerWidth);
    height = partDataValue(*pipe, PnContextId::ePipeInnerHeight);
    db = pipe->database();
  }
  PnPartMgr manager;
  manager.setDatabase(db);
  manager.setPipeCatalog(catalogId);
  manager.setPipeFamily(familyId);
  manager.setPipeId(pipeId);
  if (mismatchedDefinitions.count(definitionId) != 0) {
    const OxDbObjectId dictionaryId = PnDictNetworkPartDef::getDictionaryId(db);
    const PnOpenedObject<OxDbDictionary> dictionary(dictionaryId, OxDb::kForWrite);
    if (!dictionary) return false;
    dictionary->remove(definitionId);
    mismatchedDefinitions.erase(definitionId);
  }
  int status = 0;
  if (shape == kCircular)
    manager.changePipeDiameter(status, pipeId, diameter, true);
  else
    manager.changePipeSize(status, pipeId, width, height);
  return status == 0;
}

Oxad::ErrorStatus auditNetwork(PnImpNetwork& network, OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = network.PnImpNetworkBase::audit(info);
  if (info == nullptr) return base;
  const OxDbObject* owner = network.ownerObject();
  bool found = false;
  bool fixed = false;
  // One entry per failing position: an id listed twice and bad twice is dropped twice.
  const auto checkList = [&](const std::vector<OxDbObjectId>& ids, const OxRxClass* cls) {
    std::vector<OxDbObjectId> bad;
    for (const OxDbObjectId& id : ids) {
      const Oxad::ErrorStatus es = evCheckReference(owner, id, cls, true);
      if (es == Oxad::eOk) continue;
      found = true;
      evReportBadReference(info, owner, cls, es);
      info->errorsFound(1);
      bad.push_back(id);
    }
    return bad;
  };
  const std::vector<OxDbObjectId> badPipes = checkList(network.storedPipeIds(), PnDbPipe::desc());
  const std::vector<OxDbObjectId> badStructures = checkList(network.storedStructureIds(), PnDbStructure::desc());

  std::vector<OxDbObjectId> mismatchedPipes;
  std::set<OxDbObjectId> mismatchedDefinitions;
  std::map<OxDbObjectId, ProfileSize> profileSizes;
  for (const OxDbObjectId& id : network.storedPipeIds()) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe || pipeMatchesDefinition(*pipe, profileSizes)) continue;
    mismatchedPipes.push_back(id);
    mismatchedDefinitions.insert(pipe->getPartDefId());
  }
  if (!info->fixErrors()) return found ? Oxad::eLeftErrorsUnfixed : base;

  for (const OxDbObjectId& id : badPipes) {
    network.removePipeId(id);
    info->errorsFixed(1);
  }
  for (const OxDbObjectId& id : badStructures) {
    network.removeStructureId(id);
    info->errorsFixed(1);
  }
  if (!badPipes.empty() || !badStructures.empty()) {
    fixed = true;
    network.markChanged();
  }
  for (const OxDbObjectId& id : mismatchedPipes) {
    if (!resizePipe(id, mismatchedDefinitions)) continue;
    info->errorsFixed(1);
    fixed = true;
  }
  if (found) return fixed ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
  return base;
}

}  // namespace

bool PnNetworkAudit::profileFitsPipe(std::int32_t shape, double profileWidth, double profileHeight,
                                     double innerWidth, double innerHeight) {
  if (shape < kFirstCheckedShape || shape > kLastCheckedShape) return true;
  if (shape == kCircular) return sizesAgree(profileWidth, innerWidth);
  return sizesAgree(std::max(profileWidth, profileHeight), std::max(innerWidth, innerHeight)) ||
         sizesAgree(std::min(profileWidth, profileHeight), std::min(innerWidth, innerHeight));
}

namespace {

const bool g_slotFilled = [] {
  pnNetworkSlots().auditNetwork = &auditNetwork;
  return true;
}();

}  // namespace
