// HostSpanningProfileLabel.cpp — the demo's spanning profile label over the trunk sewer's run in its profile view.
#include <map>
#include <string>
#include <vector>

#include "HostPlanLabels.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbProfileView.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

// Puts one spanning label over the view parts that two pipes and the structure between them have
// in a profile view, then prints what the label holds. The network and the view are both looked up
// by one name, and the network's pipe and structure ids are exchanged for view part ids before the
// label is created. The new label stays open for write to the end, and the report is read back
// through that same scope.
constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
constexpr wchar_t kMiddleStructure[] = L"MH 2";
// The label's text: the number of pipes and the drop across the span.
constexpr wchar_t kSpanText[] = L"<[NumberOfPipesInSpan]> pipes, drop <[PipeDropAcrossSpan]>";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

// Opens the part by its base class, so pipes and structures both pass through here. A part that
// does not open gives the null id, which the caller has to test for.
OxDbObjectId viewPartOf(const OxDbObjectId& partId) {
  const EvReadScope<PnDbNetworkPart> part(partId);
  return part.isOpen() ? part->getProfileViewPartId() : OxDbObjectId::kNull;
}

}  // namespace

// Adds a spanning profile label over the view parts of the trunk sewer's two pipes and
// MH 2 in the trunk sewer's profile view, drawing its pipes; then reports it: its text,
// its reference view part's pipe and where it stands, and its listing.
extern "C" int pnHostSpanningProfileLabel(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  std::vector<OxDbObjectId> viewIds;
  db->appendObjectIdsOfClass(PnDbProfileView::desc(), viewIds);
  OxDbObjectId viewId;
  // A view matches by carrying the network's own name. If several do, the last one listed is kept.
  for (const OxDbObjectId& id : viewIds)
    if (const EvReadScope<PnDbProfileView> view(id); view.isOpen() && view->getName() == kNetworkName) viewId = id;
  if (found == networks.end() || viewId.isNull()) {
    say(L"spanning profile labels: no \"" + std::wstring(kNetworkName) + L"\" network with its profile view");
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    network->getPipeIds(pipes);
    network->getStructureIds(structures);
  }
  std::vector<OxDbObjectId> pipeParts;
  // Adds an entry for every pipe, null or not, so the list's size alone does not show that view
  // parts exist.
  for (const OxDbObjectId& id : pipes) pipeParts.push_back(viewPartOf(id));
  std::vector<OxDbObjectId> structureParts;
  for (const OxDbObjectId& id : structures)
    if (const EvReadScope<PnDbStructure> structure(id); structure.isOpen() && structure->getName() == kMiddleStructure)
      structureParts.push_back(viewPartOf(id));
  // The first pipe's view part is tested for null as well because it becomes the label's reference
  // part below.
  if (pipeParts.size() != 2 || structureParts.size() != 1 || pipeParts.front().isNull()) {
    say(L"spanning profile labels: the trunk sewer's parts have no view parts");
    return 1;
  }
  double ratio = 0.5;
  const OxDbObjectId styleId = HostPlanLabels::addTextStyle(*db, PnLabelId::kPipeLabelStyle, L"Trunk Sewer Profile Span",
                                                             kSpanText, PnLabelId::kDefaultAnchorCode, -8.0, 4.0);
  const OxDbObjectId labelId = PnDbSpanningPipeProfileLabel::create(styleId, pipeParts, structureParts, viewId, {},
                                                                    pipeParts.front(), {}, ratio, db, 1, 0.0, true);
  EvWriteScope<PnDbSpanningPipeProfileLabel> label(labelId);
  // The order matters: the spanned parts are updated only on a label that opened and accepted the
  // switch to show its pipes.
  if (!label.isOpen() || label->setShowSpannedPipes(true) != Oxad::eOk || label->updateSpannedParts() != Oxad::eOk) {
    say(L"spanning profile labels: the label could not be made");
    return 1;
  }
  std::wstring reference = L"?";
  {
    // The label refers to a view part, not to a pipe, so the name takes two steps: view part to
    // network part, then pipe to name. If either does not open, the reference stays "?".
    const EvReadScope<PnDbGraphProfileNetworkPart> part(label->getFeatureId());
    if (part.isOpen())
      if (const EvReadScope<PnDbPipe> pipe(part->getNetworkPartId()); pipe.isOpen())
        reference = L"the view part of " + std::wstring(pipe->getName());
  }
  OxGePoint3d at;
  const std::wstring where = label->getComponentLocation(0, at) == Oxad::eOk
                                 ? L"(" + number(at.x) + L", " + number(at.y) + L")"
                                 : L"(nowhere)";
  say(L"  spanning pipe profile label \"" + HostPlanLabels::firstText(*label.get()) + L"\": on " + reference + L", " +
      where);
  std::wstring listing;
  // Printed directly, since say would add a line break of its own.
  if (label->getSpannedPipesText(listing) == Oxad::eOk) OxEdCommandLine::print(listing);
  return 0;
}
