// PnDbPartSectionLabelAttributes.cpp — the attribute bin of part section labels: their reference alignment, view,
// alignment name and stations.
#include <algorithm>
#include <map>
#include <optional>

#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandObjectLists.h"
#include "parts/PnComClassId.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

namespace {

using Values = PnPlanLabelValues;
namespace Id = PnLabelId;

// The section pipe network's ReferenceAlignment, asked of its bin; null without one.
OxDbObjectId networkAlignment(const OxDbObjectId& featureId) {
  return Values::partReferenceAlignment<PnDbSectionPipeNetwork>(featureId);
}

}  // namespace

// Picks the alignment that stations are measured along and tells whether it is known. An own
// reference that resolves and is not external gives its id; one that is set but unresolved or
// external gives false and leaves alignmentId untouched. Without an own reference the network's
// alignment is taken and the answer is true even when that id is null, so callers must still
// expect a null id.
bool PnDbPartSectionLabel::stationAlignment(OxDbObjectId& alignmentId) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return false;
  const PnvObjectReference own = Values::ownAlignment(*imp);
  if (!own.isNull()) {
    if (!own.isResolved() || own.isExternal()) return false;
    alignmentId = own.id();
    return true;
  }
  alignmentId = networkAlignment(imp->featureId());
  return true;
}

// Returns 1 when the attribute counts as answered and 0 when it does not. The label's own ids are
// settled in the switch; every other id goes to the network at the label's anchor first and to the
// label base last.
int PnDbPartSectionLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case Id::kReferenceAlignmentXref:
      // An attribute of a kind that cannot hold a reference comes back unchanged, yet still counts
      // as answered.
      if (PnAttribute::isReferenceKind(attribute.kind())) attribute.setReferenceValue(Values::ownAlignment(*imp));
      return 1;
    case kViewAttr:
      Values::storeId(attribute, imp->viewReference().id());
      return 1;
    case Id::kReferenceAlignmentName: {
      const PnvObjectReference own = Values::ownAlignment(*imp);
      if (own.isBroken() || own.isExternal()) return 0;
      // A label without a reference of its own shows the name of the network's alignment.
      const OxDbObjectId alignmentId = own.isNull() ? networkAlignment(imp->featureId()) : own.id();
      return Values::storeAlignmentName(alignmentId, attribute) ? 1 : 0;
    }
    case Id::kEquationStation: {
      const PnvObjectReference own = Values::ownAlignment(*imp);
      if (own.isBroken()) return 1;
      const OxDbObjectId alignmentId = own.isNull() ? networkAlignment(imp->featureId()) : own.id();
      // The attribute brings the station in and takes the result back; without an alignment it
      // keeps its value and the answer is still 1.
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    default:
      if (answerAtAnchor(*imp, attribute)) return 1;
      return PnDbFeatureLabel::getAttribute(attribute, context);
  }
}

bool PnDbPartSectionLabel::answerAtAnchor(const PnImpPartSectionLabel& imp, PnAttribute& attribute) const {
  // The label base's own values stay the base's.
  if ((attribute.id() & kLabelSchemaMask) == kLabelSchemaBlock) return false;
  // The call is qualified on purpose: an unqualified one would run this class's override and list
  // the section label's ids instead of the base's. An id found here yields false, so getAttribute
  // goes on to the base.
  std::vector<std::uint32_t> own;
  PnDbFeatureLabel::listAttributeIds(own);
  if (std::find(own.begin(), own.end(), attribute.id()) != own.end()) return false;
  // Only the first component's anchor is used. A label with no component, or none anchored there,
  // also falls back to the base.
  const PnFeatureLabelComponent* first = imp.component(0);
  if (first == nullptr || !first->hasAnchor) return false;
  const EvReadScope<PnDbSectionPipeNetwork> network(imp.featureId());
  return network.isOpen() && network->getAnchorAttribute(attribute, first->anchor);
}

int PnDbPartSectionLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // The style id differs per kind, so it comes from the kind; without a kind this step is skipped
  // and the reference alignment goes the base's way as well.
  if (const SectionLabelKind* kind = sectionLabelKind();
      kind != nullptr && PnPlanLabelAlignment::setOwnAttribute(*this, attribute, kind->styleAttribute))
    return 1;
  // A view that cannot be set ends in 0 here; the base is not tried for it.
  if (attribute.id() == kViewAttr) return setViewReference(attribute.objectIdValue(), true) ? 1 : 0;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

bool PnDbPartSectionLabel::acceptsAttribute(std::uint32_t id) const {
  if (id == Id::kReferenceAlignmentXref) return true;
  std::vector<std::uint32_t> base;
  PnDbFeatureLabel::listAttributeIds(base);
  // Ids of the base and the reference alignment are accepted even when the label has no kind; the
  // ones below need it.
  if (std::find(base.begin(), base.end(), id) != base.end()) return true;
  const SectionLabelKind* kind = sectionLabelKind();
  return kind != nullptr &&
         (id == kViewAttr || id == Id::kLabelledPart || id == kind->styleAttribute ||
          std::find(kind->stationIds.begin(), kind->stationIds.end(), id) != kind->stationIds.end());
}

Oxad::ErrorStatus PnDbPartSectionLabel::subGetClassID(WinGuid& classId) const {
  const SectionLabelKind* kind = sectionLabelKind();
  if (kind == nullptr) return Oxad::eNotApplicable;
  // One parse per class and process; a failed conversion is tried again.
  static std::map<int, std::optional<WinGuid>> cached;
  // This body serves every kind, so the cache is keyed by resource id; a single slot would hand
  // the first kind's class id to the others. The index operator adds an empty slot on first use.
  return pnResolveComClassId(kind->classIdResource, cached[kind->classIdResource], classId);
}

// Derives a side from the offset it belongs to, read through getAttribute so that the label's own
// rules for it apply. When the offset is not answered, the attribute stays untouched. The offset
// id must not itself be answered through this method, or the two would call each other without
// end.
bool PnDbPartSectionLabel::answerSide(PnAttribute& attribute, std::uint32_t offsetId, void* context) const {
  PnAttribute offset(offsetId);
  if (!getAttribute(offset, context)) return false;
  Values::storeSide(attribute, Values::realOf(offset), database());
  return true;
}

void PnDbPartSectionLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  const SectionLabelKind* kind = sectionLabelKind();
  if (imp == nullptr || kind == nullptr) return PnDbFeatureLabel::listAttributeIds(ids);
  // Ids are appended and the vector is not cleared. The base's list is not merged in, and the
  // kind's station ids are not added, although acceptsAttribute takes both.
  for (const std::uint32_t id : {Id::kLabelledPart, kViewAttr, kind->styleAttribute, Id::kDragged,
                                 Id::kFirstLabelOption, Id::kSecondLabelOption, Id::kReferenceAlignmentXref,
                                 Id::kDimensionAnchorOption, Id::kDimensionAnchorValue})
    ids.push_back(id);
  // Depends on the kind and on the label's own option, so two labels of one kind can list
  // different ids.
  if (kind->listsDimensionValue && imp->option(PnImpFeatureLabel::kShowsDimensionValue))
    ids.push_back(Id::kDimensionValue);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbPartSectionLabel::getAttributeTypeInfo(std::uint32_t id) const {
  if (impForRead<PnImpPartSectionLabel>() == nullptr) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  if (!base) return base;
  if (id == kViewAttr) {
    // The choice of section views comes from the label's drawing; a label outside a drawing gets
    // an empty list.
    Values::describeView(*base, kViewDisplayName, PnDbSectionView::desc(),
                         database() != nullptr ? PnLandObjectLists::sectionViews(database())
                                               : std::vector<PnLandObjectLists::Entry>());
    return base;
  }
  const SectionLabelKind* kind = sectionLabelKind();
  if (kind == nullptr) {
    if (id != Id::kReferenceAlignmentXref) return base;
    // Without a kind there is no style id, part name id or station list to pass, hence the zeros
    // and the empty list.
    return Values::describe(std::move(base), id, 0, 0, {}, false, OxDbObjectId::kNull, database());
  }
  const std::vector<std::uint32_t>& stations = kind->stationIds;
  OxDbObjectId alignmentId;
  // The alignment is looked up only for station ids: for another id the search reaches the end,
  // the right side is skipped, known is true and alignmentId stays null. This must run before
  // describe, which takes both results.
  const bool known = std::find(stations.begin(), stations.end(), id) == stations.end() || stationAlignment(alignmentId);
  return Values::describe(std::move(base), id, kind->styleAttribute, Id::kSectionLabelPartName, stations, known,
                          alignmentId, database());
}
