// PnDbPartProfileLabelAttributes.cpp — the attribute bin part profile labels share.
#include "ev/EvOpenScope.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnImpPartProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandObjectLists.h"
#include "land/PnLandModuleLoad.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfoEntityId.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

using Values = PnPlanLabelValues;
namespace Id = PnLabelId;

}  // namespace

// Answers, sets and describes the attributes of part labels in profile views, and passes ids it
// does not handle to PnDbFeatureLabel. Reads prefer the label's own reference alignment and turn
// to the profile-view part behind the feature id when there is no own one to use. Writes go
// through the class's setters, with setProfileLabelStyleAttribute taking the style ids before the
// shared ones. Derived classes can also ask here for the labelled network part and the alignment
// to measure along.
OxDbObjectId PnDbPartProfileLabel::labelledNetworkPart() const {
  const EvReadScope<PnDbGraphProfileNetworkPart> part(getFeatureId());
  return part.isOpen() ? part->getNetworkPartId() : OxDbObjectId::kNull;
}

// The id is nulled first, so it is null after a refusal too. A caller has to test the result
// before it reads a null id as a request to use the part's own alignment.
bool PnDbPartProfileLabel::measuringAlignment(const PnImpFeatureLabel& label, OxDbObjectId& alignmentId) {
  alignmentId = OxDbObjectId::kNull;
  PnvObjectReference own;
  if (!PnLabelReferenceAlignment::getReferenceAlignmentAttribute(label, 0, own)) return true;
  OxGeMatrix3d xform;
  if (own.isBroken() || own.getBlockTransform(xform)) return false;
  alignmentId = own.id();
  return true;
}

int PnDbPartProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPartProfileLabel>();
  if (imp == nullptr) return 0;
  const PnvObjectReference own = Values::ownAlignment(*imp);
  switch (attribute.id()) {
    case Id::kReferenceAlignmentXref:
      // An attribute that is not of a reference kind is left as it came, and the answer is still
      // 1.
      if (PnAttribute::isReferenceKind(attribute.kind())) attribute.setReferenceValue(own);
      return 1;
    case kViewAttribute:
      Values::storeId(attribute, imp->getViewReferenceId());
      return 1;
    case Id::kReferenceAlignmentName: {
      // A resolved own alignment decides the name without asking the part; if the name cannot be
      // stored, the label base answers.
      if (own.isResolved())
        return Values::storeAlignmentName(own.id(), attribute) ? 1 : PnDbFeatureLabel::getAttribute(attribute, context);
      // The label has an alignment of its own here, so the part's name would be misleading; the
      // method stops with 0 instead of falling back.
      if (own.isExternalAndUnavailable()) return 0;
      if (Values::askPart<PnDbGraphProfileNetworkPart>(imp->featureId(), attribute)) return 1;
      return PnDbFeatureLabel::getAttribute(attribute, context);
    }
    case Id::kEquationStation: {
      // Answered in every case: a station that cannot be converted stays as it came.
      if (own.isExternalAndUnavailable()) return 1;
      // With an own alignment A that resolves and a part that refers to B, the station goes
      // through A's equations; with no own alignment it goes through B's.
      const OxDbObjectId alignmentId =
          own.isResolved() ? own.id() : Values::partReferenceAlignment<PnDbGraphProfileNetworkPart>(imp->featureId());
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    default:
      return PnDbFeatureLabel::getAttribute(attribute, context);
  }
}

int PnDbPartProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  switch (attribute.id()) {
    case kViewAttribute:
      // The 1 returned next says that the id was dealt with here; the setter's own result is not
      // passed on.
      setViewReference(attribute.objectIdValue());
      return 1;
    case Id::kReferenceAlignmentXref:
      PnPlanLabelAlignment::set(*this, attribute.referenceValue());
      return 1;
    default:
      return PnDbFeatureLabel::setAttribute(attribute, context);
  }
}

std::unique_ptr<PnAttributeTypeInfo> PnDbPartProfileLabel::getAttributeTypeInfo(std::uint32_t id) const {
  if (assertReadEnabled() != Oxad::eOk) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  // describe takes ownership of the description, so its result is returned at once and base is not
  // used again. The view branch below edits the description in place instead.
  if (base && id == Id::kReferenceAlignmentXref)
    return Values::describe(std::move(base), id, 0, 0, {}, false, OxDbObjectId::kNull, database());
  if (!base || id != kViewAttribute) return base;
  // A label without a database gets an empty list of views to choose from.
  Values::describeView(*base, kViewDisplayName, PnDbProfileView::desc(),
                       database() != nullptr ? PnLandObjectLists::profileViews(database())
                                             : std::vector<PnLandObjectLists::Entry>());
  return base;
}

int PnDbPartProfileLabel::setProfileLabelStyleAttribute(const PnAttribute& attribute, void* context,
                                                        std::uint32_t styleContext) {
  if (attribute.id() == Id::kStyleByName) {
    setStyleId(Values::findStyle(database(), styleContext, attribute.text()));
    return 1;
  }
  // styleContext does two jobs: it is the collection searched for a style name above, and the
  // attribute id under which a style id arrives here.
  if (attribute.id() == styleContext) {
    setStyleId(attribute.objectIdValue());
    return 1;
  }
  // The qualified call avoids virtual dispatch, so a derived setAttribute that calls this helper
  // is not entered again.
  return PnDbPartProfileLabel::setAttribute(attribute, context);
}
