// HostSpanningLabelReport.cpp — the demo's look at the spanning labels of the reopened drawing.
#include <set>
#include <string>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "pipe/PnDbPipe.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

}  // namespace

// One line per spanning label: its kind, its text, its reference pipe and where it stands;
// then its listing text.
extern "C" int pnHostSpanningLabels(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::set<OxDbObjectId> labels;
  if (!PnDbSpanningPipeLabel::getAllLabels(labels, db, false)) {
    say(L"spanning labels: the drawing has none");
    return 1;
  }
  for (const OxDbObjectId& id : labels) {
    const EvReadScope<PnDbSpanningPipeLabel> label(id);
    if (!label.isOpen()) continue;
    std::wstring reference = L"?";
    if (const EvReadScope<PnDbPipe> pipe(label->getFeatureId()); pipe.isOpen()) reference = pipe->getName();
    OxGePoint3d at;
    const std::wstring where = label->getComponentLocation(0, at) == Oxad::eOk
                                   ? L"(" + number(at.x) + L", " + number(at.y) + L", " + number(at.z) + L")"
                                   : L"(nowhere)";
    say(L"  spanning pipe label \"" + HostPlanLabels::firstText(*label.get()) + L"\": on " + reference + L", " + where);
    std::wstring listing;
    if (label->getSpannedPipesText(listing) == Oxad::eOk) OxEdCommandLine::print(listing);
  }
  return 0;
}
