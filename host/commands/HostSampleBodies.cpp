// HostSampleBodies.cpp — the command module's body report: solid bodies, true lengths and cover of the sample network.
//
// Gives the drawing a level plane surface 3 m above its highest pipe end, makes it the
// reference surface of every network and of their pipes, then lists per pipe its body
// volume, its true 3D and 2D length between the walls of its end structures and its start
// and end cover; per structure its body volume and extents.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "HostPlacedParts.h"
#include "land/PnDbSurface.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winGeneralWText(value, 4); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// Makes the surface the object's reference surface through its attribute bin.
bool refer(const OxDbObjectId& id, const OxDbObjectId& surfaceId) {
  EvWriteScope<OxDbObject> object(id);
  auto* bin = object.isOpen() ? dynamic_cast<IPnAttributeBin*>(object.get()) : nullptr;
  if (bin == nullptr) return false;
  PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
  reference.setObjectIdValue(surfaceId);
  return bin->setAttribute(reference, nullptr) == 1;
}

}  // namespace

// 0 when the drawing has pipes and every one answered its body.
extern "C" int pnHostReportSampleBodies(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  hostPlacedParts(*db, pipes, structures);
  if (pipes.empty()) {
    say(L"bodies: the drawing holds no pipes");
    return 1;
  }
  double top = -1e300;
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    OxGePoint3d start;
    OxGePoint3d end;
    if (pipe.isOpen() && pipe->getStartPoint(start) == Oxad::eOk && pipe->getEndPoint(end) == Oxad::eOk)
      top = std::max({top, start.z, end.z});
  }
  auto* surface = new PnDbSurface;
  surface->setName(L"Finished Grade");
  OxDbObjectId surfaceId;
  if (oxdbAppendToModelSpace(db, surface, surfaceId) != Oxad::eOk) {
    delete surface;
    return 1;
  }
  {
    EvWriteScope<PnDbSurface> plane(surfaceId);
    if (!plane.isOpen() || plane->setPlane(top + 3.0, 0.0, 0.0) != Oxad::eOk) return 1;
  }
  std::vector<OxDbObjectId> networks;
  PnDbNetwork::getNetworkIds(networks, db);
  for (const OxDbObjectId& network : networks) refer(network, surfaceId);
  for (const OxDbObjectId& pipe : pipes) refer(pipe, surfaceId);
  say(L"Bodies, true lengths and cover under the level surface \"Finished Grade\" at " + number(top + 3.0) + L":");

  int code = 0;
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    OxDb3dSolid body;
    Oxad::ErrorStatus status = Oxad::eOk;
    pipe->getDisplayBody(&status, body);
    if (status != Oxad::eOk) code = 1;
    double true3d = 0.0;
    double true2d = 0.0;
    pipe->get3dTrueLength(true3d);
    pipe->get2dTrueLength(true2d);
    say(L"  pipe " + pipe->getName() + L": body volume " + number(body.body().volume()) + L", true length 3D " +
        number(true3d) + L", 2D " + number(true2d) + L", cover start " + number(pipe->getStartCover()) + L", end " +
        number(pipe->getEndCover()));
  }
  for (const OxDbObjectId& id : structures) {
    OxDb3dSolid body;
    getNetworkPartBodySolid(id, body);
    EvReadScope<PnDbStructure> structure(id);
    if (!structure.isOpen()) continue;
    OxGeExtents3d extents;
    const bool placed = structure->getGeomExtents(extents) == Oxad::eOk;
    say(L"  structure " + structure->getName() + L": body volume " + number(body.body().volume()) + L", extents " +
        (placed ? point(extents.minPoint()) + L" to " + point(extents.maxPoint()) : std::wstring(L"none")));
  }
  return code;
}
