// HostSpanningLabel.cpp — the demo's spanning label over the laid-out network's run of two pipes.
#include <map>
#include <string>
#include <vector>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "structure/PnDbStructure.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
constexpr wchar_t kMiddleStructure[] = L"MH 2";
// The label's text: the number of pipes and the drop across the span.
constexpr wchar_t kSpanText[] = L"<[NumberOfPipesInSpan]> pipes, drop <[PipeDropAcrossSpan]>";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

}  // namespace

// Adds a spanning label over the trunk sewer's two pipes and the structure between them,
// anchored at the first pipe's middle, drawing its pipes; its run is walked once so that
// it holds what is joined.
extern "C" int pnHostAddSpanningLabel(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"spanning labels: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    if (!network.isOpen()) return 1;
    network->getPipeIds(pipes);
    network->getStructureIds(structures);
  }
  std::vector<OxDbObjectId> middle;
  for (const OxDbObjectId& id : structures)
    if (const EvReadScope<PnDbStructure> structure(id); structure.isOpen() && structure->getName() == kMiddleStructure)
      middle.push_back(id);
  if (pipes.size() != 2 || middle.size() != 1) {
    say(L"spanning labels: the trunk sewer is not two pipes joined at " + std::wstring(kMiddleStructure));
    return 1;
  }
  const OxDbObjectId styleId = HostPlanLabels::addTextStyle(*db, PnLabelId::kPipeLabelStyle, L"Trunk Sewer Span",
                                                             kSpanText, PnLabelId::kDefaultAnchorCode, -6.0, -3.5);
  double parameter = 0.5;
  const OxDbObjectId labelId =
      PnDbSpanningPipeLabel::create(styleId, pipes, middle, pipes.front(), {}, parameter, db, true);
  if (labelId.isNull()) {
    say(L"spanning labels: the label could not be made");
    return 1;
  }
  EvWriteScope<PnDbSpanningPipeLabel> label(labelId);
  if (!label.isOpen() || label->setShowSpannedPipes(true) != Oxad::eOk || label->updateSpannedParts() != Oxad::eOk)
    return 1;
  std::vector<OxDbObjectId> kept;
  label->getPipes(kept);
  say(L"Added a spanning label over " + std::to_wstring(kept.size()) + L" pipes of \"" + kNetworkName + L"\" and " +
      kMiddleStructure);
  return kept.size() == 2 ? 0 : 1;
}
