// PnDbSectionProjectionNetworkPartLife.cpp — notices of views, attributes, anchors and the class's objects of PnDbSectionProjectionNetworkPart.
#include <algorithm>
#include <string>

#include "ev/EvObjectRegistry.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvClassRecords.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "structure/PnDbStructure.h"

namespace {

// The description bits of a notice that still count as a plain change of a dependency.
constexpr std::uint32_t kPlainChange = 0;
// Compared for equality, not tested as a bit mask: descriptions 0 and 4 count as plain, while 5,
// which contains the same bit, goes to the framework.
constexpr std::uint32_t kNameChange = 4;
// The value kind of attributes evaluated through an anchor.
constexpr std::uint32_t kAnchorEvaluatedKind = 0x20;
// The attribute value that carries a class's attribute-id list.
constexpr std::uint32_t kAttributeIdListId = 0x0B00201A;

}  // namespace

// --- Notices -------------------------------------------------------------------------------

void PnDbSectionProjectionNetworkPart::handleRelatedObject(const OxDbObject* related, int changeKind,
                                                           std::uint32_t description, const void* data) {
  // Each notice that is not handled here goes to the base class with its arguments unchanged, so
  // an early return through this lambda loses nothing.
  const auto framework = [&] { PnDbEntity::handleRelatedObject(related, changeKind, description, data); };
  const PnDbSectionView* view = PnDbSectionView::cast(related);
  if (changeKind == PnDbSectionView::kDetached) {
    // A detach counts only when it comes from a section view with description 0. Other notices of
    // this kind must not reach leaveDetachedView, which can erase the part.
    if (view == nullptr || description != 0) return framework();
    leaveDetachedView(*view);
    return;
  }
  if (changeKind != PnDbSectionView::kAttached) return framework();
  // The same change kind serves two purposes: from a view it reports an attachment, from another
  // sender it falls through to the dependency test below. The view test must therefore come first.
  if (view != nullptr) {
    followAttachedView(*view);
    return;
  }
  // A dependency changed: drawn again, unless either side is being undone.
  const bool plain = description == kPlainChange || description == kNameChange;
  const bool dependency = PnDbAlignment::cast(related) != nullptr || PnDbNetworkPartBase::cast(related) != nullptr;
  if (!plain || !dependency || isUndoing() || (related != nullptr && related->isUndoing())) return framework();
  if (isWriteEnabled()) {
    requestUpdate();
    return;
  }
  // The part is not open for write here, so write access is tried and given back at once. If it
  // cannot be had, the framework gets the notice and no redraw is requested from here.
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return framework();
  self.downgrade();
  requestUpdate();
}

void PnDbSectionProjectionNetworkPart::followAttachedView(const OxDbObject& viewObject) {
  // The unchecked cast relies on handleRelatedObject having identified the sender as a section
  // view; a new caller must do the same.
  const auto& view = static_cast<const PnDbSectionView&>(viewObject);
  // Asked of the view's list, not of a copy: a view may show thousands of parts.
  if (view.assertReadEnabled() != Oxad::eOk || !view.viewParts().contains(objectId())) return;
  {
    // A view already listed is refused by the network part (eInvalidInput): listed once.
    const PnOpenedObject<PnDbNetworkPart> networkPart(getNetworkPartId(), OxDb::kForWrite);
    // The surrounding block ends the write open before the redraw is requested, because drawing
    // needs to open the same network part for read.
    if (networkPart) networkPart->addSectionViewId(view.objectId());
  }
  requestUpdate();
}

void PnDbSectionProjectionNetworkPart::leaveDetachedView(const OxDbObject& view) {
  // The upgrade lasts for the whole method, since removeSectionView checks for write access on
  // this part and the final erase changes it.
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return;
  const OxDbObjectId viewId = view.objectId();
  removeSectionView(viewId);
  // The placement goes even when the network part could not be opened, so no placement stays
  // behind for a view that has left.
  if (auto* imp = Imp::cast(implementation())) imp->removePlacement(viewId);
  std::vector<OxDbObjectId> remaining;
  // If the network part does not open, the remaining views are unknown and the part is kept.
  // Otherwise the list decides: with views A and B, detaching A leaves B and the part stays;
  // detaching B then empties the list and the part is erased.
  if (getSectionViewIds(remaining) != Oxad::eOk) return;
  // The network part may have erased this part already when its list ran empty.
  if (remaining.empty() && !isErased()) erase();
}

void PnDbSectionProjectionNetworkPart::relatedObjectAdded(const OxDbObjectId&) {
  // The services receive this part's own id, not that of the related object, so they learn whose
  // relations changed but not which one.
  if (PnBaseServices* services = getBaseServices()) services->relationsChanged(objectId());
}

void PnDbSectionProjectionNetworkPart::relatedObjectRemoved(const OxDbObjectId&) {
  if (PnBaseServices* services = getBaseServices()) services->relationsChanged(objectId());
}

// --- Attributes and anchors ------------------------------------------------------------------

int PnDbSectionProjectionNetworkPart::getAttribute(PnAttribute& attribute, void* context) const {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  const std::uint32_t id = attribute.id();
  const OxDbObjectId networkPartId = getNetworkPartId();
  if (id == PnCommonAttribute::kDescription || id == PnCommonAttribute::kName) {
    // The shown part's own name and description come first.
    if (const PnOpenedObject<PnDbStructure> structure(networkPartId, OxDb::kForRead); structure) {
      // Zero means the structure has no answer, and the lookup goes on to the part's own
      // attributes below. A structure without a description therefore does not end the search.
      if (structure->getAttribute(attribute, context) != 0) return 1;
    } else if (const PnOpenedObject<PnDbPipe> pipe(networkPartId, OxDb::kForRead); pipe) {
      if (pipe->getAttribute(attribute, context) != 0) return 1;
    }
  } else if (id == kPipeStartPointId || id == kPipeEndPointId) {
    // Answered with 0 at once, so that neither the part's own attributes nor the pipe asked at the
    // end can supply these two points.
    return 0;
  } else if (id == kNetworkPartReferenceId) {
    attribute.setObjectIdValue(networkPartId);
    return 1;
  }
  // The part's own attributes take precedence over those of the network part for ids not settled
  // above. Swapping the two would change which value a label shows when both have one.
  if (PnAttributeBinBase::getAttribute(attribute, context) != 0) return 1;
  if (const PnOpenedObject<PnDbPipe> pipe(networkPartId, OxDb::kForRead); pipe)
    return pipe->getAttribute(attribute, context);
  const PnOpenedObject<PnDbStructure> structure(networkPartId, OxDb::kForRead);
  return structure ? structure->getAttribute(attribute, context) : 0;
}

int PnDbSectionProjectionNetworkPart::setAttribute(const PnAttribute& attribute, void* context) {
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  // Values are set on the part itself, never on the network part, although getAttribute asks the
  // network part first for name and description.
  return PnAttributeBinBase::setAttribute(attribute, context);
}

void PnDbSectionProjectionNetworkPart::getAttributeIds(std::vector<std::uint32_t>& ids,
                                                       const PnAttributeRequest& request) const {
  if (database() != nullptr) {
    // The drawing's record wins over the request's mode: with a record, a request of mode 9 gets
    // the same list as one of mode 0. The mode matters only in the fallback below.
    if (const PnvClassRecord* provider = PnvClassRecords::obtain(database(), desc())) {
      const std::vector<std::uint32_t> listed = provider->attributeIds(0);
      ids.insert(ids.end(), listed.begin(), listed.end());
      return;
    }
  }
  if (request.mode != 0) return;
  // Without the drawing's attribute record of the class: the name, then the description.
  ids.push_back(PnCommonAttribute::kName);
  ids.push_back(PnCommonAttribute::kDescription);
}

void PnDbSectionProjectionNetworkPart::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  getAttributeIds(ids, PnAttributeRequest{});
}

void PnDbSectionProjectionNetworkPart::listTemplateFields(const PnvNameTemplateContext& context,
                                                          std::vector<std::uint32_t>& ids) const {
  PnAttributeBinBase::listTemplateFields(context, ids);
  ids.push_back(kExtraListedId);
}

int PnDbSectionProjectionNetworkPart::getConnectedPipeValues(PnAttribute& attribute, void* context) const {
  const PnOpenedObject<PnDbStructure> structure(getNetworkPartId(), OxDb::kForRead);
  // Goes straight to the structure and skips the part's own attributes, which getAttribute would
  // ask first.
  return structure ? structure->getAttribute(attribute, context) : 0;
}

OxRxClass* PnDbSectionProjectionNetworkPart::getPartClass() const {
  // Everything that is not a readable pipe gets the structure's class, including a part whose
  // network part does not open.
  return isPipe() ? PnDbPipe::desc() : PnDbStructure::desc();
}

int PnDbSectionProjectionNetworkPart::getAnchorAttribute(PnAttribute& attribute,
                                                         const PnFeatureAnchorDefinition& definition) const {
  const OxDbObjectId reference = definition.owner();
  if (!reference.isNull() && reference != objectId()) {
    // The label is anchored through another family entity: it must be one.
    const PnOpenedObject<PnDbEntity> other(reference, OxDb::kForRead, PnOpenedObject<PnDbEntity>::Typed{});
    if (!other) return 0;
    return getAttribute(attribute, nullptr);
  }
  if (PnAttribute::kindOf(attribute.id()) == kAnchorEvaluatedKind) {
    // Measured where the label sits: the framework evaluates it with the definition.
    PnFeatureAnchorContext context;
    // The context holds a pointer to the caller's definition, which is sound because the context
    // does not outlive this call.
    context.definition = &definition;
    return context.evaluate(*this, attribute);
  }
  std::uint32_t kind = 0;
  // The kind is read only to learn whether the definition has one; its value plays no role in the
  // result.
  if (!definition.getKind(kind)) return 0;
  return getAttribute(attribute, nullptr);
}

int PnDbSectionProjectionNetworkPart::getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const {
  if (request.mode != kAnchorRequestMode) return getAttribute(attribute, nullptr);
  // Access is checked here because getAnchorAttribute has a path that evaluates without a check of
  // its own. Plain requests above need none, since the other getAttribute checks for itself.
  if (assertReadEnabled() != Oxad::eOk || request.anchor == nullptr) return 0;
  return getAnchorAttribute(attribute, *request.anchor);
}

void PnDbSectionProjectionNetworkPart::commandEnded() {
  EvWriteUpgrade self(*this);
  // Unlike a dependency notice, a refused upgrade does not stop the redraw request here.
  if (self.status() == Oxad::eOk) self.downgrade();
  requestUpdate();
}

// --- The class's objects ---------------------------------------------------------------------

bool PnDbSectionProjectionNetworkPart::getAllIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return EvObjectRegistry::liveIds(desc(), ids, db);
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::openAndNotify(const OxDbObjectId& partId) {
  const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(
      partId, OxDb::kForRead, PnOpenedObject<PnDbSectionProjectionNetworkPart>::Typed{});
  if (part) part->requestUpdate();
  return part.status();
}

void PnDbSectionProjectionNetworkPart::collectNames(NameCollector& collector, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  // Called even when the drawing holds no parts, so the collector can set itself up before the
  // first name arrives.
  collector.prepare(db);
  std::vector<OxDbObjectId> ids;
  if (!getAllIds(ids, db)) return;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(
        id, OxDb::kForRead, PnOpenedObject<PnDbSectionProjectionNetworkPart>::Typed{});
    if (!part) continue;
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    // The name usually comes from the network part through getAttribute, but the id is that of the
    // projection part. Two projections of one pipe may thus arrive under the same name with
    // different ids; parts without a name are left out.
    if (part->getAttribute(name, nullptr) != 0) collector.add(name.text(), id);
  }
}

bool PnDbSectionProjectionNetworkPart::getAttributeIdList(std::uint32_t, PnAttribute& value, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  // The drawing's record of the class (made on first request) lists what its objects answer.
  const PnvClassRecord* provider = PnvClassRecords::obtain(db, desc());
  // The value is first written after this check, so on false it still holds what the caller passed
  // in.
  if (provider == nullptr) return false;
  value = PnAttribute(kAttributeIdListId);
  value.setIdList(provider->attributeIds(0));
  return true;
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::openObject(PnDbSectionProjectionNetworkPart*& part,
                                                               const OxDbObjectId& id, OxDb::OpenMode mode,
                                                               bool throughTransaction, bool openErased) {
  // Set first so that a failed open cannot leave an old pointer in the caller's hands.
  part = nullptr;
  if (id.isNull()) return Oxad::eNullObjectId;
  OxDbObject* object = nullptr;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (throughTransaction) {
    OxDbDatabase* db = id.database();
    OxDbTransactionManager* transactions = db != nullptr ? db->transactionManager() : nullptr;
    // Also reached when the id belongs to no drawing, since the manager is looked up through the
    // id's database.
    if (transactions == nullptr) return Oxad::eInvalidInput;
    es = transactions->getObject(object, id, mode, openErased);
  } else {
    es = oxdbOpenObject(object, id, mode, openErased);
  }
  if (es != Oxad::eOk) return es;
  part = cast(object);
  // For a proxy the result is eOk while the part stays null, so callers must test the pointer as
  // well as the status.
  if (part != nullptr || object->isProxy()) return Oxad::eOk;
  // An object opened directly must be closed here, as the caller never receives it. One obtained
  // through a transaction belongs to that transaction and is left alone.
  if (!throughTransaction) object->close();
  return Oxad::eWrongObjectType;
}

bool PnDbSectionProjectionNetworkPart::isProjectionAnchorKind(std::uint32_t kind, std::uint32_t& out) {
  const bool projection = kind == kPipeAnchorKind || kind == kStructureAnchorKind;
  // The kind is always written: 0x10001 gives true and 0x10001, while 0x10002 gives false and 0.
  out = projection ? kind : 0;
  return projection;
}

void PnDbSectionProjectionNetworkPart::getNetworkPartIdsOf(const std::vector<OxDbObjectId>& ids,
                                                           std::vector<OxDbObjectId>& networkPartIds) {
  for (const OxDbObjectId& id : ids) {
    if (id.isNull()) continue;
    const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(
        id, OxDb::kForRead, PnOpenedObject<PnDbSectionProjectionNetworkPart>::Typed{});
    // Ids are appended, with duplicates kept when two projections show the same network part.
    // Skipped entries leave no gap, so positions in the two lists need not match.
    if (part) networkPartIds.push_back(part->getNetworkPartId());
  }
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::getElevationRangeOf(const std::vector<OxDbObjectId>& ids,
                                                                       double& lowest, double& highest) {
  std::vector<OxDbObjectId> networkPartIds;
  getNetworkPartIdsOf(ids, networkPartIds);
  // Parts that could not be opened are already gone from the list, so the range covers only the
  // rest; the list may even be empty, and the returned status is that of the network part's
  // calculation.
  return PnDbNetworkPart::getElevationRange(networkPartIds, lowest, highest);
}
