// PnDbSpanningPipeLabelAttributes.cpp — the attribute bin of spanning pipe plan labels.
#include <algorithm>
#include <array>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnDbAlignment.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"

namespace {

using Imp = PnImpSpanningPipeLabel;
using Values = PnPlanLabelValues;
namespace Id = PnLabelId;
namespace A = PnPipeAttributeId;

// Ids whose value a label asks the pipes to agree on before its base answers them.
constexpr std::uint32_t kAgreementFlag = 0x200000;

// The real run values shown whatever their status (the 0.0 they start with after a failure).
constexpr std::array<std::uint32_t, 20> kAlwaysShown = {
    A::kPipeEntityLength,   A::kPipeStartX,           A::kPipeStartY,          A::kPipeEndX,
    A::kPipeEndY,           A::kPipePlanLength,       A::kPipeStartElevation,  A::kPipeEndElevation,
    A::kPipeMinimumCover,   A::kPipeMaximumCover,     A::kStartCrownElevation, A::kStartInvertElevation,
    A::kEndCrownElevation,  A::kEndInvertElevation,   A::kPipe3DLength,        A::kPipe2DTrueLength,
    A::kPipe3DTrueLength,   A::kPipeSlopeAcrossSpan,  A::kPipeStartCover,      A::kPipeEndCover};

bool alwaysShown(std::uint32_t id) { return std::find(kAlwaysShown.begin(), kAlwaysShown.end(), id) != kAlwaysShown.end(); }

// The holder kinds that take the pipe count.
bool takesCount(std::uint32_t kind) {
  return kind == PnAttribute::eInteger || kind == PnAttribute::eBoolean || kind == PnAttribute::eIntegerCode ||
         kind == PnAttribute::eEnumeration || PnAttribute::isObjectIdKind(kind);
}

// The label's own alignment as the bin reads it: whether entry 0 could be read, and the
// reference (null when it could not).
struct OwnAlignment {
  bool read = false;
  PnvObjectReference reference;
  bool unresolved() const { return read && reference.isBroken(); }
  bool namesObject() const { return read && !reference.id().isNull(); }
};

OwnAlignment ownAlignmentOf(const Imp& imp) {
  OwnAlignment own;
  own.read = PnLabelReferenceAlignment::getReferenceAlignmentAttribute(imp, 0, own.reference);
  return own;
}

void storeText(PnAttribute& attribute, const std::wstring& text) {
  if (!PnAttribute::isTextKind(attribute.kind())) return;
  attribute.freeContents();
  attribute.setText(text);
}

std::wstring orNoName(const std::wstring& text) {
  return text.empty() ? EvResMgr::loadString(getResourceModuleName(), PnDbSpanningPipeLabel::kNoNameText) : text;
}

}  // namespace

int PnDbSpanningPipeLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  const std::uint32_t id = attribute.id();
  const std::uint32_t kind = attribute.kind();
  if (id == A::kNumberOfPipesInSpan) {
    if (takesCount(kind)) attribute.setIntValue(static_cast<std::int32_t>(imp->spannedPartCount()));
    return 1;
  }
  PnSpanValue value{};
  const bool isRunValue = pnSpanValueOfLabelId(id, value);
  if (isRunValue && id != A::kPipeStartStation && id != A::kPipeEndStation && id != Id::kReferenceAlignmentName) {
    if (pnSpanMember(value).type == PnSpanMember::Type::eText) {
      std::wstring text;
      if (imp->spanText(value, text) != Oxad::eOk) return 0;
      storeText(attribute, id == A::kReferenceSurfaceName ? orNoName(text) : text);
      return 1;
    }
    double real = 0.0;
    const Oxad::ErrorStatus es = imp->spanReal(value, real);
    if (es != Oxad::eOk && !alwaysShown(id)) return 0;
    if (kind == PnAttribute::eReal) attribute.setRealValue(real);
    return 1;
  }
  const OwnAlignment own = ownAlignmentOf(*imp);
  switch (id) {
    case A::kPipeStartStation:
    case A::kPipeEndStation: {
      if (own.unresolved()) return 0;
      double station = 0.0;
      if (imp->spanStation(value, own.reference.id(), station) != Oxad::eOk) return 0;
      if (kind == PnAttribute::eReal) attribute.setRealValue(station);
      return 1;
    }
    case Id::kReferenceAlignmentName: {
      if (own.namesObject()) {
        OxGeMatrix3d xform;
        if (own.reference.getBlockTransform(xform)) return 0;
        const EvReadScope<PnDbAlignment> alignment(own.reference.id());
        if (alignment.isOpen()) {
          storeText(attribute, orNoName(std::wstring(alignment->getName())));
          return 1;
        }
        break;
      }
      if (own.unresolved()) return 0;
      std::wstring text;
      if (imp->spanText(PnSpanValue::eCommonReferenceAlignmentName, text) != Oxad::eOk) return 0;
      storeText(attribute, text);
      return 1;
    }
    case Id::kReferenceAlignmentXref:
      if (PnAttribute::isReferenceKind(kind)) attribute.setReferenceValue(own.reference);
      return 1;
    case Id::kEquationStation: {
      // Answered in every case: a station that cannot be converted stays as it came.
      if (own.unresolved()) return 1;
      OxDbObjectId alignmentId = own.reference.id();
      if (alignmentId.isNull()) imp->getCommonReferenceAlignment(alignmentId);
      if (!alignmentId.isNull()) Values::convertEquationStation(alignmentId, attribute);
      return 1;
    }
    case Id::kPipeLabelStyle:
      Values::storeId(attribute, imp->styleId());
      return 1;
    case A::kObjectNameHandle:
      if (imp->spannedPartCount() > 1) return 0;
      break;
    default:
      break;
  }
  if ((id & kAgreementFlag) != 0 && doSpannedPipesDiffer(attribute, context)) return 0;
  return PnDbFeatureLabel::getAttribute(attribute, context);
}

bool PnDbSpanningPipeLabel::doSpannedPipesDiffer(const PnAttribute& attribute, void* context) const {
  std::vector<OxDbObjectId> pipes;
  getPipes(pipes);
  bool first = true;
  PnAttribute firstValue;
  for (const OxDbObjectId& id : pipes) {
    const EvReadScope<PnDbPipe> pipe(id);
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

int PnDbSpanningPipeLabel::setAttribute(const PnAttribute& attribute, void* context) {
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kPipeLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbSpanningPipeLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return nullptr;
  std::unique_ptr<PnAttributeTypeInfo> base = PnDbFeatureLabel::getAttributeTypeInfo(id);
  if (!base) return base;
  if (id == A::kObjectNameHandle) {
    base->setText(L"???");
    return base;
  }
  static const std::vector<std::uint32_t> stationIds{A::kPipeStartStation, A::kPipeEndStation};
  bool known = true;
  OxDbObjectId stationAlignment;
  if (std::find(stationIds.begin(), stationIds.end(), id) != stationIds.end()) {
    const OwnAlignment own = ownAlignmentOf(*imp);
    known = !own.unresolved();
    stationAlignment = own.reference.id();
    if (known && stationAlignment.isNull()) imp->getCommonReferenceAlignment(stationAlignment);
  }
  return Values::describe(std::move(base), id, Id::kPipeLabelStyle, Id::kPipeLabelPartName, stationIds, known,
                          stationAlignment, database());
}

void PnDbSpanningPipeLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (const Imp* imp = impForRead<Imp>()) Values::listOwnIds(*imp, Id::kPipeLabelStyle, true, ids);
}

bool PnDbSpanningPipeLabel::acceptsAttribute(std::uint32_t id) const {
  std::vector<std::uint32_t> base;
  PnDbFeatureLabel::listAttributeIds(base);
  if (std::find(base.begin(), base.end(), id) != base.end()) return true;
  static const std::vector<std::uint32_t> stationIds{A::kPipeStartStation, A::kPipeEndStation};
  return Values::acceptsOwnId(id, Id::kPipeLabelStyle, stationIds);
}
