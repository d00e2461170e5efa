// HostRulesGrade.cpp — a sloping ground surface for the demo's design rules.
//
// The cover-and-slope rule lowers pipe ends with too little cover under a pipe's reference
// surface and its validation tells covers above the maximum; a ground shallow at the
// network's start and deep at its end shows both.
#include "HostRulesGrade.h"

#include <cwchar>
#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "win/WinNumberText.h"

namespace {

constexpr double kHeightAboveFirstPipe = 1.4;
constexpr double kRisePerMetre = 0.01;

}  // namespace

bool hostGiveRulesGrade(OxDbDatabase& db, const std::vector<OxDbObjectId>& parts) {
  std::vector<OxDbObjectId> pipes;
  for (const OxDbObjectId& id : parts) {
    EvReadScope<PnDbPipe> pipe(id);
    if (pipe.isOpen()) pipes.push_back(id);
  }
  if (pipes.empty()) return false;
  OxGePoint3d first;
  {
    EvReadScope<PnDbPipe> pipe(pipes.front());
    if (!pipe.isOpen()) return false;
    pipe->getStartPoint(first);
  }
  auto* surface = new PnDbSurface;
  surface->setName(L"Rules Grade");
  OxDbObjectId surfaceId;
  if (oxdbAppendToModelSpace(&db, surface, surfaceId) != Oxad::eOk) {
    delete surface;
    return false;
  }
  surface->close();
  const double z0 = first.z + kHeightAboveFirstPipe - kRisePerMetre * first.x;
  {
    EvWriteScope<PnDbSurface> plane(surfaceId);
    if (!plane.isOpen() || plane->setPlane(z0, kRisePerMetre, 0.0) != Oxad::eOk) return false;
  }
  PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
  reference.setObjectIdValue(surfaceId);
  for (const OxDbObjectId& id : pipes) {
    EvWriteScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen() || pipe->setAttribute(reference, nullptr) != 1) return false;
  }
  OxEdCommandLine::print(L"  reference surface \"Rules Grade\": " + winFixedWText(z0, 2) + L" at x = 0, rising " +
                         winFixedWText(kRisePerMetre * 100, 0) + L" % along x\n");
  return true;
}
