// PnDbPipeAttributeDefaults.cpp — a new pipe's attribute values, its key and marked attributes, old framework records and its listing.
#include <cmath>
#include <string>

#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnvLegacyFrameworkRecord.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvValueFormatter.h"

namespace {

namespace Attr = PnPipeAttributeId;
using Imp = PnImpPipe;

constexpr wchar_t kCatalogItem[] = L"Catalog Item";
constexpr wchar_t kPipeSettings[] = L"PnPipe";

// The four framework values that records older than version 510 lack.
constexpr std::uint32_t kLegacyText = 0x04028004;
constexpr std::uint32_t kLegacyNumber = 0x01028005;
constexpr std::uint32_t kLegacyName = 0x04028006;
constexpr std::uint32_t kLegacyFlag = 0x03028007;

constexpr std::uint32_t kKeyIds[] = {
    Attr::kPipeStyle, Attr::kReferenceSurfaceName, Attr::kReferenceAlignmentName, Attr::kPipeInnerDiameterOrWidth,
    Attr::kPipeStartStructureName, Attr::kPipeEndStructureName, Attr::kPipeStartStation, Attr::kPipeEndStation,
    Attr::kPipeSlope, Attr::kStartInvertElevation, Attr::kEndInvertElevation, Attr::kPipePlanLength,
    Attr::kPipeEntityLength,
};

// The listing's line templates (%1.. the values) and the class line's two forms.
enum ListingText : int {
  kNetworkLine = 1257,
  kNameLine = 1250,
  kObjectLine = 1247,
  kDescriptionLine = 1260,
  kLockedClassLine = 1248,
  kClassLine = 1249,
  kStartLine = 1259,
  kEndLine = 1244,
  kCenterLine = 1862,
  kRadiusLine = 1863,
  kPlanLengthLine = 1252,
  kTrueLengthLine = 1253,
  kLengthValue = 2214,
  kSlopeLine = 1258,
  kStructuresLine = 2222,
  kNameSeparator = 2221,
  kObjectText = 2053,
};

std::wstring text(int id) { return std::wstring(loadModuleString(id)); }

}  // namespace

// The base class sets its values first, and its failure stops the pipe's own. After that the
// result of each setAttribute is ignored, so one refused value does not keep the others from being
// set, and the method still returns eOk.
Oxad::ErrorStatus PnDbPipe::initAttributes() {
  if (const Oxad::ErrorStatus es = PnDbNetworkPart::initAttributes(); es != Oxad::eOk) return es;
  PnAttribute type(Attr::kPipeEntityType);
  type.setIntValue(static_cast<std::int32_t>(PnPipeBaseHelper::kStraightPipe));
  PnAttribute catalog(Attr::kPipeCatalogDesc);
  catalog.setText(kCatalogItem);
  PnAttribute after(Attr::kPipeEntityAfter);
  after.setIntValue(1);
  PnAttribute before(Attr::kPipeEntityBefore);
  before.setIntValue(1);
  PnAttribute bearing(Attr::kPipeBearing);
  bearing.setRealValue(0.0);
  PnAttribute surface(Attr::kReferenceSurface);
  surface.setObjectIdValue(OxDbObjectId::kNull);
  PnAttribute alignment(Attr::kReferenceAlignment);
  alignment.setObjectIdValue(OxDbObjectId::kNull);
  // The bearing follows from the geometry: the pipe refuses it, as it refuses any write.
  for (const PnAttribute* value : {&type, &catalog, &after, &before, &bearing, &surface, &alignment})
    setAttribute(*value, PnAttributeRequest{});
  return Oxad::eOk;
}

// The class fill runs for a record of any version. The four extra values are then set only for
// versions below kLegacyDefaultsVersion; a newer record keeps what the fill gave it.
void PnDbPipe::fillLegacyRecordDefaults(PnvLegacyFrameworkRecord& record, std::int16_t version) {
  record.fillForClass(desc());
  if (version >= kLegacyDefaultsVersion) return;
  record.value(kLegacyText).setText(L"0");
  record.value(kLegacyNumber).setIntValue(0);
  record.value(kLegacyName).setText(L"");
  record.value(kLegacyFlag).setBoolValue(false);
}

// Appends to the list, so ids already collected by the caller stay in front.
void PnDbPipe::getKeyAttributeIds(std::vector<std::uint32_t>& ids) { ids.insert(ids.end(), std::begin(kKeyIds), std::end(kKeyIds)); }

// The base module marks none of its own attributes and names no resource for them.
bool PnDbPipe::isMarkedAttribute(std::uint32_t id) {
  return id == Attr::kPipeInnerDiameterOrWidth || id == Attr::kReferenceAlignmentName ||
         id == Attr::kReferenceSurfaceName;
}

// Just these four attributes have a resource of their own. For any other id the result is false
// and resourceId is not written.
bool PnDbPipe::getAttributeResourceId(std::uint32_t id, int& resourceId) {
  switch (id) {
    case Attr::kPipeOuterDiameterOrWidth:
    case Attr::kPipeInnerDiameterOrWidth:
    case Attr::kReferenceAlignmentName:
    case Attr::kReferenceSurfaceName:
      resourceId = kSizeAndReferenceResource;
      return true;
    default:
      return false;
  }
}

// Builds the listing in out, one line for each entry. With no implementation or no read access out
// stays empty, which list() takes as nothing to print. The class line is the exception: it is
// printed while the text is still being built, so it appears ahead of all the lines collected in
// out.
void PnDbPipe::listProperties(std::wstring& out) const {
  out.clear();
  const Imp* imp = unchecked();
  if (imp == nullptr || assertReadEnabled() != Oxad::eOk) return;
  // The values fill the template's numbered places in the order given, so that order must match
  // the module's string.
  const auto line = [&](int templateId, std::initializer_list<std::wstring> values) {
    out += PnvValueFormatter::fillTemplate(text(templateId), values);
    out += L"\n";
  };
  // The attribute id selects how the number is formatted, while the number itself comes from the
  // caller. That is why the plan length below can be shown with the radius attribute's id.
  const auto shown = [&](std::uint32_t attribute, double value) {
    return PnvValueFormatter::format(database(), kPipeSettings, attribute, value);
  };
  const std::wstring network(imp->getNetworkName());
  // A pipe without a network name gets no network line, rather than one with a blank value.
  if (!network.empty()) line(kNetworkLine, {network});
  line(kNameLine, {imp->getName()});
  line(kObjectLine, {text(kObjectText)});
  line(kDescriptionLine, {std::wstring(imp->getDescription())});
  // The class line goes straight to the command line.
  OxEdCommandLine::print(text(PnvReferenceLock::isLocked(this) ? kLockedClassLine : kClassLine) + isA()->name());
  const OxGePoint3d start = imp->getStartPoint();
  const OxGePoint3d end = imp->getEndPoint();
  line(kStartLine, {shown(Attr::kPipeStartX, start.x), shown(Attr::kPipeStartY, start.y),
                    shown(Attr::kPipeStartElevation, start.z)});
  line(kEndLine, {shown(Attr::kPipeEndX, end.x), shown(Attr::kPipeEndY, end.y), shown(Attr::kPipeEndElevation, end.z)});
  // Centre and radius exist only for an arc, so other pipes skip both lines.
  if (imp->getEntityType() == PnPipeBaseHelper::kCurvedPipe) {
    OxGePoint2d center;
    imp->getArcCenter(center);
    double radius = 0.0;
    imp->getArcRadius(radius);
    line(kCenterLine, {shown(Attr::kPipeEndX, center.x), shown(Attr::kPipeEndX, center.y)});
    line(kRadiusLine, {shown(Attr::kPipeRadius, radius)});
  }
  // The status of the length and slope getters is not examined; each number starts at zero, so a
  // defined value is shown in any case.
  double length = 0.0;
  imp->getPlanLength(length);
  // Two templates are nested: the formatted number goes into the length text first, and that
  // result becomes the value of the line.
  line(kPlanLengthLine, {PnvValueFormatter::fillTemplate(text(kLengthValue), {shown(Attr::kPipeRadius, length)})});
  double trueLength = 0.0;
  imp->get2dTrueLength(trueLength);
  line(kTrueLengthLine,
       {PnvValueFormatter::fillTemplate(text(kLengthValue), {shown(Attr::kPipe2DTrueLength, trueLength)})});
  double slope = 0.0;
  imp->getSlope(slope);
  line(kSlopeLine, {shown(Attr::kPipeSlope, slope)});
  // Each end's structure when that end is joined; the separator only between two names.
  std::wstring structures;
  PnAttribute startName = PnAttribute::forKind(PnAttribute::eString);
  startName.setId(Attr::kPipeStartStructureName);
  PnAttribute endName = PnAttribute::forKind(PnAttribute::eString);
  endName.setId(Attr::kPipeEndStructureName);
  // Connection 1 is the start and 2 the end. The name is asked for only when that end has a
  // connection, and an end whose name cannot be read counts as not joined.
  const bool startJoined = imp->hasConnectionAt(1) && getAttribute(startName, PnAttributeRequest{}) != 0;
  const bool endJoined = imp->hasConnectionAt(2) && getAttribute(endName, PnAttributeRequest{}) != 0;
  if (startJoined) structures += startName.text();
  if (startJoined && endJoined) structures += text(kNameSeparator);
  if (endJoined) structures += endName.text();
  // Written for every pipe; with neither end joined the value is an empty text.
  line(kStructuresLine, {structures});
}

// Order on the command line: the base class's listing, then the class line that listProperties
// prints itself, then the collected lines.
void PnDbPipe::list() const {
  PnDbNetworkPart::list();
  std::wstring lines;
  listProperties(lines);
  if (!lines.empty()) OxEdCommandLine::print(lines);
}

// The outcome goes into status: 0 when the point was stored, kNotThatKindOfValue when the
// attribute is not a 3D point. In the second case the value is left as it was.
void PnDbPipe::setPointAttributeValue(PnAttribute& value, int& status, const OxGePoint3d& point) {
  if (value.kind() != PnAttribute::ePoint3d) {
    status = kNotThatKindOfValue;
    return;
  }
  value.setPointValue(point);
  status = 0;
}

// Accepts string and side attributes and refuses any other kind. The returned reference is the
// caller's own status variable, so it lives only as long as that variable does.
int& setStringAttributeValue(PnAttribute& value, int& status, const std::wstring& text) {
  status = 0;
  // The kind is taken from the bits of the id, not from kind(). Masking does not shift them down,
  // so the constants are shifted up by kKindShift for the comparison.
  const std::uint32_t kind = value.id() & PnAttribute::kKindMask;
  if (kind != (PnAttribute::eString << PnAttribute::kKindShift) && kind != (PnAttribute::eSide << PnAttribute::kKindShift)) {
    status = PnDbPipe::kNotThatKindOfValue;
    return status;
  }
  // The old contents are released only after the kind check, so a refused attribute keeps its
  // value.
  value.freeContents();
  value.setText(text);
  return status;
}
