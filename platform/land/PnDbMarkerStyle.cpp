// PnDbMarkerStyle.cpp — runtime class of PnDbMarkerStyle, the drawing's default marker style and the marker drawing.
#include "land/PnDbMarkerStyle.h"

#include <numbers>

#include "ev/EvStreamOxad.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbMarkerStyle, PnDbStyle, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbMarkerStyle::create, L"PN_LAND_MARKER_STYLE", L"PnLand130")

namespace {

std::vector<PnLandMarkerCall>& calls() {
  static std::vector<PnLandMarkerCall> recorded;
  return recorded;
}

}  // namespace

const PnLandMarkerOptions& PnLandMarkerOptions::sharedDefault() {
  static const PnLandMarkerOptions options;
  return options;
}

OxDbObjectId PnDbMarkerStyle::getDefaultMarkerStyleId(OxDbDatabase* db, bool create) {
  if (db == nullptr) return {};
  return oxdbDictionaryEntry(db->namedObjectsDictionaryId(), kDefaultStyleKey, create,
                             []() -> OxDbObject* { return new PnDbMarkerStyle; });
}

Oxad::ErrorStatus PnDbMarkerStyle::drawMarker(EvStreamOxad& stream, const OxGePoint3d& point, double scale, int mode,
                                              const PnLandMarkerOptions* options, const OxGeMatrix3d& transform,
                                              const PnLandSectionData* section) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!(scale > 0.0)) return Oxad::eInvalidInput;
  PnLandMarkerCall call;
  call.stream = &stream;
  call.point = point;
  call.scale = scale;
  call.mode = mode;
  call.options = options;
  call.optionFlags = options != nullptr ? options->drawFlags : 0;
  call.transform = transform;
  call.hasSection = section != nullptr;
  if (section != nullptr) call.section = *section;
  calls().push_back(call);
  // A circle with a cross in it, the cross's arms reaching the circle.
  const double r = kMarkerRadius * scale;
  const double d = r * std::numbers::sqrt2 / 2.0;
  // Two half circles: an arc that ends where it starts draws nothing in every picture.
  stream.arc(point, r, 0.0, std::numbers::pi);
  stream.arc(point, r, std::numbers::pi, 2.0 * std::numbers::pi);
  stream.line(OxGePoint3d(point.x - d, point.y - d, point.z), OxGePoint3d(point.x + d, point.y + d, point.z));
  stream.line(OxGePoint3d(point.x - d, point.y + d, point.z), OxGePoint3d(point.x + d, point.y - d, point.z));
  return Oxad::eOk;
}

const std::vector<PnLandMarkerCall>& PnDbMarkerStyle::recordedCalls() { return calls(); }
void PnDbMarkerStyle::clearRecordedCalls() { calls().clear(); }
