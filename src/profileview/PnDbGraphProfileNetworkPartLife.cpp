// PnDbGraphProfileNetworkPartLife.cpp — clones, notifications, grips and the class's objects of PnDbGraphProfileNetworkPart.
#include <algorithm>
#include <string>

#include "ev/EvObjectRegistry.h"
#include "ev/EvWriteUpgrade.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbLandReference.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxEditor.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

// The change kinds a profile view reports to the parts it shows.
constexpr int kViewChanged = PnLandChange::kChanged;
constexpr int kViewGoesAway = PnLandChange::kErased;
// The one description bit that still counts as a plain change of a dependency.
constexpr std::uint32_t kPlainChangeBits = 4;

// The match is exact and case-sensitive; the hyphen form is the command-line variant of the same
// command.
bool isBlockWriteCommand(const std::wstring& name) { return name == L"WBLOCK" || name == L"-WBLOCK"; }

}  // namespace

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                                         bool isPrimary) const {
  // Cleared first because the default branch returns eOk without making anything: a null clone
  // with eOk means the part was left out, not that cloning failed.
  clone = nullptr;
  switch (map.hostCloneContext()) {
    case OxDbIdMapping::kHostCloneExplode:
    case OxDbIdMapping::kHostCloneInsert:
    case OxDbIdMapping::kHostCloneInsertCopy:
      return PnDbGraphProfileNetworkPartBase::deepClone(owner, clone, map, isPrimary);
    default:
      return Oxad::eOk;
  }
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                                           bool isPrimary) const {
  clone = nullptr;
  const int context = map.hostCloneContext();
  // Either test is enough: a running block-write command, or an xref bind or insert context. In
  // any other case the part is skipped with eOk and a null clone.
  if (isBlockWriteCommand(oxedEditor()->activeCommandName()) || context == OxDbIdMapping::kHostCloneXrefBind ||
      context == OxDbIdMapping::kHostCloneXrefInsert)
    return PnDbGraphProfileNetworkPartBase::wblockClone(owner, clone, map, isPrimary);
  return Oxad::eOk;
}

// Sorts a notification three ways: a view that goes away is unlinked here, a changed view is
// followed, and a plain change of an alignment or network part requests an update. What is not
// handled here goes on to the base class with its arguments unchanged.
void PnDbGraphProfileNetworkPart::handleRelatedObject(const OxDbObject* related, int changeKind,
                                                      std::uint32_t description, const void* data) {
  const auto framework = [&] {
    PnDbGraphProfileNetworkPartBase::handleRelatedObject(related, changeKind, description, data);
  };
  const PnDbProfileView* view = PnDbProfileView::cast(related);
  if (changeKind == kViewGoesAway) {
    if (view == nullptr || description != 0) return framework();
    // The view goes: the network part drops it, the placement goes, and a part left in
    // no view goes too.
    EvWriteUpgrade self(*this);
    // Without write access nothing is unlinked, and the base class is not told either.
    if (self.status() != Oxad::eOk) return;
    const OxDbObjectId viewId = view->objectId();
    removeProfileView(viewId);
    if (auto* imp = Imp::cast(implementation())) imp->removePlacement(viewId);
    std::vector<OxDbObjectId> remaining;
    // Only a successful query with an empty list erases the part. With views A and B listed,
    // erasing A leaves B and the part stays; erasing B then leaves none and the part goes. A
    // network part that does not open fails the query, so the part is kept.
    if (queryNetworkPart(remaining) == Oxad::eOk && remaining.empty() && !isErased()) erase();
    return;
  }
  if (changeKind != kViewChanged) return framework();
  const bool handled = view != nullptr;
  // Runs before the description is tested, so a changed view is followed whatever bits it reports.
  if (handled) followChangedView(*view);
  const auto fallBack = [&] {
    if (!handled) framework();
  };
  // Description 0 or 4 passes, since nothing remains once bit 4 is masked out; 6 leaves 2 and
  // falls back, which reaches the base class only if no view was handled.
  if ((description & ~kPlainChangeBits) != 0) return fallBack();
  const bool dependency = PnDbAlignment::cast(related) != nullptr || PnDbNetworkPartBase::cast(related) != nullptr;
  // Changes replayed by undo request no update.
  if (!dependency || isUndoing() || (related != nullptr && related->isUndoing())) return fallBack();
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return fallBack();
  // The upgrade only proves that the part can be written; it is given up before the update is
  // requested.
  self.downgrade();
  requestUpdate();
}

// Keeps the link between view and network part two-sided. Nothing happens unless the view lists
// this part; then a network part that already lists the view only needs an update, and one that
// does not gets the view added.
void PnDbGraphProfileNetworkPart::followChangedView(const PnDbProfileView& view) {
  std::vector<OxDbObjectId> shown;
  view.getPartIds(shown);
  if (std::find(shown.begin(), shown.end(), objectId()) == shown.end()) return;
  const PnOpenedObject<PnDbNetworkPart> networkPart(getNetworkPartId(), OxDb::kForRead);
  if (!networkPart) return;
  const std::vector<OxDbObjectId> listed = networkPart->getProfileViewIds();
  if (std::find(listed.begin(), listed.end(), view.objectId()) != listed.end()) {
    requestUpdate();
    return;
  }
  // The network part was opened for read, so it is upgraded only in this branch, where its list
  // has to change.
  EvWriteUpgrade upgrade(*networkPart.get());
  if (upgrade.status() != Oxad::eOk || networkPart->addProfileViewId(view.objectId()) != Oxad::eOk) return;
  EvWriteUpgrade self(*this);
  if (self.status() == Oxad::eOk) notifyChanged();
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getOsnapPoints(std::vector<OxGePoint3d>&) const {
  return Oxad::eNoResult;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getGripPoints(std::vector<OxGePoint3d>& points) const {
  // Points from the caller are dropped, so eOk with an empty list says that the part has no grips.
  points.clear();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::moveGripPointsAt(const std::vector<int>&, const OxGeVector3d&) {
  return Oxad::eNotImplemented;
}

bool PnDbGraphProfileNetworkPart::getAllIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return EvObjectRegistry::liveIds(desc(), ids, db);
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::getElevationRange(const std::vector<OxDbObjectId>& partIds,
                                                                 double& low, double& high) {
  std::vector<OxDbObjectId> networkPartIds;
  // The callers hold ids of profile-view parts, while the range is computed from the network parts
  // behind them.
  getNetworkPartIds(partIds, networkPartIds);
  return PnDbNetworkPart::getElevationRange(networkPartIds, low, high);
}

Oxad::ErrorStatus PnDbGraphProfileNetworkPart::openAndNotify(const OxDbObjectId& partId) {
  const PnOpenedObject<PnDbGraphProfileNetworkPart> part(partId, OxDb::kForWrite,
                                                         PnOpenedObject<PnDbGraphProfileNetworkPart>::Typed{});
  if (part) part->requestUpdate();
  // The status of the open is returned in both cases; the update is requested only when the object
  // is of this class and opened.
  return part.status();
}
