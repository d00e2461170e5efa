// HostSampleNetworks.cpp — the command module's sample networks: the demo's parts joined to a named network, and their report.
//
// Like a network layout command it makes a network with the drawing's defaults and a
// unique name, names the parts and joins them to it (each part names its network, the
// network lists the part); a second network asked for by the same name gets a unique one.
// The report lists every network of the drawing the way a network browser does.
#include <cwchar>
#include <string>
#include <vector>

#include "HostPlacedParts.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "pipe/PnCompassDirection.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvLayerRecords.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Storm Sewer";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winGeneralWText(value); }

// A new network of the drawing named from `name` (made unique); its id, or null.
OxDbObjectId addNetwork(OxDbDatabase& db, const std::wstring& name) {
  PnDbNetwork* network = nullptr;
  if (PnDbNetwork::create(&db, name, network) != Oxad::eOk) return OxDbObjectId::kNull;
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(&db, network, id) != Oxad::eOk) {
    delete network;
    return OxDbObjectId::kNull;
  }
  return id;
}

// Names the part and makes it name the network; a pipe then enters the network's pipe
// list itself, a structure is inserted into the structure list by elevation.
bool join(const OxDbObjectId& networkId, const OxDbObjectId& partId, const std::wstring& name) {
  {
    EvWriteScope<PnDbNetworkPart> part(partId);
    if (!part.isOpen() || part->setNetworkId(networkId) != Oxad::eOk) return false;
    // Named as the layout names its parts: the name and the name attribute views list.
    PnNetworkLayout::setPartName(*part.get(), name);
    if (const PnDbPipe* pipe = PnDbPipe::cast(part.get())) {
      Oxad::ErrorStatus status = Oxad::eOk;
      pipe->addToNetwork(status);
      return status == Oxad::eOk;
    }
  }
  EvWriteScope<PnDbNetwork> network(networkId);
  return network.isOpen() && network->addStructureId(partId) == Oxad::eOk;
}

// A structure of the first one's definition at the pipe's far end, its sump 0.3 below.
OxDbObjectId addStructureAtEnd(OxDbDatabase& db, const OxDbObjectId& model, const OxDbObjectId& pipeId) {
  OxDbObjectId definition;
  OxGePoint3d end;
  {
    EvReadScope<PnDbStructure> first(model);
    EvReadScope<PnDbPipe> pipe(pipeId);
    if (!first.isOpen() || !pipe.isOpen() || pipe->getEndPoint(end) != Oxad::eOk) return OxDbObjectId::kNull;
    definition = first->getPartDefId();
  }
  return hostAddStructureAt(db, definition, end);
}

std::wstring text(const PnDbNetwork& network, std::uint32_t id) {
  PnAttribute value(id);
  return network.getAttribute(value, nullptr) ? std::wstring(value.text()) : std::wstring(L"(none)");
}

// A pipe's measures: lengths, slope, flow, bearing, sizes, and the station and offset of
// both ends along the line through the network's first and last structure.
void reportPipeMeasures(const PnDbPipe& pipe, const OxDbPolyline& line) {
  double plan = 0.0;
  double length3d = 0.0;
  double slope = 0.0;
  pipe.getPlanLength(plan);
  pipe.get3dLength(length3d);
  pipe.getSlopeAlongFlow(slope);
  static const wchar_t* const kFlows[] = {L"none", L"start to end", L"end to start"};
  const int flow = pipe.getFlowDirection();
  EvRmCString compass;
  getCompassDirectionText(compass, pipe.getBearing());
  say(L"        plan length " + number(plan) + L", 3D length " + number(length3d) + L", slope " + number(slope) +
      L", flow " + (flow >= 0 && flow <= 2 ? kFlows[flow] : L"?") + L", bearing " + number(pipe.getBearing()) +
      L" (" + compass.c_str() + L")");
  say(L"        inner " + number(pipe.getInnerDiameterOrWidth()) + L", outer " + number(pipe.getOuterDiameterOrWidth()) +
      L", wall " + number(pipe.getWallThickness()));
  OxGePoint3d start;
  OxGePoint3d end;
  double stations[2] = {0.0, 0.0};
  double offsets[2] = {0.0, 0.0};
  bool beyond[2] = {false, false};
  if (line.numVerts() != 2 ||
      pipe.getEndStationOffsetsToLine(line, start, end, stations[0], stations[1], offsets[0], offsets[1], &beyond[0],
                                      &beyond[1]) != Oxad::eOk) {
    say(L"        no station line");
    return;
  }
  const auto station = [&](int i) {
    return (beyond[i] ? std::wstring(L"beyond the line") : L"station " + number(stations[i])) + L", offset " +
           number(offsets[i]);
  };
  say(L"        start " + station(0) + L"; end " + station(1));
}

int integer(const PnDbNetwork& network, std::uint32_t id) {
  PnAttribute value(id);
  return network.getAttribute(value, nullptr) ? value.intValue() : -1;
}

void reportNetwork(const OxDbObjectId& id) {
  EvReadScope<PnDbNetwork> network(id);
  if (!network.isOpen()) return;
  say(L"  Network \"" + network->getName() + L"\" (" + id.handle().toString() + L"):");
  namespace Attr = PnNetworkAttribute;
  say(L"    pipe layer " + text(*network.get(), Attr::kPipeLayer) + L" (modifier " +
      std::to_wstring(integer(*network.get(), Attr::kPipeLayer + 1)) + L" \"" + text(*network.get(), Attr::kPipeLayer + 2) +
      L"\"), structure layer " + text(*network.get(), Attr::kStructureLayer) + L", utility type " +
      std::to_wstring(integer(*network.get(), Attr::kNetworkUtilityType)));
  std::vector<OxDbObjectId> ids;
  network->getStructureIds(ids);
  say(L"    " + std::to_wstring(ids.size()) + L" structures, highest first:");
  // The station line runs through the first and the last structure of the list.
  OxDbPolyline line;
  for (const OxDbObjectId& structureId : ids) {
    EvReadScope<PnDbStructure> structure(structureId);
    if (!structure.isOpen()) continue;
    say(L"      " + structure->getName() + L" at elevation " + number(structure->getLocation().z));
    if (&structureId == &ids.front() || &structureId == &ids.back())
      line.addVertexAt(line.numVerts(), structure->getLocation().convert2d());
  }
  network->getPipeIds(ids);
  say(L"    " + std::to_wstring(ids.size()) + L" pipes (stations along the line from the first to the last structure):");
  for (const OxDbObjectId& pipeId : ids) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    OxDbObjectId found;
    if (pipe.isOpen())
      say(L"      " + pipe->getName() + (network->findPipeByName(pipe->getName(), found) && found == pipeId
                                            ? L" (found by name)"
                                            : L" (not found by name)"));
    if (pipe.isOpen()) reportPipeMeasures(*pipe.get(), line);
  }
}

}  // namespace

// Gives the drawing's pipe layer record, then joins its pipes and first structure to a
// network named "Storm Sewer" with a structure of that one's definition at the end of each
// pipe (the last the outfall), and asks for a second network of the same name. 0 when both
// networks were made.
extern "C" int pnHostBuildSampleNetworks(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  PnvLayerRecords::set(db, L"PnDbPipe", {L"C-STRM-PIPE", 2, L"-N"});
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  hostPlacedParts(*db, pipes, structures);
  if (pipes.empty() || structures.empty()) {
    say(L"networks: the drawing holds no pipe and structure to join");
    return 1;
  }
  const OxDbObjectId network = addNetwork(*db, kNetworkName);
  bool joined = !network.isNull() && join(network, structures.front(), L"MH-1");
  for (std::size_t i = 0; joined && i < pipes.size(); ++i) {
    const bool last = i + 1 == pipes.size();
    const OxDbObjectId downstream = addStructureAtEnd(*db, structures.front(), pipes[i]);
    joined = join(network, downstream, last ? std::wstring(L"Outfall") : L"MH-" + std::to_wstring(i + 2)) &&
             join(network, pipes[i], L"P-" + std::to_wstring(i + 1));
  }
  const OxDbObjectId second = addNetwork(*db, kNetworkName);
  if (!joined || second.isNull()) {
    say(L"networks: the sample networks could not be made");
    return 1;
  }
  EvReadScope<PnDbNetwork> made(second);
  say(L"Made network \"" + std::wstring(kNetworkName) + L"\" with " + std::to_wstring(pipes.size() + 1) +
      L" structures and " + std::to_wstring(pipes.size()) + L" pipes; a second network asked for as \"" +
      kNetworkName + L"\" was named \"" + (made.isOpen() ? std::wstring(made->getName()) : std::wstring()) + L"\"");
  return 0;
}

// Lists the drawing's networks: name, layer defaults, structures in order, pipes by name.
// 0 when the drawing has networks.
extern "C" int pnHostReportSampleNetworks(OxDbDatabase* db) {
  std::vector<OxDbObjectId> ids;
  if (db == nullptr || !PnDbNetwork::getNetworkIds(ids, db)) {
    say(L"networks: the drawing holds no networks");
    return 1;
  }
  say(L"Networks of the drawing:");
  for (const OxDbObjectId& id : ids) reportNetwork(id);
  return 0;
}
