// PnDbStructureLabelAttributes.cpp — the attribute bin of structure plan labels.
#include <algorithm>

#include "labels/PnDbStructureLabel.h"
#include "labels/PnImpStructureLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "structure/PnDbStructure.h"

namespace {

using Values = PnPlanLabelValues;
namespace Id = PnLabelId;

// How a structure label measures stations: along its own alignment when it is usable;
// not at all when its own one cannot be evaluated in this drawing (it leads through a
// block reference of an external drawing, there or not); along the structure's when it has
// none or its own one is broken.
struct Alignment {
  // The default matters: an empty Alignment, as alignmentOf returns for a missing or broken
  // reference, means measuring along the structure's own alignment.
  enum Rule { kOwn, kStructure, kRefused } rule = kStructure;
  OxDbObjectId id;
};

// The order of the tests sets the rule. External is checked before resolved, so an external
// reference is refused even if it resolves. What is neither null, external nor resolved is broken
// and falls back to the structure's alignment.
Alignment alignmentOf(const PnImpFeatureLabel& label) {
  const PnvObjectReference reference = Values::ownAlignment(label);
  if (reference.isNull()) return {};
  if (reference.isExternal()) return {Alignment::kRefused, {}};
  if (reference.isResolved()) return {Alignment::kOwn, reference.id()};
  return {};
}

const std::vector<std::uint32_t>& stationIds() {
  // A function static, so the returned reference stays valid and the list is built once.
  static const std::vector<std::uint32_t> ids{Id::kStructureStation};
  return ids;
}

}  // namespace

// Returns 1 when the request is settled here and 0 when it is not; several cases pass to the label
// base when their own source has no answer.
int PnDbStructureLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpStructureLabel>();
  if (imp == nullptr) return 0;
  const Alignment alignment = alignmentOf(*imp);
  switch (attribute.id()) {
    case Id::kReferenceAlignmentName:
      // A refused alignment ends with 0 at once, so no name from the structure or the base can
      // stand in for it.
      if (alignment.rule == Alignment::kRefused) return 0;
      if (alignment.rule == Alignment::kOwn ? Values::storeAlignmentName(alignment.id, attribute)
                                            : Values::askPart<PnDbStructure>(imp->featureId(), attribute))
        return 1;
      return PnDbFeatureLabel::getAttribute(attribute, context);
    case Id::kEquationStation: {
      // Unlike the station cases this one reports 1 when refused, and also when no alignment is
      // found below; the attribute then keeps the value it came with.
      if (alignment.rule == Alignment::kRefused) return 1;
      const OxDbObjectId alignmentId =
          alignment.rule == Alignment::kOwn ? alignment.id : Values::partReferenceAlignment<PnDbStructure>(imp->featureId());
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    case Id::kStructureStation:
    case Id::kStructureStationOffset: {
      if (alignment.rule == Alignment::kRefused) return 0;
      double station = 0.0;
      double offset = 0.0;
      bool answered = false;
      if (PnDbStructure* structure = nullptr;
          PnDbStructure::open(structure, imp->featureId(), OxDb::kForRead) == Oxad::eOk) {
        // A null id: the structure measures along its own reference alignment.
        OxDbObjectId alignmentId = alignment.rule == Alignment::kOwn ? alignment.id : OxDbObjectId::kNull;
        // Both values come from one call, so station and offset share this case. With a station of
        // 120.0 and an offset of -3.5, a request for the offset stores -3.5.
        answered = structure->getStationOffset(station, offset, alignmentId);
        structure->close();
      }
      if (!answered) return PnDbFeatureLabel::getAttribute(attribute, context);
      // An attribute of another kind is left unchanged but still reported as answered.
      if (attribute.kind() == PnAttribute::eReal)
        attribute.setRealValue(attribute.id() == Id::kStructureStation ? station : offset);
      return 1;
    }
    case Id::kStructureStationOffsetSide: {
      // The side is derived from the offset by calling this method again with the offset's id,
      // which lands in the case above, so the nesting is one level deep. Under a refused alignment
      // that call gives 0 and the label base is asked for the side.
      PnAttribute offset(Id::kStructureStationOffset);
      if (!getAttribute(offset, context)) return PnDbFeatureLabel::getAttribute(attribute, context);
      Values::storeSide(attribute, Values::realOf(offset), database());
      return 1;
    }
    case Id::kStructureLabelStyle:
      Values::storeId(attribute, imp->styleId());
      return 1;
    case Id::kReferenceAlignmentXref:
      // Gives the stored reference as it stands, even when it is external or broken and so not
      // used for measuring.
      if (PnAttribute::isReferenceKind(attribute.kind())) attribute.setReferenceValue(Values::ownAlignment(*imp));
      return 1;
    default:
      return PnDbFeatureLabel::getAttribute(attribute, context);
  }
}

int PnDbStructureLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // The base is reached only for attributes the shared helper does not take as its own.
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kStructureLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbStructureLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const auto* imp = impForRead<PnImpStructureLabel>();
  if (imp == nullptr) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  // An id the base cannot describe stays undescribed; the helper below is given only a real
  // description to adapt.
  if (!base) return base;
  // Only the station lookup can change this flag. For other ids the helper gets true and a null
  // alignment.
  bool known = true;
  OxDbObjectId stationAlignment;
  if (id == Id::kStructureStation)
    stationAlignment = Values::stationAlignment<PnDbStructure>(*imp, imp->featureId(), known);
  return Values::describe(std::move(base), id, Id::kStructureLabelStyle, Id::kStructureLabelPartName, stationIds(),
                          known, stationAlignment, database());
}

void PnDbStructureLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (const auto* imp = impForRead<PnImpStructureLabel>())
    Values::listOwnIds(*imp, Id::kStructureLabelStyle, false, ids);
}

bool PnDbStructureLabel::acceptsAttribute(std::uint32_t id) const {
  std::vector<std::uint32_t> base;
  // The qualified call skips this class's override, so the list holds just the base's ids; the
  // label's own ids are tested separately below.
  PnDbFeatureLabel::listAttributeIds(base);
  if (std::find(base.begin(), base.end(), id) != base.end()) return true;
  return Values::acceptsOwnId(id, Id::kStructureLabelStyle, stationIds());
}
