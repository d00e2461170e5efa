// HostPlanLabelReport.cpp — the demo's look at the plan labels of the reopened drawing, one line per label.
#include <string>
#include <vector>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

}  // namespace

// One line per plan label of the drawing: its kind, its text, the anchor code it follows
// (pipe labels) or its place on the outline's ray (structure labels), and where it stands.
extern "C" int pnHostPlanLabels(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  const std::vector<OxDbObjectId> labels = HostPlanLabels::labels(*db);
  if (labels.empty()) {
    say(L"plan labels: the drawing has none");
    return 1;
  }
  for (const OxDbObjectId& id : labels) {
    const EvReadScope<PnDbFeatureLabel> label(id);
    if (!label.isOpen()) continue;
    const bool pipe = PnDbPipeLabel::cast(label.get()) != nullptr;
    PnFeatureAnchorDefinition anchor;
    double position = 0.0;
    if (label->getFirstAnchorDefinition(anchor)) anchor.getReal(PnLabelId::kAnchorPosition, position);
    std::wstring anchoring = L"at " + number(position);
    if (std::uint32_t code = 0; pipe && label->getAnchorCode(code))
      anchoring = L"anchor 0x" + winHexWText(code, 8) + L" " + anchoring;
    OxGePoint3d at;
    const std::wstring where = label->getComponentLocation(0, at) == Oxad::eOk ? point(at) : L"(nowhere)";
    say(std::wstring(pipe ? L"  pipe label \"" : L"  structure label \"") + HostPlanLabels::firstText(*label.get()) + L"\": " +
        anchoring + L", " + where);
  }
  return 0;
}
