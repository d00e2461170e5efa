// PnDbPipeSectionLabelAttributes.cpp — the attribute bin of pipe section labels.
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"

namespace {

namespace Id = PnLabelId;
using Values = PnPlanLabelValues;
// Answers a section label's questions about its pipe: the stations and offsets of both ends, their
// sides, and the label style. Each station or offset is measured afresh from the pipe along the
// label's alignment. When that measurement fails the answer is 0, with no fallback to the base,
// which sees only ids not handled here.
constexpr std::uint32_t kStyle = Id::kPipeSectionLabelStyle;

}  // namespace

const PnDbPartSectionLabel::SectionLabelKind* PnDbPipeSectionLabel::sectionLabelKind() const {
  // A function-local static, so the returned pointer stays valid after the call and all labels of
  // the class share one description.
  static const SectionLabelKind kind{kStyle, {Id::kPipeStartStation, Id::kPipeEndStation}, true, kClassIdResource};
  return &kind;
}

int PnDbPipeSectionLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case Id::kPipeStartStation:
    case Id::kPipeEndStation:
    case Id::kPipeStartOffset:
    case Id::kPipeEndOffset: {
      // Measured along the label's alignment only: never handed to the pipe's bin or the base.
      OxDbObjectId alignmentId;
      // Success alone is not enough: a null alignment id is refused too, so the pipe is never
      // asked to measure without an alignment.
      if (!stationAlignment(alignmentId) || alignmentId.isNull()) return 0;
      const EvReadScope<PnDbPipe> pipe(imp->partReference().id());
      if (!pipe.isOpen()) return 0;
      double station = 0.0, offset = 0.0;
      const bool start = attribute.id() == Id::kPipeStartStation || attribute.id() == Id::kPipeStartOffset;
      // Either call fills both values. For kPipeEndOffset, start is false and isStation is false,
      // so the end is measured and its offset returned.
      if (!(start ? pipe->getStartStationOffset(station, offset, alignmentId)
                  : pipe->getEndStationOffset(station, offset, alignmentId)))
        return 0;
      const bool isStation = attribute.id() == Id::kPipeStartStation || attribute.id() == Id::kPipeEndStation;
      if (attribute.kind() == PnAttribute::eReal) attribute.setRealValue(isStation ? station : offset);
      return 1;
    }
    case Id::kPipeStartOffsetSide:
      // The side is asked for through the matching offset id; a failure gives 0 here as well, not
      // the base's answer.
      return answerSide(attribute, Id::kPipeStartOffset, context) ? 1 : 0;
    case Id::kPipeEndOffsetSide:
      return answerSide(attribute, Id::kPipeEndOffset, context) ? 1 : 0;
    case kStyle:
      Values::storeId(attribute, imp->styleId());
      return 1;
    default:
      return PnDbPartSectionLabel::getAttribute(attribute, context);
  }
}
