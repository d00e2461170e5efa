// HostPipeAttributes.cpp — the demo's look at the laid-out network's pipes through their attribute bins, and a crown raised by attribute.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvAttributeRegistry.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
// The values each pipe's line shows, read by the names the registry knows them by.
constexpr const wchar_t* kShown[] = {L"PipeStartStructureName", L"PipeEndStructureName", L"PipePlanLength",
                                     L"PipeSlope", L"PipeBearing", L"StartInvertElevation"};
constexpr std::uint32_t kStartOuterBottomAnchor = 0x0800B633;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 4); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// A value as the pipe's bin answers it by the attribute's name: texts as they are, reals
// with four places; "?" when the bin does not answer.
std::wstring valueByName(const PnDbPipe& pipe, const wchar_t* name) {
  const std::uint32_t id = PnvAttributeRegistry::instance().findId(name);
  PnAttribute value(id);
  if (id == 0 || pipe.getAttribute(value, nullptr) == 0) return L"?";
  if (PnAttribute::isTextKind(value.kind())) return std::wstring(value.text());
  return number(value.realValue());
}

OxGePoint3d startOf(const OxDbObjectId& id) {
  EvReadScope<PnDbPipe> pipe(id);
  OxGePoint3d start;
  if (pipe.isOpen()) pipe->getStartPoint(start);
  return start;
}

}  // namespace

extern "C" int pnHostPipeAttributes(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"pipe attributes: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    network->getPipeIds(pipes);
  }
  if (pipes.empty()) {
    say(L"pipe attributes: the network has no pipes");
    return 1;
  }
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    std::wstring line = L"  " + std::wstring(pipe->getName()) + L":";
    for (const wchar_t* name : kShown) line += L" " + std::wstring(name) + L"=" + valueByName(*pipe.get(), name);
    say(line);
  }

  // The first pipe's crown at its start goes up by 0.1; its start follows.
  const OxDbObjectId first = pipes.front();
  const OxGePoint3d before = startOf(first);
  int applied = 0;
  std::wstring name;
  {
    EvWriteScope<PnDbPipe> pipe(first);
    if (!pipe.isOpen()) return 1;
    name = pipe->getName();
    PnAttribute crown(PnvAttributeRegistry::instance().findId(L"StartCrownElevation"));
    if (pipe->getAttribute(crown, nullptr) != 0) {
      crown.setRealValue(crown.realValue() + 0.1);
      applied = pipe->setAttribute(crown, nullptr);
    }
  }
  say(L"  " + name + L": StartCrownElevation raised by 0.1 (" + (applied ? L"applied" : L"refused") + L"); start " +
      point(before) + L" -> " + point(startOf(first)));
  PnvAnchorPosition anchor;
  {
    EvReadScope<PnDbPipe> pipe(first);
    if (!pipe.isOpen() ||
        pipe->getAnchorDefinition(PnvObjectPath::of(first), OxGeVector3d::kZAxis, kStartOuterBottomAnchor, anchor) !=
            Oxad::eOk)
      return 1;
  }
  say(L"  " + name + L": anchor 0x0800B633 (start, outer bottom) at " + point(anchor.point));
  return applied ? 0 : 1;
}
