// PnImpSectionPipeNetworkUpkeep.cpp — audit, references, elevation range and true-section link of a section pipe network.
#include <algorithm>

#include "ev/EvIdCheck.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvStatusMessages.h"
#include "ev/EvWriteUpgrade.h"
#include "land/PnDbSampleLine.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {

// The object attribute that links a section to its true-section object.
constexpr std::uint32_t kTrueSectionLink = 0x1202C114;

}  // namespace

// Checks the sample line, then the network. A successful erase ends the audit at once, since the
// section is gone; with fixing off, both references are checked and up to two errors are reported.
Oxad::ErrorStatus PnImpSectionPipeNetwork::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpSection::audit(info);
  if (info == nullptr) return base;
  OxDbObject* section = ownerObject();
  if (OxDbEntity::cast(section) == nullptr) return Oxad::eOk;
  bool found = false;
  // A broken reference erases the section when errors are fixed: it cannot show anything.
  const auto check = [&](const OxDbObjectId& id, const OxRxClass* cls) {
    const Oxad::ErrorStatus es = evCheckObjectId(id, cls);
    if (es == Oxad::eOk) return false;
    info->printError(section, section->isA()->name(), evStatusMessageText(es), info->fixErrors() ? L"erased" : L"");
    info->errorsFound(1);
    found = true;
    if (!info->fixErrors()) return false;
    EvWriteUpgrade upgrade(*section);
    // True is returned only for a section that was really erased. If the upgrade or the erase
    // fails, found stays set, and the audit ends with eLeftErrorsUnfixed unless the second check
    // manages the erase.
    if (upgrade.status() != Oxad::eOk || section->erase() != Oxad::eOk) return false;
    info->errorsFixed(1);
    return true;
  };
  if (check(sampleLineId(), PnDbSampleLine::desc())) return Oxad::eFixedAllErrors;
  if (check(sourceId(), PnDbNetwork::desc())) return Oxad::eFixedAllErrors;
  return found ? Oxad::eLeftErrorsUnfixed : Oxad::eOk;
}

// Each style is listed once, in the order in which its first part comes up in the map: parts with
// styles A, B, A give A, B. Parts that do not open are passed over.
std::vector<OxDbObjectId> PnImpSectionPipeNetwork::cutPartStyleIds() const {
  std::vector<OxDbObjectId> styles;
  for (const auto& entry : m_partCuts) {
    const PnOpenedObject<PnDbNetworkPart> part(entry.first, OxDb::kForRead);
    if (!part) continue;
    const OxDbObjectId styleId = part->getStyleId();
    if (std::find(styles.begin(), styles.end(), styleId) == styles.end()) styles.push_back(styleId);
  }
  return styles;
}

// The network and sample line ids are added even when the objects do not open; the ids behind them
// need an opened object. Styles shared by several parts are handed over once per part, unlike in
// cutPartStyleIds.
void PnImpSectionPipeNetwork::collectReferences(EvReferenceCollector& collector) const {
  collector.addSecond(sourceId());
  {
    const PnOpenedObject<PnDbNetwork> network(sourceId(), OxDb::kForRead);
    if (network) {
      std::vector<OxDbObjectId> partIds;
      network->getPartIds(partIds);
      for (const OxDbObjectId& id : partIds) collector.addSecond(id);
    }
  }
  for (const auto& entry : m_partCuts) {
    const PnOpenedObject<PnDbNetworkPart> part(entry.first, OxDb::kForRead);
    if (part) collector.addFirst(part->getStyleId());
  }
  collector.addThird(sampleLineId());
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  if (!line) return;
  for (const OxDbObjectId& viewId : line->sectionViewIds()) collector.addThird(viewId);
}

// Merges the ranges of all present cuts: 10 to 14 and 8 to 12 give 8 to 14. Callers should set
// both values beforehand, since they take part when the first record is absent: starting from 0
// and 0, a null record and then 10 to 14 give 0 to 14.
Oxad::ErrorStatus PnImpSectionPipeNetwork::getElevationRange(double& low, double& high) const {
  if (m_partCuts.empty()) return Oxad::eInvalidIndex;
  bool first = true;
  for (const auto& entry : m_partCuts) {
    const PnSectionPartCut* cut = entry.second.get();
    if (first) {
      first = false;
      // An absent first record leaves the caller's values as the start.
      if (cut == nullptr) continue;
      low = cut->lowElevation;
      high = cut->highElevation;
      continue;
    }
    if (cut == nullptr) continue;
    low = std::min(low, cut->lowElevation);
    high = std::max(high, cut->highElevation);
  }
  // Nothing orders the two elevations of a record when it is read, so a lone cut with low 12 and
  // high 9 comes out as 9 and 12.
  if (low > high) std::swap(low, high);
  return Oxad::eOk;
}

// Gives a null id when the owner has no attribute bin or no link is stored;
// refreshTrueSectionsOfCuts takes null as the sign to create the object.
OxDbObjectId PnImpSectionPipeNetwork::getTrueSectionId() const {
  const IPnAttributeBin* bin = IPnAttributeBin::of(ownerObject());
  if (bin == nullptr) return OxDbObjectId();
  PnAttribute link(kTrueSectionLink);
  if (bin->getAttribute(link, nullptr) == 0) return OxDbObjectId();
  return link.objectIdValue();
}
