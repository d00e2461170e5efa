// HostProfileView.cpp — the command module's profile view: an alignment along the laid-out network, a
// ground profile and a profile view of the network at five times vertical exaggeration.
//
// The alignment runs through the network's structures in the order the network lists
// them; the ground follows their rims (their locations where they have none). Every pipe
// and structure gets its profile-view part, shown in the view. The listing gives the pipe
// ends and the structure insertion and sump points in view coordinates. The view, named
// after the network, gets the network's pipe-network band under it; the drawing's pictures
// (HostDrawingPictures) draw it.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "HostProfileBand.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPart.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "parts/PnImpNetworkPartBase.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnAttribute.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"
#include "ev/EvDisplayComponent.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
constexpr double kExaggeration = 5.0;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L")"; }

std::wstring nameOf(const OxDbObjectId& id) {
  const EvReadScope<PnDbNetworkPartBase> part(id);
  return part.isOpen() ? std::wstring(part->getName()) : std::wstring(L"(none)");
}

template <class T>
OxDbObjectId append(OxDbDatabase& db, T* object) {
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(&db, object, id) != Oxad::eOk) {
    delete object;
    return OxDbObjectId::kNull;
  }
  return id;
}

// The network part joins the view: its profile-view part (made on the first view) is
// shown in it and the part lists the view.
bool showInView(const OxDbObjectId& partId, const OxDbObjectId& viewId) {
  const EvWriteScope<PnDbNetworkPart> networkPart(partId);
  return networkPart.isOpen() && networkPart->addProfileView(viewId) == Oxad::eOk;
}

// The demo's styles as the profile shows them: walls, end lines, hatch, crossing sections
// and grade lines of pipes; structures as outlines that mask the pipes they end.
void styleForProfile(const OxDbObjectId& pipeStyleId, const OxDbObjectId& structureStyleId) {
  if (const EvWriteScope<PnDbPipeStyle> style(pipeStyleId); style.isOpen()) {
    for (const int index : {1, 2, 3, 4, 6, 7, 8, 9, 10})
      if (EvDisplayComponent* c = style->getDisplayComponent(index, PnDbStyle::kProfileView)) c->setVisible(true);
    if (EvDisplayComponent* hgl = style->getDisplayComponent(9, PnDbStyle::kProfileView)) hgl->setColorIndex(5);
    if (EvDisplayComponent* egl = style->getDisplayComponent(10, PnDbStyle::kProfileView)) egl->setColorIndex(3);
    if (EvDisplayComponent* hatch = style->getDisplayComponent(4, PnDbStyle::kProfileView)) hatch->setColorIndex(8);
    PnStyleOptionTable::setInt(*style.get(), PnPipeStyleOption::kProfileHatch, 0);
    PnStyleOptionTable::setInt(*style.get(), PnPipeStyleOption::kProfileCrossingHatch, 1);
  }
  if (const EvWriteScope<PnDbStructureStyle> style(structureStyleId); style.isOpen()) {
    PnStyleOptionTable::setInt(*style.get(), PnStructureStyleOption::kProfileViewOptions, 0);
    PnAttribute mask(PnStructureStyleOption::kProfileMaskConnectedObjects);
    mask.setIntValue(1);
    style->setAttribute(mask, nullptr);
  }
}

// Grade lines above each pipe's crown, falling with the flow.
void setGradeLines(const OxDbObjectId& pipeId) {
  const EvWriteScope<PnDbPipe> pipe(pipeId);
  if (!pipe.isOpen()) return;
  OxGePoint3d start, end;
  pipe->getStartPoint(start);
  pipe->getEndPoint(end);
  auto* imp = PnImpPipe::cast(pipe->implementation());
  if (imp == nullptr) return;
  const double top = pipe->getOuterHeight() / 2.0;
  imp->setHglUp(start.z + top + 0.3), imp->setHglDown(end.z + top + 0.3);
  imp->setEglUp(start.z + top + 0.5), imp->setEglDown(end.z + top + 0.5);
}

// A pipe of the network's first pipe's size and style crossing the alignment at 60 degrees
// half way along, at the elevation of the middle of the view; shown in the view.
OxDbObjectId addCrossingPipe(OxDbDatabase& db, const OxDbObjectId& templatePipeId, const OxDbObjectId& alignmentId,
                             double station, double elevation) {
  OxGePoint3d at;
  OxGeVector3d direction;
  OxDbObjectId definitionId, styleId;
  {
    const EvReadScope<PnDbAlignment> alignment(alignmentId);
    if (!alignment.isOpen() || alignment->getPointAtStation(station, at, direction) != Oxad::eOk) return {};
    const EvReadScope<PnDbPipe> model(templatePipeId);
    if (!model.isOpen()) return {};
    definitionId = model->getPartDefId();
    styleId = model->getStyleId();
  }
  direction.z = 0.0;
  direction = direction.normal();
  const OxGeVector3d across = direction.rotateBy(std::numbers::pi / 3.0, OxGeVector3d::kZAxis) * 6.0;
  auto* pipe = new PnDbPipe;
  pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
  pipe->setLinePt1Pt2(OxGePoint3d(at.x - across.x, at.y - across.y, elevation),
                      OxGePoint3d(at.x + across.x, at.y + across.y, elevation));
  pipe->setName(L"Crossing Pipe");
  const OxDbObjectId id = append(db, pipe);
  if (id.isNull()) return {};
  const EvWriteScope<PnDbPipe> open(id);
  if (!open.isOpen()) return {};
  open->setStyleId(styleId);
  if (!definitionId.isNull()) open->setPartDefinition(definitionId);
  return id;
}

struct Ranges {
  double start = 0.0;
  double end = 0.0;
  double low = 0.0;
  double high = 0.0;
};

}  // namespace

// The profile view's entry, found by name by the host shell: 0 when the view was made and
// listed.
extern "C" int pnHostAddProfileView(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"profile: no network named " + std::wstring(kNetworkName));
    return 1;
  }
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  {
    const EvReadScope<PnDbNetwork> network(found->second);
    if (!network.isOpen()) return 1;
    network->getPipeIds(pipes);
    network->getStructureIds(structures);
  }
  // The alignment through the structures, the ground along their rims.
  std::vector<OxGePoint2d> vertices;
  std::vector<double> rims;
  for (const OxDbObjectId& id : structures) {
    const EvReadScope<PnDbStructure> structure(id);
    if (!structure.isOpen()) continue;
    const OxGePoint3d location = structure->getLocation();
    vertices.emplace_back(location.x, location.y);
    // The rim is the structure's top; a structure without one has its top at its location.
    rims.push_back(std::max(structure->getRimElevation(), location.z));
  }
  if (vertices.size() < 2) {
    say(L"profile: the network has fewer than two structures");
    return 1;
  }
  auto* alignment = new PnDbAlignment;
  alignment->setName(L"Trunk Sewer Alignment");
  alignment->setGeometry(vertices, 0.0);
  const OxDbObjectId alignmentId = append(*db, alignment);
  if (alignmentId.isNull()) return 1;

  std::vector<OxGePoint2d> ground;
  Ranges ranges{0.0, 0.0, 1e300, -1e300};
  {
    const EvReadScope<PnDbAlignment> open(alignmentId);
    if (!open.isOpen()) return 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      double station = 0.0;
      if (!open->stationAt(vertices[i], station)) continue;
      if (!ground.empty() && station <= ground.back().x) continue;
      ground.emplace_back(station, rims[i]);
    }
    open->getEndStation(ranges.end);
  }
  for (const OxDbObjectId& id : structures) {
    const EvReadScope<PnDbStructure> structure(id);
    if (structure.isOpen()) ranges.low = std::min(ranges.low, structure->getSumpElevation());
  }
  for (const double rim : rims) ranges.high = std::max(ranges.high, rim);
  auto* profile = new PnDbProfile;
  profile->setName(L"Existing Ground");
  profile->setAlignment(alignmentId);
  profile->setVertices(ground);
  const OxDbObjectId profileId = append(*db, profile);

  // The view below the plan, its datum and top on whole metres around the parts.
  PnLandStationElevationGraph graph;
  graph.origin = OxGePoint2d(0.0, -60.0);
  graph.startStation = ranges.start;
  graph.datumElevation = std::floor(ranges.low) - 1.0;
  graph.verticalExaggeration = kExaggeration;
  auto* view = new PnDbProfileView;
  view->setName(kNetworkName);
  view->setAlignment(alignmentId);
  view->setGraph(graph, ranges.end - ranges.start, std::ceil(ranges.high) + 1.0 - graph.datumElevation);
  // The view's style gives the parts their exaggeration, as it gives the graph its own.
  view->setStyleId(PnDbProfileViewStyle::obtain(db, kExaggeration, false));
  const OxDbObjectId viewId = append(*db, view);
  if (viewId.isNull() || profileId.isNull()) return 1;
  for (const OxDbObjectId& id : pipes)
    if (!showInView(id, viewId)) return 1;
  for (const OxDbObjectId& id : structures)
    if (!showInView(id, viewId)) return 1;
  OxDbObjectId pipeStyleId, structureStyleId;
  if (!pipes.empty()) {
    const EvReadScope<PnDbPipe> first(pipes.front());
    if (first.isOpen()) pipeStyleId = first->getStyleId();
  }
  {
    const EvReadScope<PnDbStructure> first(structures.front());
    if (first.isOpen()) structureStyleId = first->getStyleId();
  }
  styleForProfile(pipeStyleId, structureStyleId);
  for (const OxDbObjectId& id : pipes) setGradeLines(id);
  if (!pipes.empty()) {
    const OxDbObjectId crossing =
        addCrossingPipe(*db, pipes.front(), alignmentId, (ranges.start + ranges.end) / 2.0, (ranges.low + ranges.high) / 2.0);
    if (crossing.isNull() || !showInView(crossing, viewId)) return 1;
  }

  say(L"Profile view of " + std::wstring(kNetworkName) + L" (stations " + number(ranges.start) + L" to " +
      number(ranges.end) + L", datum " + number(graph.datumElevation) + L", vertical exaggeration " +
      number(kExaggeration) + L"):");
  std::vector<OxDbObjectId> partIds;
  {
    const EvReadScope<PnDbProfileView> open(viewId);
    if (!open.isOpen()) return 1;
    open->getPartIds(partIds);
  }
  int failures = 0;
  for (const OxDbObjectId& id : partIds) {
    const EvReadScope<PnDbGraphProfileNetworkPart> part(id);
    if (!part.isOpen()) continue;
    const OxDbObjectId networkPartId = part->getNetworkPartId();
    if (part->isPipe()) {
      OxGePoint3d first;
      OxGePoint3d second;
      bool swapped = false;
      const Oxad::ErrorStatus es = part->getPipeEndPointsInView(viewId, first, second, swapped);
      if (es != Oxad::eOk) ++failures;
      say(L"  pipe " + nameOf(networkPartId) + L": ends " + point(first) + L" and " + point(second) +
          (swapped ? L", drawn end first" : L""));
    } else if (part->isStructure()) {
      OxGePoint3d insertion;
      OxGePoint3d sump;
      if (part->getStructureInsertionPointInView(viewId, insertion) != Oxad::eOk ||
          part->getStructureSumpPointInView(viewId, sump) != Oxad::eOk)
        ++failures;
      say(L"  structure " + nameOf(networkPartId) + L": insertion " + point(insertion) + L", sump " + point(sump));
    }
  }

  // The network's band under the view's frame.
  if (!hostAddProfileBand(*db, viewId, found->second)) return 1;
  return failures == 0 ? 0 : 1;
}
