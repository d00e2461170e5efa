// PnDbPipeLabelAttributes.cpp — the attribute bin of pipe plan labels.
#include <algorithm>

#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnImpPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"

namespace {

using Values = PnPlanLabelValues;
namespace Id = PnLabelId;

// How a pipe label measures stations: along its own alignment, along the pipe's (it has
// none), or not at all (its own one leads through a block reference, or is set but does
// not resolve).
struct Alignment {
  enum Rule { kOwn, kPipe, kRefused } rule = kPipe;
  // Set only with kOwn and null under the other rules, so the rule has to be checked before the id
  // is used.
  OxDbObjectId id;
};

Alignment alignmentOf(const PnImpFeatureLabel& label) {
  const PnvObjectReference reference = Values::ownAlignment(label);
  if (!reference.isNull() && reference.isResolved()) {
    OxGeMatrix3d xform;
    // Only the yes or no of this call matters; the matrix itself is not used.
    if (reference.getBlockTransform(xform)) return {Alignment::kRefused, {}};
    return {Alignment::kOwn, reference.id()};
  }
  // A reference that is set but does not resolve must not fall through to kPipe, or the label
  // would show stations along the pipe's alignment as if they were along its own.
  if (!reference.isNull()) return {Alignment::kRefused, {}};
  return {Alignment::kPipe, {}};
}

// Callers take false to mean the pipe's end, so this is meaningful only for the start and end
// station, offset and side ids.
bool isStart(std::uint32_t id) {
  return id == Id::kPipeStartStation || id == Id::kPipeStartOffset || id == Id::kPipeStartOffsetSide;
}

const std::vector<std::uint32_t>& stationIds() {
  static const std::vector<std::uint32_t> ids{Id::kPipeStartStation, Id::kPipeEndStation};
  return ids;
}

}  // namespace

// Returns 1 when the attribute counts as answered. The measuring rule is settled once before the
// switch, and what the label and its pipe cannot answer mostly falls back to the label base.
int PnDbPipeLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPipeLabel>();
  if (imp == nullptr) return 0;
  const std::uint32_t id = attribute.id();
  const Alignment alignment = alignmentOf(*imp);
  switch (id) {
    case Id::kPipeStartStation:
    case Id::kPipeEndStation:
    case Id::kPipeStartOffset:
    case Id::kPipeEndOffset: {
      // A refused alignment ends here with 0: neither the pipe nor the base is asked, as their
      // values would belong to another alignment.
      if (alignment.rule == Alignment::kRefused) return 0;
      if (alignment.rule == Alignment::kPipe) {
        if (Values::askPart<PnDbPipe>(imp->featureId(), attribute)) return 1;
        return PnDbFeatureLabel::getAttribute(attribute, context);
      }
      double station = 0.0;
      double offset = 0.0;
      bool answered = false;
      if (PnDbPipe* pipe = nullptr; PnDbPipe::openPipe(pipe, imp->featureId(), OxDb::kForRead) == Oxad::eOk) {
        // One call yields both station and offset, and the id picks which is kept. For
        // kPipeEndOffset, isStart is false, the end is measured, and the offset is stored below.
        answered = isStart(id) ? pipe->getStartStationOffset(station, offset, alignment.id)
                               : pipe->getEndStationOffset(station, offset, alignment.id);
        pipe->close();
      }
      if (!answered) return PnDbFeatureLabel::getAttribute(attribute, context);
      // An attribute that is not a real keeps its value but still counts as answered.
      if (attribute.kind() == PnAttribute::eReal)
        attribute.setRealValue(id == Id::kPipeStartStation || id == Id::kPipeEndStation ? station : offset);
      return 1;
    }
    case Id::kPipeStartOffsetSide:
    case Id::kPipeEndOffsetSide: {
      // The offset as this bin answers it, so that the label's own alignment counts.
      PnAttribute offset(isStart(id) ? Id::kPipeStartOffset : Id::kPipeEndOffset);
      // With a refused alignment the offset gives 0, so the side, unlike the offset itself, is
      // still asked of the base.
      if (!getAttribute(offset, context)) return PnDbFeatureLabel::getAttribute(attribute, context);
      Values::storeSide(attribute, Values::realOf(offset), database());
      return 1;
    }
    case Id::kReferenceAlignmentName:
      if (alignment.rule == Alignment::kRefused) return 0;
      // When the own alignment's name cannot be stored, the base is asked and not the pipe, whose
      // alignment is a different one.
      if (alignment.rule == Alignment::kOwn)
        return Values::storeAlignmentName(alignment.id, attribute) ? 1 : PnDbFeatureLabel::getAttribute(attribute, context);
      if (Values::askPart<PnDbPipe>(imp->featureId(), attribute)) return 1;
      return PnDbFeatureLabel::getAttribute(attribute, context);
    case Id::kReferenceAlignmentXref:
      if (PnAttribute::isReferenceKind(attribute.kind())) attribute.setReferenceValue(Values::ownAlignment(*imp));
      return 1;
    case Id::kEquationStation: {
      // Answered in every case: a station that cannot be converted stays as it came.
      if (alignment.rule == Alignment::kRefused) return 1;
      // The label's own alignment wins; otherwise the pipe is asked for its reference alignment,
      // which may be null.
      const OxDbObjectId alignmentId =
          alignment.rule == Alignment::kOwn ? alignment.id : Values::partReferenceAlignment<PnDbPipe>(imp->featureId());
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    case Id::kPipeLabelStyle:
      Values::storeId(attribute, imp->styleId());
      return 1;
    default:
      return PnDbFeatureLabel::getAttribute(attribute, context);
  }
}

int PnDbPipeLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // The label's own attributes are tried first; one that is not taken there goes to the base.
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kPipeLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbPipeLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const auto* imp = impForRead<PnImpPipeLabel>();
  if (imp == nullptr) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  if (!base) return base;
  bool known = true;
  OxDbObjectId stationAlignment;
  // The alignment is resolved only for the two station ids. For other ids known stays true and the
  // alignment null, so describe is not told of a missing alignment that has no bearing on them.
  if (std::find(stationIds().begin(), stationIds().end(), id) != stationIds().end())
    stationAlignment = Values::stationAlignment<PnDbPipe>(*imp, imp->featureId(), known);
  return Values::describe(std::move(base), id, Id::kPipeLabelStyle, Id::kPipeLabelPartName, stationIds(), known,
                          stationAlignment, database());
}

void PnDbPipeLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  // Without read access nothing is appended, and the base's list is not used instead.
  if (const auto* imp = impForRead<PnImpPipeLabel>()) Values::listOwnIds(*imp, Id::kPipeLabelStyle, true, ids);
}

bool PnDbPipeLabel::acceptsAttribute(std::uint32_t id) const {
  std::vector<std::uint32_t> base;
  // Qualified so that the base's ids are listed; the plain call would run the override above and
  // give this label's own list.
  PnDbFeatureLabel::listAttributeIds(base);
  if (std::find(base.begin(), base.end(), id) != base.end()) return true;
  return Values::acceptsOwnId(id, Id::kPipeLabelStyle, stationIds());
}
