// PnSpanLabelBin.cpp — the spanning labels' attribute bin: run values, own alignment, style and agreement.
#include "labels/PnSpanLabelBin.h"

#include <algorithm>
#include <array>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnSpanRunSource.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnImpFeatureLabel.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"

namespace {

using Values = PnPlanLabelValues;
namespace Id = PnLabelId;
namespace A = PnPipeAttributeId;

// Ids whose value a label asks the pipes to agree on before its base answers them.
constexpr std::uint32_t kAgreementFlag = 0x200000;
// What a spanning label shows for a run without a reference surface or alignment name.
constexpr int kNoNameText = 2082;

// The real run values shown whatever their status (the 0.0 they start with after a failure).
constexpr std::array<std::uint32_t, 20> kAlwaysShown = {
    A::kPipeEntityLength,  A::kPipeStartX,          A::kPipeStartY,          A::kPipeEndX,
    A::kPipeEndY,          A::kPipePlanLength,      A::kPipeStartElevation,  A::kPipeEndElevation,
    A::kPipeMinimumCover,  A::kPipeMaximumCover,    A::kStartCrownElevation, A::kStartInvertElevation,
    A::kEndCrownElevation, A::kEndInvertElevation,  A::kPipe3DLength,        A::kPipe2DTrueLength,
    A::kPipe3DTrueLength,  A::kPipeSlopeAcrossSpan, A::kPipeStartCover,      A::kPipeEndCover};

// A linear search through the twenty ids. It is consulted only after a real run value has failed,
// so adding an id to the table changes a refusal into an answer.
bool alwaysShown(std::uint32_t id) { return std::find(kAlwaysShown.begin(), kAlwaysShown.end(), id) != kAlwaysShown.end(); }

// The holder kinds that take the pipe count.
bool takesCount(std::uint32_t kind) {
  // Real and text kinds are not among these. The pipe count is then not stored, although
  // getAttribute still reports the id as answered.
  return kind == PnAttribute::eInteger || kind == PnAttribute::eBoolean || kind == PnAttribute::eIntegerCode ||
         kind == PnAttribute::eEnumeration || PnAttribute::isObjectIdKind(kind);
}

// The label's own alignment as the bin reads it: whether entry 0 could be read, and the
// reference (null when it could not).
struct OwnAlignment {
  // Stays false when entry 0 cannot be read; the reference is then the default one, so both tests
  // below must cope with that state.
  bool read = false;
  PnvObjectReference reference;
  PnSpanLabelBin::Alignment rule = PnSpanLabelBin::Alignment::kPlan;
  // Set but not usable: the values along it are refused.
  bool unusable() const {
    // The profile rule looks only at references into other drawings: one that is broken within its
    // own drawing is not refused here and goes on to the later steps.
    if (rule == PnSpanLabelBin::Alignment::kProfile) return reference.isExternalAndUnavailable();
    return read && reference.isBroken();
  }
  // A non-null id says only that an object is named, not that it opens as an alignment; the name
  // case in getAttribute tests that separately.
  bool namesObject() const { return read && !reference.id().isNull(); }
};

// Keeps the result of the read, which PnPlanLabelValues::ownAlignment drops, because the plan rule
// needs it to tell an unread entry from a broken reference.
OwnAlignment ownAlignmentOf(const PnImpFeatureLabel& imp, PnSpanLabelBin::Alignment rule) {
  OwnAlignment own;
  own.rule = rule;
  own.read = PnLabelReferenceAlignment::getReferenceAlignmentAttribute(imp, 0, own.reference);
  return own;
}

// The old contents are released before the new text goes in, and only once the kind is known to
// take text, so a value of another kind keeps what it holds.
void storeText(PnAttribute& attribute, const std::wstring& text) {
  if (!PnAttribute::isTextKind(attribute.kind())) return;
  attribute.freeContents();
  attribute.setText(text);
}

std::wstring orNoName(const std::wstring& text) {
  return text.empty() ? EvResMgr::loadString(getResourceModuleName(), kNoNameText) : text;
}

// Built on the first call and then shared by reference, so getting the list costs nothing per
// request and the reference stays valid for callers.
const std::vector<std::uint32_t>& stationIds() {
  static const std::vector<std::uint32_t> ids{A::kPipeStartStation, A::kPipeEndStation};
  return ids;
}

}  // namespace

// Works from the narrowest answer to the widest: the pipe count, run values that need no
// alignment, the ids handled in the switch, the agreement test, and last the label base. A return
// of 1 does not prove that a value was stored, since a holder of an unsuitable kind is left alone.
int PnSpanLabelBin::getAttribute(const PnDbFeatureLabel& label, const PnImpFeatureLabel& imp,
                                 const PnSpanRunSource& run, Alignment rule, PnAttribute& attribute, void* context) {
  const std::uint32_t id = attribute.id();
  const std::uint32_t kind = attribute.kind();
  if (id == A::kNumberOfPipesInSpan) {
    if (takesCount(kind)) attribute.setIntValue(static_cast<std::int32_t>(run.spannedPartCount()));
    return 1;
  }
  PnSpanValue value{};
  const bool isRunValue = pnSpanValueOfLabelId(id, value);
  // These three ids depend on the label's own alignment, so they wait for the switch even when
  // they are run values. The value found here is still used there, by the station cases.
  if (isRunValue && id != A::kPipeStartStation && id != A::kPipeEndStation && id != Id::kReferenceAlignmentName) {
    if (pnSpanMember(value).type == PnSpanMember::Type::eText) {
      std::wstring text;
      if (run.spanText(value, text) != Oxad::eOk) return 0;
      storeText(attribute, id == A::kReferenceSurfaceName ? orNoName(text) : text);
      return 1;
    }
    double real = 0.0;
    const Oxad::ErrorStatus es = run.spanReal(value, real);
    // If the run fails for a plan length, the label still answers, with 0.0 when spanReal left the
    // variable untouched; for a real id outside the table the same failure answers 0.
    if (es != Oxad::eOk && !alwaysShown(id)) return 0;
    if (kind == PnAttribute::eReal) attribute.setRealValue(real);
    return 1;
  }
  const OwnAlignment own = ownAlignmentOf(imp, rule);
  switch (id) {
    case A::kPipeStartStation:
    case A::kPipeEndStation: {
      if (own.unusable()) return 0;
      double station = 0.0;
      // The own id may be null here, when the label has no alignment of its own; the run's source
      // then has to settle which alignment the station is along.
      if (run.spanStation(value, own.reference.id(), station) != Oxad::eOk) return 0;
      if (kind == PnAttribute::eReal) attribute.setRealValue(station);
      return 1;
    }
    case Id::kReferenceAlignmentName: {
      if (own.namesObject()) {
        OxGeMatrix3d xform;
        // An alignment reached through a block transform is refused, as is one whose drawing is
        // not available, before any attempt to open it.
        if (own.reference.getBlockTransform(xform) || own.reference.isExternalAndUnavailable()) return 0;
        const EvReadScope<PnDbAlignment> alignment(own.reference.id());
        if (alignment.isOpen()) {
          storeText(attribute, orNoName(std::wstring(alignment->getName())));
          return 1;
        }
        // The own alignment is named but does not open: the request goes on to the agreement test
        // and the label base, not to the run's common name.
        break;
      }
      if (own.unusable()) return 0;
      std::wstring text;
      if (run.spanText(PnSpanValue::eCommonReferenceAlignmentName, text) != Oxad::eOk) return 0;
      storeText(attribute, text);
      return 1;
    }
    // The reference is handed out even when it is unusable, so a reader can see what the label is
    // set to.
    case Id::kReferenceAlignmentXref:
      if (PnAttribute::isReferenceKind(kind)) attribute.setReferenceValue(own.reference);
      return 1;
    case Id::kEquationStation: {
      // Answered in every case: a station that cannot be converted stays as it came.
      if (own.unusable()) return 1;
      OxDbObjectId alignmentId = own.reference.id();
      // The run's common alignment stands in when the label names none. The id stays null if the
      // run finds none either, and the station is then left unconverted.
      if (alignmentId.isNull()) run.getCommonReferenceAlignment(alignmentId);
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    case Id::kPipeLabelStyle:
      Values::storeId(attribute, imp.styleId());
      return 1;
    case A::kObjectNameHandle:
      // A single part, or none, lets the name through to the steps below; two or more refuse it.
      if (run.spannedPartCount() > 1) return 0;
      break;
    default:
      break;
  }
  // The bit test comes first, so the pipes are opened only for flagged ids. The pipe label option
  // 0x03066003, for instance, has the bit clear and would skip the comparison.
  if ((id & kAgreementFlag) != 0 && pipesDiffer(run.spannedPipeIds(), attribute, context)) return 0;
  // The qualified call runs the label base's own version. An ordinary virtual call could land in a
  // label class's override and come back here without end.
  return label.PnDbFeatureLabel::getAttribute(attribute, context);
}

// Compares every later pipe with the first one that answered and stops at the first difference:
// values 0.3, 0.3 and 0.45 end at the third pipe with true. The caller's attribute lends only its
// id and is not changed.
bool PnSpanLabelBin::pipesDiffer(const std::vector<OxDbObjectId>& pipeIds, const PnAttribute& attribute,
                                 void* context) {
  bool first = true;
  PnAttribute firstValue;
  for (const OxDbObjectId& id : pipeIds) {
    const EvReadScope<PnDbPipe> pipe(id);
    // A pipe that does not open is skipped and does not count as a disagreement, so the result is
    // also false when none of them opens.
    if (!pipe.isOpen()) continue;
    PnAttribute value(attribute.id());
    if (pipe->getAttribute(value, context) == 0) return true;
    if (first) {
      firstValue = value;
      first = false;
    } else if (!value.hasSameValue(firstValue)) {
      return true;
    }
  }
  return false;
}

std::unique_ptr<PnAttributeTypeInfo> PnSpanLabelBin::describe(std::unique_ptr<PnAttributeTypeInfo> base,
                                                              std::uint32_t id, const PnImpFeatureLabel& imp,
                                                              const PnSpanRunSource& run, Alignment rule,
                                                              OxDbDatabase* db) {
  if (!base) return base;
  // Returns before the shared step, so the name's description gets this text and no other change.
  if (id == A::kObjectNameHandle) {
    base->setText(L"???");
    return base;
  }
  // For ids other than the two stations these defaults are passed on unused, as the shared step
  // reads them only for station ids.
  bool known = true;
  OxDbObjectId stationAlignment;
  if (std::find(stationIds().begin(), stationIds().end(), id) != stationIds().end()) {
    const OwnAlignment own = ownAlignmentOf(imp, rule);
    known = !own.unusable();
    stationAlignment = own.reference.id();
    // Falls back to the run's common alignment as getAttribute does for the equation station. An
    // unusable own alignment gets no such fallback, and its station keeps the reference line the
    // base gave it.
    if (known && stationAlignment.isNull()) run.getCommonReferenceAlignment(stationAlignment);
  }
  return Values::describe(std::move(base), id, Id::kPipeLabelStyle, Id::kPipeLabelPartName, stationIds(), known,
                          stationAlignment, db);
}
