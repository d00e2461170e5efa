// PnDbPipeProfileLabelBase.cpp — registration of PnDbPipeProfileLabelBase.
#include "labels/PnDbPipeProfileLabelBase.h"

#include "ev/EvOpenScope.h"
#include "labels/PnImpPipeProfileLabelBase.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"

// Answers where a pipe's ends lie along the label's alignment, as stations, offsets and the side
// of each offset. Stations and offsets come from the pipe itself, opened through the labelled
// part. Sides are derived from the offsets by asking getAttribute again, so both follow the same
// choice of alignment. Ids outside this group go to PnDbPartProfileLabel.
PN_DEFINE_DB_CLASS_UNVERSIONED(PnDbPipeProfileLabelBase, PnDbPartProfileLabel, L"PN_PIPE_PROFILE_LABEL_BASE", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabelBase, PnDbPartProfileLabel)

PnImpObj* PnDbPipeProfileLabelBase::newImplementation() const { return new PnImpPipeProfileLabelBase; }

namespace {

namespace Id = PnLabelId;

// False means only "not a start id", so it tells start from end just for the six pipe ids the
// switch has already selected.
bool isStart(std::uint32_t id) {
  return id == Id::kPipeStartStation || id == Id::kPipeStartOffset || id == Id::kPipeStartOffsetSide;
}

}  // namespace

int PnDbPipeProfileLabelBase::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpPipeProfileLabelBase>();
  if (imp == nullptr) return 0;
  const std::uint32_t id = attribute.id();
  switch (id) {
    case Id::kPipeStartStation:
    case Id::kPipeEndStation:
    case Id::kPipeStartOffset:
    case Id::kPipeEndOffset: {
      OxDbObjectId alignmentId;
      // Without a usable alignment the answer is 0 at once; the base is not tried, unlike when the
      // pipe fails to answer below.
      if (!measuringAlignment(*imp, alignmentId)) return 0;
      double station = 0.0;
      double offset = 0.0;
      bool answered = false;
      // The pipe is open only for this statement, so it is closed again before the base is asked.
      if (const EvReadScope<PnDbPipe> pipe(labelledNetworkPart()); pipe.isOpen())
        answered = isStart(id) ? pipe->getStartStationOffset(station, offset, alignmentId)
                               : pipe->getEndStationOffset(station, offset, alignmentId);
      if (!answered) return PnDbPartProfileLabel::getAttribute(attribute, context);
      // One call yields both values and the id picks one: kPipeEndOffset takes the end branch,
      // then the offset. An attribute of another kind stays unchanged but still counts as
      // answered.
      if (attribute.kind() == PnAttribute::eReal)
        attribute.setRealValue(id == Id::kPipeStartStation || id == Id::kPipeEndStation ? station : offset);
      return 1;
    }
    case Id::kPipeStartOffsetSide:
    case Id::kPipeEndOffsetSide: {
      // The offset as this bin answers it, so that the label's own alignment counts.
      PnAttribute offset(isStart(id) ? Id::kPipeStartOffset : Id::kPipeEndOffset);
      // Made a real first, because the nested call stores the offset only in an attribute of kind
      // eReal.
      offset.setRealValue(0.0);
      // The nesting is one level deep: a side id asks for its offset id, which the first group of
      // cases handles.
      if (!getAttribute(offset, context)) return PnDbPartProfileLabel::getAttribute(attribute, context);
      PnPlanLabelValues::storeSide(attribute, PnPlanLabelValues::realOf(offset), database());
      return 1;
    }
    default:
      return PnDbPartProfileLabel::getAttribute(attribute, context);
  }
}

void PnDbPipeProfileLabelBase::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const auto* imp = impForRead<PnImpPipeProfileLabelBase>();
  if (imp == nullptr) return;
  ids.insert(ids.end(), {Id::kPipeLabelOption, Id::kDragged, Id::kFirstLabelOption, Id::kSecondLabelOption,
                         Id::kReferenceAlignmentXref, kDimensionAnchorOption, kDimensionAnchorValue});
  // Listed only while the option is on, so the list can differ between labels of the same class.
  if (imp->option(PnImpFeatureLabel::kShowsDimensionValue)) ids.push_back(Id::kDimensionValue);
}
