// PnImpGraphProfileNetworkPartAudit.cpp — the audit of a profile-view part against its network part and views.
#include "ev/EvIdCheck.h"
#include "ev/EvStatusMessages.h"
#include "ev/EvWriteUpgrade.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"

// Checks the part in stages: its network part, then whether that lists any views, then each listed
// view. The first two failures end the audit, with the part erased when fixing; bad views are
// dealt with one by one. Totals go to the audit info through the result lambda, which answers
// fixed only if every error was: 3 found and 2 fixed leaves errors unfixed.
Oxad::ErrorStatus PnImpGraphProfileNetworkPart::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpGraphProfileNetworkPartBase::audit(info);
  if (info == nullptr) return base;
  OxDbObject* part = ownerObject();
  const bool fix = info->fixErrors();
  int found = 0;
  int fixed = 0;
  const auto result = [&] {
    if (found == 0) return base;
    info->errorsFound(found);
    info->errorsFixed(fixed);
    return fixed == found ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
  };
  if (evCheckObjectId(m_networkPartId, PnDbNetworkPart::desc()) != Oxad::eOk) {
    ++found;
    if (fix && evEraseThroughUpgrade(part)) ++fixed;
    return result();
  }
  std::vector<OxDbObjectId> viewIds;
  {
    // The block ends this read opening before the loop below opens the same network part for
    // write. The loop runs over a copy of the list, so removing views does not disturb it.
    const PnOpenedObject<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForRead);
    if (!networkPart) return base;
    viewIds = networkPart->getProfileViewIds();
  }
  if (viewIds.empty()) {
    ++found;
    if (fix && evEraseThroughUpgrade(part)) ++fixed;
    return result();
  }
  for (const OxDbObjectId& viewId : viewIds) {
    const Oxad::ErrorStatus check = evCheckObjectId(viewId, PnDbProfileView::desc());
    if (check == Oxad::eOk) continue;
    ++found;
    info->printError(part, PnDbProfileView::desc()->name(), evStatusMessageText(check), fix ? L"removed" : L"");
    if (!fix) continue;
    const PnOpenedObject<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForWrite);
    if (networkPart && networkPart->removeProfileView(viewId) == Oxad::eOk) ++fixed;
  }
  return result();
}
