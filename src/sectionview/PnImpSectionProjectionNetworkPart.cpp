// PnImpSectionProjectionNetworkPart.cpp — filing, placements, audit, erase and listing of a section projection part.
#include "sectionview/PnImpSectionProjectionNetworkPart.h"

#include <string>
#include <vector>

#include "ev/EvIdCheck.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvStatusMessages.h"
#include "ev/EvWriteUpgrade.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

PN_DEFINE_IMP_CLASS(PnImpSectionProjectionNetworkPart, PnImpEnt)

PnImpSectionProjectionNetworkPart::~PnImpSectionProjectionNetworkPart() { clearPlacements(); }

// --- Placements --------------------------------------------------------------------------

void PnImpSectionProjectionNetworkPart::setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                     std::unique_ptr<EvPlanOutline> outline) {
  // A second placement for the same view replaces the first, along with the outline held by the
  // old entry.
  m_placements[viewId] = Placement{point, std::move(outline)};
}

// Only structures answer from the cache. For a pipe, or a part that does not open, the call
// returns false before looking at the map, even if setPlacement stored an entry, and leaves point
// and outline untouched.
bool PnImpSectionProjectionNetworkPart::getCachedPlacement(const OxDbObjectId& viewId, OxGePoint3d& point,
                                                           std::unique_ptr<EvPlanOutline>& outline) const {
  if (!isStructure()) return false;
  return findViewPartPlacement(m_placements, viewId, point, outline);
}

// --- Filing ------------------------------------------------------------------------------

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpEnt::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // The id stands between the base fields and the placements, and vexInFields relies on that
  // order.
  filer->writeHardPointerId(OxDbHardPointerId(m_networkPartId));
  // Placements follow the drawing of the structure: only in-memory copies carry them.
  if (filer->filerType() == OxDb::kCopyFiler) return writeViewPartPlacements(filer, m_placements);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpEnt::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Read into a local first, so a failure here keeps the old part id and placements, though the
  // base fields have been read by then.
  OxDbHardPointerId networkPartId;
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&networkPartId); es != Oxad::eOk) return es;
  m_networkPartId = networkPartId;
  // Placements are the last drawing's; a record read replaces them (a copy's with its own).
  clearPlacements();
  // This test must mirror the one in vexOutFields: with another filer type no placements were
  // written, and reading them would consume data that belongs to something else.
  if (filer->filerType() == OxDb::kCopyFiler) return readViewPartPlacements(filer, m_placements);
  return filer->filerStatus();
}

// An exchange file is turned away before anything is written. For other filers the base fields go
// out first, because that call is an argument of zexOutMarker.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return zexOutMarker(PnImpEnt::zexOutFields(filer, version), filer, kClassName);
}

// The error is set on the filer as well as returned, so the read stops being good for callers that
// check only one of the two.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::refuseExchangeFile(OxDbDxfFiler* filer) {
  filer->setError(Oxad::eBadDxfSequence, L"section projection parts are not read from exchange files");
  return Oxad::eBadDxfSequence;
}

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (filer->filerType() == OxDb::kFileFiler) return refuseExchangeFile(filer);
  return zexInMarker(PnImpEnt::zexInFields(filer, version), filer, kClassName);
}

// Runs the base copy first and returns its status in every case. A source that does not cast to
// this class changes none of the members below, and the test against this keeps the placements
// from being copied onto themselves.
Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::copyFrom(const PnImpObj* other) {
  const Oxad::ErrorStatus es = PnImpEnt::copyFrom(other);
  const PnImpSectionProjectionNetworkPart* part = cast(other);
  if (part == nullptr || part == this) return es;
  m_networkPartId = part->m_networkPartId;
  m_junction = part->m_junction;
  copyViewPartPlacements(part->m_placements, m_placements);
  return es;
}

// --- Audit and erase ---------------------------------------------------------------------

Oxad::ErrorStatus PnImpSectionProjectionNetworkPart::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpEnt::audit(info);
  if (info == nullptr) return base;
  OxDbObject* part = ownerObject();
  const bool fix = info->fixErrors();
  int found = 0;
  int fixed = 0;
  Oxad::ErrorStatus lastCheck = evCheckObjectId(m_networkPartId, PnDbNetworkPart::desc());
  if (lastCheck != Oxad::eOk) {
    ++found;
    if (fix) {
      evEraseThroughUpgrade(part);
      return Oxad::eOk;
    }
  } else {
    // The view ids are copied out while the part is open for reading. That opening ends with the
    // inner block, because the loop below opens the same part for writing and changes the very
    // list the ids came from.
    std::vector<OxDbObjectId> viewIds;
    // Tells a part without views from a part that did not open. Without it a failed opening would
    // look like an empty view list and get this object erased.
    bool listed = false;
    {
      const PnOpenedObject<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForRead);
      if (networkPart) {
        viewIds = networkPart->getSectionViewIds();
        listed = true;
      }
    }
    // A part shown in no view has nothing left to do, whether errors are fixed or not.
    if (listed && viewIds.empty()) {
      evEraseThroughUpgrade(part);
      return Oxad::eOk;
    }
    for (const OxDbObjectId& viewId : viewIds) {
      lastCheck = evCheckObjectId(viewId, PnDbSectionView::desc());
      if (lastCheck == Oxad::eOk) continue;
      ++found;
      info->printError(part, PnDbSectionView::desc()->name(), evStatusMessageText(lastCheck), fix ? L"removed" : L"");
      if (!fix) continue;
      // The part is opened for writing only when a broken view is to be removed, and anew for each
      // one. A removal counts as fixed only if it succeeds, so two broken views with one refused
      // removal give found 2 and fixed 1.
      const PnOpenedObject<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForWrite);
      if (networkPart && networkPart->removeSectionView(viewId) == Oxad::eOk) ++fixed;
    }
  }
  Oxad::ErrorStatus result = base;
  if (result == Oxad::eOk && lastCheck != Oxad::eOk) result = lastCheck;
  if (found == 0) return result;
  info->errorsFound(found);
  info->errorsFixed(fixed);
  return fixed > 0 ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
}

// With erasing false nothing happens, so the views removed by an earlier erase are not put back
// here.
void PnImpSectionProjectionNetworkPart::onErase(bool erasing) {
  if (!erasing) return;
  // The network part forgets every view; the part being erased is passed over there.
  const PnOpenedObject<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForWrite);
  if (networkPart) networkPart->removeAllSectionViews();
}

// --- Forwarded operations ------------------------------------------------------------------

void PnImpSectionProjectionNetworkPart::listPart() const {
  // Nothing is printed when the part cannot be opened.
  const PnOpenedObject<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForRead);
  if (!networkPart) return;
  // The description is printed as text, never read as a format.
  OxEdCommandLine::print(L"\n" + std::wstring(networkPart->getDescriptionText()) + L"\n");
}

OxDbObjectId PnImpSectionProjectionNetworkPart::getNetworkId() const {
  // The typed openings double as class tests: the part is tried as a pipe, then as a structure,
  // and each answers for its own network. A part that opens as neither gives kNull.
  if (const PnOpenedObject<PnDbPipe> pipe(m_networkPartId, OxDb::kForRead); pipe) return pipe->getNetworkId();
  if (const PnOpenedObject<PnDbStructure> structure(m_networkPartId, OxDb::kForRead); structure)
    return structure->getNetworkId();
  return OxDbObjectId::kNull;
}

// The part's id is recorded even when the part does not open, while its style and views can only
// be had from the opened part and are then left out.
void PnImpSectionProjectionNetworkPart::collectReferences(EvReferenceCollector& collector) const {
  collector.addFirst(m_networkPartId);
  const PnOpenedObject<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForRead);
  if (!networkPart) return;
  collector.addSecond(networkPart->getStyleId());
  for (const OxDbObjectId& viewId : networkPart->getSectionViewIds()) collector.addThird(viewId);
}

// The request's value is the marker only if kind, flag and type all fit. Kind 10 with a nonzero
// flag, the answered type and value 42 gives 42; the same request with kind 2 gives 0. A fitting
// request whose value is 0 cannot be told from one that does not fit.
std::int64_t PnImpSectionProjectionNetworkPart::getRequestMarker(const EvRequestRecord& request) const {
  const bool labelKind = request.kind == 1 || request.kind == 10;
  return labelKind && request.flag != 0 && request.type == kAnsweredRequestType ? request.value : 0;
}

// The opening itself is the test, held only as long as the expression lasts. False covers a part
// of another class as well as one that cannot be opened, so it does not mean that the part is a
// structure.
bool PnImpSectionProjectionNetworkPart::isPipe() const {
  return static_cast<bool>(PnOpenedObject<PnDbPipe>(m_networkPartId, OxDb::kForRead));
}

// Not the opposite of isPipe, since both are false for a part that does not open.
// getCachedPlacement depends on this result, so such a part also has no placements to offer.
bool PnImpSectionProjectionNetworkPart::isStructure() const {
  return static_cast<bool>(PnOpenedObject<PnDbStructure>(m_networkPartId, OxDb::kForRead));
}
