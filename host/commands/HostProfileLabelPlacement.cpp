// HostProfileLabelPlacement.cpp — the demo moves two profile labels beside their parts and drags a structure label's dimension.
#include <set>
#include <string>
#include <type_traits>

#include "HostPlanLabels.h"
#include "HostProfileLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnImpPipeProfileLabel.h"
#include "labels/PnImpStructureProfileLabel.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGiDisplayList.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartDrawing.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kViewName[] = L"Trunk Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

std::wstring vector(const OxGeVector3d& v) { return L"(" + number(v.x) + L", " + number(v.y) + L")"; }

template <class Label>
OxDbObjectId labelOf(OxDbDatabase& db, const OxDbObjectId& viewId, const wchar_t* partName) {
  std::set<OxDbObjectId> ids;
  const OxDbObjectId partId = HostProfileLabels::findPart(viewId, partName);
  if (partId.isNull()) return OxDbObjectId::kNull;
  if constexpr (std::is_same_v<Label, PnDbPipeProfileLabel>)
    PnDbPipeProfileLabel::collectPipeProfileLabels(ids, partId, viewId, &db, false);
  else
    PnDbStructureProfileLabel::collectStructureProfileLabels(ids, partId, viewId, &db, false);
  return ids.empty() ? OxDbObjectId::kNull : *ids.begin();
}

std::wstring where(const PnDbFeatureLabel& label) {
  OxGePoint3d at;
  if (label.getComponentLocation(0, at) != Oxad::eOk) return L"no place";
  return L"(" + number(at.x) + L", " + number(at.y) + L")";
}

// One line of a moved label: kind, text, anchor ratio, offset, dimension option and value,
// and where it stands now.
void report(const PnDbFeatureLabel& label, const PnImpFeatureLabel& imp) {
  PnFeatureAnchorDefinition anchor;
  double ratio = 0.0;
  if (label.getFirstAnchorDefinition(anchor)) anchor.getReal(PnImpGraphProfileNetworkPart::kParameterId, ratio);
  say(std::wstring(HostProfileLabels::kindOf(label)) + L" label \"" + HostPlanLabels::firstText(label) +
      L"\" moved: anchor ratio " + number(ratio) + L", offset " + vector(label.getOffset(0)) + L", dimension option " +
      std::to_wstring(imp.dimensionOption()) + L", value " + number(imp.dimensionValue()) + L", at " + where(label));
}

}  // namespace

// The demo's moves, found by name by the host shell: Pipe 1's profile label goes below
// its pipe, MH 2's beside the structure, and MH 2's dimension (option 1) is dragged up to
// the structure's top. One line per moved label; 0 when both moved and the drag was taken.
extern "C" int pnHostMoveProfileLabels(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const OxDbObjectId viewId = HostProfileLabels::findView(*db, kViewName);
  if (viewId.isNull()) return 1;
  OxGiDisplayList scratch;
  PnProfilePartDrawing::drawViewParts(viewId, scratch);
  int failures = 0;
  {
    EvWriteScope<PnDbPipeProfileLabel> label(labelOf<PnDbPipeProfileLabel>(*db, viewId, L"Pipe 1"));
    if (!label.isOpen() || label->setOffset(0, OxGeVector3d(0.0, -6.0, 0.0)) != Oxad::eOk) return 1;
    report(*label.get(), *PnImpPipeProfileLabelBase::cast(label->implementation()));
  }
  EvWriteScope<PnDbStructureProfileLabel> label(labelOf<PnDbStructureProfileLabel>(*db, viewId, L"MH 2"));
  if (!label.isOpen()) return 1;
  auto* structure = PnImpStructureProfileLabel::cast(label->implementation());
  PnFeatureAnchorDefinition anchor;
  PnvAnchorPosition top;
  if (structure == nullptr || !label->getFirstAnchorDefinition(anchor)) return 1;
  {
    const EvReadScope<PnDbGraphProfileNetworkPart> part(label->getFeatureId());
    if (!part.isOpen()) return 1;
    PnDbGraphProfileNetworkPart::AnchorPosition upper;
    part->getStructurePlacementInView(anchor, 1, upper);
    if (!upper.valid) return 1;
    top.point = upper.point;
  }
  // Beside the structure, right of its top: off its label ray.
  if (structure->dragToPoint(0, top.point + OxGeVector3d(8.0, 4.0, 0.0), anchor) != Oxad::eOk) ++failures;
  PnvAnchorPosition at;
  PnvAnchorPosition placement;
  if (!structure->getStructureLabelAnchor(0, PnFeatureAnchorDefinition(), at, placement, 0, false) ||
      !structure->moveDimensionAnchor(0, OxGeVector3d(0.0, top.point.y - placement.point.y, 0.0), false))
    ++failures;
  report(*label.get(), *structure);
  return failures == 0 ? 0 : 1;
}
