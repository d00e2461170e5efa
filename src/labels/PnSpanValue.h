// PnSpanValue.h — the run values of the spanning labels: one name per value, and what each reads and how.
#pragma once
#include <cstdint>

#include "ox/OxadErrorStatus.h"

// The run values by kind of result: each X(Name) is offered as getName on both spanning
// labels (the implementation's member and the database object's exported getter) and
// described by PnSpanValue::eName. The stations take an alignment first; the common
// reference alignment gives an id and is offered by the implementations only.
#define PN_SPAN_REAL_VALUES(X)                                                                                 \
  X(SpanStartOffset) X(SpanEndOffset) X(SpanStartCover) X(SpanEndCover) X(SpanStartDirection)                 \
  X(SpanEndDirection) X(SpanStartCrownElevation) X(SpanEndCrownElevation) X(SpanStartElevation)               \
  X(SpanEndElevation) X(SpanStartInvertElevation) X(SpanEndInvertElevation) X(SpanStartX) X(SpanEndX)          \
  X(SpanStartY) X(SpanEndY) X(CommonJunctionLossCoefficient) X(CommonFlowRate) X(CommonCenterPointEasting)     \
  X(CommonCenterPointNorthing) X(CommonInnerDiameterOrWidth) X(CommonOuterDiameterOrWidth) X(CommonChordLength) \
  X(CommonRadius) X(CommonBearing) X(CommonSlope) X(MinimumCover) X(MaximumCover) X(MinimumHGLDown)            \
  X(MaximumHGLUp) X(MinimumEGLDown) X(MaximumEGLUp) X(Total3DTrueLength) X(Total2DTrueLength) X(Total3DLength) \
  X(TotalPlanLength) X(DropAcrossSpan) X(SlopeAcrossSpan)
#define PN_SPAN_TEXT_VALUES(X)                                                                                 \
  X(SpanStartOffsetSide) X(SpanEndOffsetSide) X(SpanStartStructureName) X(SpanEndStructureName) X(CommonName)  \
  X(CommonSizeName) X(CommonReferenceSurfaceName) X(CommonReferenceAlignmentName) X(SpanStartPipeName)          \
  X(SpanEndPipeName)
#define PN_SPAN_STATION_VALUES(X) X(SpanStartStation) X(SpanEndStation)

enum class PnSpanValue : int {
#define PN_SPAN_ENUM(name) e##name,
  PN_SPAN_REAL_VALUES(PN_SPAN_ENUM) PN_SPAN_TEXT_VALUES(PN_SPAN_ENUM) PN_SPAN_STATION_VALUES(PN_SPAN_ENUM)
#undef PN_SPAN_ENUM
  eCommonReferenceAlignment,
  eCount
};

// How a run value is computed (the kinds of the run values), what it reads and which of
// the rules' variations apply to it.
struct PnSpanMember {
  enum class Rule { eRunEnd, eStation, eCommon, eCoverExtreme, eGradeExtreme, eTotal, eDrop, eSlope, eEndName };
  enum class Type { eReal, eText, eId };
  // Which delivery test a member makes: none; the offsets' (2 undelivered or of another
  // kind, 1000001 for a failed computed value); the offset sides' (2 undelivered, else the
  // conversion's status); the plan centre points' (0.0 and 2 for an undelivered value).
  enum class Delivery { eNone, eOffset, eOffsetSide, eCenterPoint };

  PnSpanValue value;
  Rule rule;
  Type type;
  // The attribute read: a run-end pair's start and end attributes; other rules read `start`.
  std::uint32_t start;
  std::uint32_t end;
  bool atRunStart;
  // Run-end members of the plan label that answer an empty run with a status of their own
  // (11); 0 for those whose end test answers it.
  int emptyPlanStatus;
  Delivery delivery;
  bool minimum;
  // One of the members that answer an empty run with 3 and leave the output as it was.
  bool emptyLeavesOutput;
};

// The member of a value (every value but eCount has one).
const PnSpanMember& pnSpanMember(PnSpanValue value);
// The value a spanning label offers under a label attribute id; false for an id that is
// none of the 51 run-value ids.
bool pnSpanValueOfLabelId(std::uint32_t labelId, PnSpanValue& value);
// The statuses of the run values besides the host's named ones: an end pipe (or, for the
// profile label, a view part) that cannot be read, and a computed value whose provider
// failed.
inline constexpr Oxad::ErrorStatus kPnSpanUnreadable = static_cast<Oxad::ErrorStatus>(11);
inline constexpr Oxad::ErrorStatus kPnSpanValueNotProduced = static_cast<Oxad::ErrorStatus>(1000001);
