// PnDbPartSectionLabelAttributes.cpp — the attribute bin of part section labels: their reference alignment, view,
// alignment name and stations.
#include <algorithm>

#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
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

int PnDbPartSectionLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case Id::kReferenceAlignmentXref:
      if (PnAttribute::isReferenceKind(attribute.kind())) attribute.setReferenceValue(Values::ownAlignment(*imp));
      return 1;
    case kViewAttr:
      Values::storeId(attribute, imp->viewReference().id());
      return 1;
    case Id::kReferenceAlignmentName: {
      const PnvObjectReference own = Values::ownAlignment(*imp);
      if (own.isBroken() || own.isExternal()) return 0;
      const OxDbObjectId alignmentId = own.isNull() ? networkAlignment(imp->featureId()) : own.id();
      return Values::storeAlignmentName(alignmentId, attribute) ? 1 : 0;
    }
    case Id::kEquationStation: {
      const PnvObjectReference own = Values::ownAlignment(*imp);
      if (own.isBroken()) return 1;
      const OxDbObjectId alignmentId = own.isNull() ? networkAlignment(imp->featureId()) : own.id();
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
  std::vector<std::uint32_t> own;
  PnDbFeatureLabel::listAttributeIds(own);
  if (std::find(own.begin(), own.end(), attribute.id()) != own.end()) return false;
  const PnFeatureLabelComponent* first = imp.component(0);
  if (first == nullptr || !first->hasAnchor) return false;
  const EvReadScope<PnDbSectionPipeNetwork> network(imp.featureId());
  return network.isOpen() && network->getAnchorAttribute(attribute, first->anchor);
}

int PnDbPartSectionLabel::setAttribute(const PnAttribute& attribute, void* context) {
  if (attribute.id() == kViewAttr) return setViewReference(attribute.objectIdValue(), true) ? 1 : 0;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

bool PnDbPartSectionLabel::acceptsAttribute(std::uint32_t id) const {
  if (id == Id::kReferenceAlignmentXref) return true;
  std::vector<std::uint32_t> base;
  PnDbFeatureLabel::listAttributeIds(base);
  return std::find(base.begin(), base.end(), id) != base.end();
}

bool PnDbPartSectionLabel::answerSide(PnAttribute& attribute, std::uint32_t offsetId, void* context) const {
  PnAttribute offset(offsetId);
  if (!getAttribute(offset, context)) return false;
  Values::storeSide(attribute, Values::realOf(offset), database());
  return true;
}

void PnDbPartSectionLabel::listSectionLabelIds(std::uint32_t styleContext, bool withDimension,
                                               std::vector<std::uint32_t>& ids) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return;
  for (const std::uint32_t id : {Id::kLabelledPart, kViewAttr, styleContext, Id::kDragged, Id::kFirstLabelOption,
                                 Id::kSecondLabelOption, Id::kReferenceAlignmentXref, Id::kDimensionAnchorOption,
                                 Id::kDimensionAnchorValue})
    ids.push_back(id);
  if (withDimension && imp->option(PnImpFeatureLabel::kShowsDimensionValue)) ids.push_back(Id::kDimensionValue);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbPartSectionLabel::describeSectionLabelAttribute(
    std::uint32_t id, std::uint32_t styleContext, const std::vector<std::uint32_t>& stationIds) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  if (!base) return base;
  OxDbObjectId alignmentId;
  const bool known = std::find(stationIds.begin(), stationIds.end(), id) == stationIds.end() || stationAlignment(alignmentId);
  return Values::describe(std::move(base), id, styleContext, Id::kSectionLabelPartName, stationIds, known, alignmentId,
                          database());
}
