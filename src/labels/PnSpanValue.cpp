// PnSpanValue.cpp — the table of run values: the pipe attributes each reads, its rule and its label ids.
#include "labels/PnSpanValue.h"

#include <array>
#include <unordered_map>

#include "pipe/PnPipeAttributeIds.h"

namespace {

namespace A = PnPipeAttributeId;
using M = PnSpanMember;
using V = PnSpanValue;
using R = M::Rule;
using T = M::Type;
using D = M::Delivery;

// Holds one table row for each run value described here, saying which pipe attributes it reads, by
// which rule, and how it answers special cases. Small helpers build the rows at compile time, and
// each row is stored at the index of its value, so pnSpanMember is a plain array access. labelIds
// derives its map from the same rows on first use, and pnSpanValueOfLabelId searches that map to
// turn a label's attribute id into a value. A changed row therefore affects both the calculation
// and the lookup.
constexpr std::uint32_t kFrameworkName = 0x04001005;

// Run-end pairs, read at the run start and at the run end.
constexpr M runStart(V v, T t, std::uint32_t s, std::uint32_t e, int empty, D d = D::eNone) {
  // s and e belong to the pipe's own start and end, not the run's. Both are stored because only
  // the end test on the actual run tells which one lies at the outer end.
  return {v, R::eRunEnd, t, s, e, true, empty, d, false, false};
}
// Takes the attributes in the same order as runStart, pipe start first; only the atRunStart flag
// differs.
constexpr M runEnd(V v, T t, std::uint32_t s, std::uint32_t e, int empty, D d = D::eNone) {
  return {v, R::eRunEnd, t, s, e, false, empty, d, false, false};
}
constexpr M common(V v, T t, std::uint32_t a, bool emptyLeaves = false, D d = D::eNone) {
  // The single attribute goes into the start slot, which is the one the common rule reads; the end
  // slot stays 0.
  return {v, R::eCommon, t, a, 0, false, 0, d, false, emptyLeaves};
}
// For rules that read at most one attribute. minimum matters to the extremes, and atStart to the
// end names.
constexpr M of(V v, R r, std::uint32_t a, bool minimum = false, bool emptyLeaves = false, bool atStart = false,
               T t = T::eReal) {
  return {v, r, t, a, 0, atStart, 0, D::eNone, minimum, emptyLeaves};
}

// The status for an empty plan run. Run-end rows that carry 0 instead leave the answer to the end
// test.
constexpr int kEmpty = 11;

constexpr std::array<M, static_cast<std::size_t>(V::eCount)> kMembers = [] {
  // Every row starts value-initialised, so a new enumerator without a set call below still
  // compiles and gets a blank row.
  std::array<M, static_cast<std::size_t>(V::eCount)> m{};
  // The index comes from the row's own value, so the order of the calls is free; a second row for
  // the same value would replace the first.
  const auto set = [&m](const M& member) { m[static_cast<std::size_t>(member.value)] = member; };
  set(runStart(V::eSpanStartOffsetSide, T::eText, A::kPipeStartOffsetSide, A::kPipeEndOffsetSide, kEmpty, D::eOffsetSide));
  set(runEnd(V::eSpanEndOffsetSide, T::eText, A::kPipeStartOffsetSide, A::kPipeEndOffsetSide, kEmpty, D::eOffsetSide));
  set(runStart(V::eSpanStartOffset, T::eReal, A::kPipeStartOffset, A::kPipeEndOffset, kEmpty, D::eOffset));
  set(runEnd(V::eSpanEndOffset, T::eReal, A::kPipeStartOffset, A::kPipeEndOffset, kEmpty, D::eOffset));
  set({V::eSpanStartStation, R::eStation, T::eReal, 0, 0, true, kEmpty, D::eNone, false, false});
  set({V::eSpanEndStation, R::eStation, T::eReal, 0, 0, false, kEmpty, D::eNone, false, false});
  set(runStart(V::eSpanStartCover, T::eReal, A::kPipeStartCover, A::kPipeEndCover, 0));
  set(runEnd(V::eSpanEndCover, T::eReal, A::kPipeStartCover, A::kPipeEndCover, 0));
  set(runStart(V::eSpanStartDirection, T::eReal, A::kPipeStartDir, A::kPipeEndDir, 0));
  set(runEnd(V::eSpanEndDirection, T::eReal, A::kPipeStartDir, A::kPipeEndDir, 0));
  set(runStart(V::eSpanStartCrownElevation, T::eReal, A::kStartCrownElevation, A::kEndCrownElevation, kEmpty));
  set(runEnd(V::eSpanEndCrownElevation, T::eReal, A::kStartCrownElevation, A::kEndCrownElevation, kEmpty));
  set(runStart(V::eSpanStartElevation, T::eReal, A::kPipeStartElevation, A::kPipeEndElevation, kEmpty));
  set(runEnd(V::eSpanEndElevation, T::eReal, A::kPipeStartElevation, A::kPipeEndElevation, kEmpty));
  set(runStart(V::eSpanStartInvertElevation, T::eReal, A::kStartInvertElevation, A::kEndInvertElevation, kEmpty));
  set(runEnd(V::eSpanEndInvertElevation, T::eReal, A::kStartInvertElevation, A::kEndInvertElevation, kEmpty));
  set(runStart(V::eSpanStartX, T::eReal, A::kPipeStartX, A::kPipeEndX, kEmpty));
  set(runEnd(V::eSpanEndX, T::eReal, A::kPipeStartX, A::kPipeEndX, kEmpty));
  set(runStart(V::eSpanStartY, T::eReal, A::kPipeStartY, A::kPipeEndY, kEmpty));
  set(runEnd(V::eSpanEndY, T::eReal, A::kPipeStartY, A::kPipeEndY, kEmpty));
  set(runStart(V::eSpanStartStructureName, T::eText, A::kPipeStartStructureName, A::kPipeEndStructureName, 0));
  set(runEnd(V::eSpanEndStructureName, T::eText, A::kPipeStartStructureName, A::kPipeEndStructureName, kEmpty));

  set(common(V::eCommonName, T::eText, kFrameworkName));
  set(common(V::eCommonSizeName, T::eText, A::kNetworkPartSizeName));
  set(common(V::eCommonReferenceSurfaceName, T::eText, A::kReferenceSurfaceName, true));
  set(common(V::eCommonReferenceAlignmentName, T::eText, A::kReferenceAlignmentName, true));
  set(common(V::eCommonJunctionLossCoefficient, T::eReal, A::kPipeJunctionLossCoefficient));
  set(common(V::eCommonFlowRate, T::eReal, A::kPipeFlowRate));
  set(common(V::eCommonCenterPointEasting, T::eReal, A::kCenterPointEasting, false, D::eCenterPoint));
  set(common(V::eCommonCenterPointNorthing, T::eReal, A::kCenterPointNorthing, false, D::eCenterPoint));
  set(common(V::eCommonInnerDiameterOrWidth, T::eReal, A::kPipeInnerDiameterOrWidth, true));
  set(common(V::eCommonOuterDiameterOrWidth, T::eReal, A::kPipeOuterDiameterOrWidth));
  set(common(V::eCommonChordLength, T::eReal, A::kPipeChordLength));
  set(common(V::eCommonRadius, T::eReal, A::kPipeRadius, true));
  set(common(V::eCommonBearing, T::eReal, A::kPipeBearing, true));
  set(common(V::eCommonSlope, T::eReal, A::kPipeSlope));
  set(common(V::eCommonReferenceAlignment, T::eId, A::kReferenceAlignment));

  set(of(V::eMinimumCover, R::eCoverExtreme, A::kPipeMinimumCover, true, true));
  set(of(V::eMaximumCover, R::eCoverExtreme, A::kPipeMaximumCover, false, true));
  set(of(V::eMinimumHGLDown, R::eGradeExtreme, A::kPipeHGLDown, true));
  set(of(V::eMaximumHGLUp, R::eGradeExtreme, A::kPipeHGLUp, false));
  set(of(V::eMinimumEGLDown, R::eGradeExtreme, A::kPipeEGLDown, true));
  set(of(V::eMaximumEGLUp, R::eGradeExtreme, A::kPipeEGLUp, false));

  set(of(V::eTotal3DTrueLength, R::eTotal, A::kPipe3DTrueLength));
  set(of(V::eTotal2DTrueLength, R::eTotal, A::kPipe2DTrueLength));
  set(of(V::eTotal3DLength, R::eTotal, A::kPipe3DLength));
  set(of(V::eTotalPlanLength, R::eTotal, A::kPipePlanLength));

  set(of(V::eDropAcrossSpan, R::eDrop, 0));
  set(of(V::eSlopeAcrossSpan, R::eSlope, 0, false, true));
  set(of(V::eSpanStartPipeName, R::eEndName, A::kPipeName, false, false, true, T::eText));
  set(of(V::eSpanEndPipeName, R::eEndName, A::kPipeName, false, false, false, T::eText));
  return m;
}();

// The label attribute ids: the run-start or common id of each value, and the second id of
// the 3D length total.
const std::unordered_map<std::uint32_t, V>& labelIds() {
  // Built once, at the first call, and shared by later ones; the language makes this
  // initialisation safe across threads.
  static const std::unordered_map<std::uint32_t, V> ids = [] {
    std::unordered_map<std::uint32_t, V> map;
    for (const M& member : kMembers) {
      switch (member.rule) {
        case R::eRunEnd:
          // The key is the pipe attribute named for that end, whichever one is read later. The id
          // kPipeStartCover thus means the cover at the run's start, even when the first pipe lies
          // reversed and its kPipeEndCover is read.
          map.emplace(member.atRunStart ? member.start : member.end, member.value);
          break;
        case R::eStation:
          // Station rows store no attributes, since the pipe computes the station itself, so their
          // keys are named here.
          map.emplace(member.atRunStart ? A::kPipeStartStation : A::kPipeEndStation, member.value);
          break;
        case R::eCommon:
          // Left out because this value is an id, which neither real nor text can return.
          if (member.value != V::eCommonReferenceAlignment) map.emplace(member.start, member.value);
          break;
        case R::eDrop:
          // Drop and slope rows hold 0 as their attribute. Without keys of their own they would
          // collide on 0, and emplace would keep only the first.
          map.emplace(A::kPipeDropAcrossSpan, member.value);
          break;
        case R::eSlope:
          map.emplace(A::kPipeSlopeAcrossSpan, member.value);
          break;
        case R::eEndName:
          // Both name rows read kPipeName, so they need separate ids to be told apart.
          map.emplace(member.atRunStart ? A::kSpanStartPipeName : A::kSpanEndPipeName, member.value);
          break;
        default:
          // Extremes and totals are looked up by the same attribute they read from each pipe.
          map.emplace(member.start, member.value);
      }
    }
    // Gives the total a second key beside its kPipe3DLength. emplace does not overwrite, so a row
    // that already used this id would keep it.
    map.emplace(A::kPipeEntityLength, V::eTotal3DLength);
    return map;
  }();
  return ids;
}

}  // namespace

// The index is not checked, so the value must be a real enumerator below eCount.
const PnSpanMember& pnSpanMember(PnSpanValue value) { return kMembers[static_cast<std::size_t>(value)]; }

bool pnSpanValueOfLabelId(std::uint32_t labelId, PnSpanValue& value) {
  const auto found = labelIds().find(labelId);
  // An unknown id leaves the caller's value unchanged.
  if (found == labelIds().end()) return false;
  value = found->second;
  return true;
}
