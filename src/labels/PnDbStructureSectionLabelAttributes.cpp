// PnDbStructureSectionLabelAttributes.cpp — the attribute bin of structure section labels, and the requests they
// hand on to the anchored structure.
#include <algorithm>

#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "structure/PnDbStructure.h"

namespace {

namespace Id = PnLabelId;
using Values = PnPlanLabelValues;
// Splits a structure section label's attributes between the label, its base and the anchored
// structure. The plain getAttribute answers station, offset, side and style and leaves other ids
// to the base. The request form hands ids outside those four to the structure found through
// anchoredStructure, and falls back to the plain form when that gives nothing.
// listDelegatedRequests uses the same lookup to offer the structure's ids as delegated requests.
constexpr std::uint32_t kStyle = Id::kStructureLabelStyle;
// What the section pipe network answers for the object an anchor names.
constexpr std::uint32_t kAnchoredPart = 0x0F05D130;

}  // namespace

// The kind is a function-local static, so the returned pointer stays valid after the call.
const PnDbPartSectionLabel::SectionLabelKind* PnDbStructureSectionLabel::sectionLabelKind() const {
  static const SectionLabelKind kind{kStyle, {Id::kStructureStation}, false, kClassIdResource};
  return &kind;
}

// Goes from index to anchor, then to the network the label has as its feature, then to the part; a
// failed step gives null.
OxDbObjectId PnDbStructureSectionLabel::anchoredStructure(std::uint32_t index) const {
  PnFeatureAnchorDefinition anchor;
  if (!getAnchorDefinition(static_cast<int>(index), anchor)) return OxDbObjectId::kNull;
  const EvReadScope<PnDbSectionPipeNetwork> network(getFeatureId());
  if (!network.isOpen()) return OxDbObjectId::kNull;
  PnAttribute part = PnAttribute::forKind(PnAttribute::eObjectId);
  part.setId(kAnchoredPart);
  if (!network->getAnchorAttribute(part, anchor)) return OxDbObjectId::kNull;
  return part.objectIdValue();
}

int PnDbStructureSectionLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case Id::kStructureStation:
    case Id::kStructureStationOffset: {
      // Measured along the label's alignment only: never handed to the structure's bin or the base.
      OxDbObjectId alignmentId;
      if (!stationAlignment(alignmentId) || alignmentId.isNull()) return 0;
      const EvReadScope<PnDbStructure> structure(imp->partReference().id());
      if (!structure.isOpen()) return 0;
      double station = 0.0, offset = 0.0;
      if (!structure->getStationOffset(station, offset, alignmentId)) return 0;
      // Only an attribute of kind real takes the number; for another kind the answer is still 1.
      if (attribute.kind() == PnAttribute::eReal)
        attribute.setRealValue(attribute.id() == Id::kStructureStation ? station : offset);
      return 1;
    }
    case Id::kStructureStationOffsetSide:
      return answerSide(attribute, Id::kStructureStationOffset, context) ? 1 : 0;
    case kStyle:
      Values::storeId(attribute, imp->styleId());
      return 1;
    default:
      return PnDbPartSectionLabel::getAttribute(attribute, context);
  }
}

int PnDbStructureSectionLabel::getAttribute(PnAttribute& attribute, const PnLandLabelRequest& request) const {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  const std::uint32_t id = attribute.id();
  // These are the four ids the switch above answers. An id added there must be added here too, or
  // an active delegated request would try the structure first.
  const bool own = id == Id::kStructureStation || id == Id::kStructureStationOffset ||
                   id == Id::kStructureStationOffsetSide || id == kStyle;
  if (!own && request.isActive(PnLandLabelRequest::kDelegated)) {
    const EvReadScope<PnDbStructure> structure(anchoredStructure(request.index));
    if (structure.isOpen()) {
      // The attribute id moves into index and the inner kind into kind: id 40 with inner kind 3 is
      // handed on as index 40, kind 3.
      PnLandLabelRequest handed;
      handed.index = id;
      handed.kind = static_cast<std::uint32_t>(request.innerKind);
      handed.active = 1;
      handed.subKind = 1;
      if (structure->getAttribute(attribute, &handed) != 0) return 1;
    }
  }
  // The nullptr selects the void* form, so this does not call itself.
  return getAttribute(attribute, nullptr);
}

Oxad::ErrorStatus PnDbStructureSectionLabel::listDelegatedRequests(void* context, std::vector<PnLandLabelRequest>& entries,
                                                                   const PnLandLabelRequest& request) const {
  if (assertReadEnabled() != Oxad::eOk) return Oxad::eNotOpenForRead;
  // Appends to entries without clearing them, each id as an index with the other six fields zero.
  const auto listByBase = [&] {
    std::vector<std::uint32_t> ids;
    listAttributeIds(ids);
    for (const std::uint32_t id : ids) entries.push_back({id, 0, 0, 0, 0, 0, 0});
    return Oxad::eOk;
  };
  if (!request.isActive(PnLandLabelRequest::kListing)) return listByBase();
  const EvReadScope<PnDbStructure> structure(anchoredStructure(request.index));
  if (!structure.isOpen()) return listByBase();
  // The structure lists what it answers; each entry becomes a request handed on to it.
  std::vector<std::uint32_t> ids;
  structure->listAttributeIds(ids);
  for (const std::uint32_t id : ids) {
    PnLandLabelRequest entry;
    // The anchor's index is repeated in each entry: index 2 with structure ids 10 and 11 gives two
    // entries of index 2, with inner kinds 10 and 11.
    entry.index = request.index;
    entry.innerKind = id;
    entry.kind = PnLandLabelRequest::kDelegated;
    entry.active = 1;
    entry.subKind = 1;
    entries.push_back(entry);
  }
  (void)context;
  return Oxad::eOk;
}
