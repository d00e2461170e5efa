// PnPartAttributeAnswers.cpp — the answers pipe and structure bins share.
#include "parts/PnPartAttributeAnswers.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameHandles.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvSideText.h"

namespace {

// The network's references as the parts answer them, and the side codes.
constexpr std::uint32_t kReferenceSurface = 0x1005C10C;
constexpr std::uint32_t kReferenceAlignment = 0x1005C10D;
constexpr std::uint32_t kLeftSide = 0x18001047;
constexpr std::uint32_t kRightSide = 0x18001048;

}  // namespace

void PnPartAttributeAnswers::putReal(PnAttribute& value, double number) {
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::eReal) {
    value.setRealValue(number);
  } else if (PnAttribute::isTextKind(kind)) {
    wchar_t buffer[40];
    // Ten significant digits with trailing zeros dropped: 1234.56789012 becomes "1234.56789" and
    // 2.50 becomes "2.5". Even with sign and exponent this stays far below the 40 characters of
    // the buffer.
    std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.10g", number);
    value.setText(buffer);
  }
}

void PnPartAttributeAnswers::putInt(PnAttribute& value, std::int32_t number) {
  const std::uint32_t kind = value.kind();
  // Object id kinds take the plain integer here, while putId gives them a database id.
  if (PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind)) value.setIntValue(number);
  else if (PnAttribute::isTextKind(kind)) value.setText(std::to_wstring(number));
}

void PnPartAttributeAnswers::putId(PnAttribute& value, const OxDbObjectId& id) {
  if (PnAttribute::isObjectIdKind(value.kind())) value.setObjectIdValue(id);
}

void PnPartAttributeAnswers::putText(PnAttribute& value, const std::wstring& text) {
  if (PnAttribute::isTextKind(value.kind())) value.setText(text);
}

void PnPartAttributeAnswers::putPoint(PnAttribute& value, const OxGePoint3d& point) {
  const std::uint32_t kind = value.kind();
  // A 2d kind gets the point with its z set to 0; the height is dropped, not projected along
  // anything.
  if (kind == PnAttribute::ePoint3d) value.setPointValue(point);
  else if (kind == PnAttribute::ePoint2d) value.setPointValue({point.x, point.y, 0.0});
}

bool PnPartAttributeAnswers::referenceName(const IPnAttributeBin& bin, bool surface, PnAttribute& value) {
  PnAttribute reference(surface ? kReferenceSurface : kReferenceAlignment);
  // When the bin has no answer the reference is set to the null id, so that the open below works
  // on a defined value and the method ends in false.
  if (bin.getAttribute(reference, nullptr) == 0) reference.setObjectIdValue(OxDbObjectId::kNull);
  const OxRxClass* cls = surface ? PnDbSurface::desc() : PnDbAlignment::desc();
  // The object is opened as the common base of surfaces and alignments, so the class passed along
  // is what keeps an alignment from answering for a surface and the reverse.
  const PnOpenedObject<PnDbLandReference> referenced(reference.objectIdValue(), OxDb::kForRead, cls);
  if (!referenced) return false;
  putText(value, std::wstring(referenced->getName()));
  return true;
}

// The result tells whether the part has a name, not whether the value took it: a kind that is
// neither text, integer nor object id is left as it was and the answer is still true.
bool PnPartAttributeAnswers::nameHandle(const std::wstring& name, PnAttribute& value) {
  if (name.empty()) return false;
  if (PnAttribute::isTextKind(value.kind())) value.setText(name);
  else putInt(value, PnvNameHandles::handleOf(name));
  return true;
}

// The handle is first turned back into its text. The result is 0 when the part is not a
// PnDbNetworkPart, when it does not accept the name, or when setName itself fails.
int PnPartAttributeAnswers::renameByHandle(PnDbNetworkPartBase& part, const PnAttribute& value) {
  const std::wstring name = PnvNameHandles::textOf(value);
  auto* networkPart = PnDbNetworkPart::cast(&part);
  if (networkPart == nullptr || !networkPart->isNameAcceptable(name)) return 0;
  return part.setName(name) == Oxad::eOk ? 1 : 0;
}

bool PnPartAttributeAnswers::counterText(OxDbDatabase* db, const std::wstring* templateText, int numberingClass,
                                         PnAttribute& value) {
  if (templateText == nullptr) return false;
  std::wstring text;
  // Expansion goes into a local text, so a template that fails to expand leaves the value
  // untouched.
  if (!PnvNameTemplates::expand(db, *templateText, numberingClass, nullptr, text)) return false;
  putText(value, text);
  return true;
}

// The value is both input and output: the caller puts the raw station in as a real first, and it
// is replaced by the station after the equations. If the alignment does not open or its equations
// cannot be read, the raw station remains.
void PnPartAttributeAnswers::equationStation(const IPnAttributeBin& bin, PnAttribute& value) {
  PnAttribute reference(kReferenceAlignment);
  if (bin.getAttribute(reference, nullptr) == 0) return;
  const PnOpenedObject<PnDbAlignment> alignment(reference.objectIdValue(), OxDb::kForRead);
  std::vector<PnDbAlignment::StationEquation> equations;
  if (alignment && alignment->getStationEquations(equations) == Oxad::eOk)
    value.setRealValue(PnDbAlignment::applyStationEquations(equations, value.realValue()));
}

void PnPartAttributeAnswers::offsetSide(double offset, const OxDbDatabase* db, PnAttribute& value) {
  // An offset on the line clears a text value instead of leaving its old content. Beyond the
  // tolerance only the sign counts: -2.5 gives the left text and 2.5 the right one.
  if (std::fabs(offset) <= OxGeContext::gTol.equalPoint()) {
    putText(value, std::wstring());
    return;
  }
  putText(value, pnvSideText(offset < 0.0 ? kLeftSide : kRightSide, db));
}
