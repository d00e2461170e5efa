// HostNetworkRepair.cpp — the demo's network repair passes: the LandXML network element, a free pipe end joined to a structure placed there, a route, elevation ranges, the parts check.
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"
#include "win/WinText.h"

namespace {

// Matched exactly against the keys of the network name map; without a network of this name the run
// stops with 1 before any network is changed.
constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
// The rim of the structure placed at a free end stands this far above the pipe end.
constexpr double kRimAboveEnd = 2.0;
// An outfall pipe: its run and fall.
constexpr double kOutfallRun = 30.0;
// Over the run of 30.0 the outfall falls 30.0 * 0.01 = 0.3.
constexpr double kOutfallSlope = 0.01;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 3); }

// Gives "?" for a part that does not open, so a report line can still be put together when an id
// leads nowhere.
std::wstring nameOf(const OxDbObjectId& id) {
  EvReadScope<PnDbNetworkPartBase> part(id);
  return part.isOpen() ? std::wstring(part->getName()) : std::wstring(L"?");
}

// The LandXML file the structure attributes step wrote beside the drawing.
void reportLandXml(const std::filesystem::path& path) {
  // The parse result is false both for a file that cannot be read and for one that is not
  // well-formed XML; either way the same line is printed and the pass goes on.
  pugi::xml_document xml;
  if (!xml.load_file(path.c_str())) {
    say(L"  " + path.filename().wstring() + L": not written");
    return;
  }
  // A missing element gives pugixml's null node, whose children and attributes are null too and
  // read as empty text. The chain therefore needs no checks: a file without a PipeNetwork prints
  // empty quotes.
  const pugi::xml_node network = xml.child("LandXML").child("PipeNetworks").child("PipeNetwork");
  const auto text = [&](const char* attribute) { return winFromUtf8(network.attribute(attribute).value()); };
  say(L"  " + path.filename().wstring() + L": PipeNetwork \"" + text("name") + L"\", description \"" + text("desc") +
      L"\", alignment \"" + text("alignmentRef") + L"\", type " + text("pipeNetType"));
}

// Filled by findFreeEnd or, failing that, by layOutfall; joinFreeEnd then works from it without
// needing to know which of the two supplied it. The network may be another one than the trunk.
struct FreeEnd {
  OxDbObjectId network;
  OxDbObjectId pipe;
  OxGePoint3d point;
};

// The first pipe end of the drawing's networks that joins nothing.
bool findFreeEnd(const std::map<std::wstring, OxDbObjectId>& networks, FreeEnd& found) {
  // The map is ordered by name, so the networks are searched alphabetically and the first usable
  // end wins, in whichever network it lies.
  for (const auto& [name, networkId] : networks) {
    std::vector<OxDbObjectId> pipes;
    {
      EvReadScope<PnDbNetwork> network(networkId);
      if (!network.isOpen()) continue;
      network->getPipeIds(pipes);
    }
    for (const OxDbObjectId& id : pipes) {
      EvReadScope<PnDbPipe> pipe(id);
      if (!pipe.isOpen()) continue;
      for (const int slot : {1, 2}) {
        if (pipe->hasConnectionAt(slot)) continue;
        // Set before the point is known to be readable, so after a false result it can still hold
        // a rejected candidate. The caller may use it only after true, or once layOutfall has
        // overwritten it.
        found = {networkId, id, {}};
        if ((slot == 1 ? pipe->getStartPoint(found.point) : pipe->getEndPoint(found.point)) == Oxad::eOk) return true;
      }
    }
  }
  return false;
}

// The family and size filter of the first of the parts that has them.
bool partSizeOf(const std::vector<OxDbObjectId>& parts, EvRmCString& familyId, OxDbObjectId& sizeFilterId) {
  for (const OxDbObjectId& id : parts) {
    PnNetworkUtils::findPartSizeFilter(id, sizeFilterId);
    EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
    if (!filter.isOpen()) continue;
    // The filter holds the size, but the family id is read from the family item that owns it.
    EvReadScope<PnDbPartFamilyItem> item(filter->ownerId());
    if (!item.isOpen()) continue;
    familyId = item->getFamilyId();
    return true;
  }
  return false;
}

// Without a free end in the drawing, the network gets an outfall pipe from its lowest
// structure whose two ends join nothing.
bool layOutfall(const OxDbObjectId& networkId, FreeEnd& end) {
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(networkId);
    if (!network.isOpen()) return false;
    network->getPipeIds(pipes);
    network->getStructureIds(structures);
  }
  EvRmCString familyId;
  OxDbObjectId sizeFilterId;
  if (structures.empty() || !partSizeOf(pipes, familyId, sizeFilterId)) return false;
  OxGePoint3d start;
  {
    EvReadScope<PnDbStructure> lowest(structures.back());
    if (!lowest.isOpen()) return false;
    // Only x and y of this location last: z is replaced by the lowest pipe end found in the loop
    // below.
    start = lowest->getLocation();
  }
  // It leaves at the lowest pipe end of the network.
  start.z = std::numeric_limits<double>::max();
  // Both ends of each pipe count, since either may be the lower one. Ends at 12.4 and 11.9 give a
  // start at 11.9, and the outfall then ends at 11.9 - 0.3 = 11.6.
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    OxGePoint3d point;
    if (pipe.isOpen() && pipe->getStartPoint(point) == Oxad::eOk) start.z = std::min(start.z, point.z);
    if (pipe.isOpen() && pipe->getEndPoint(point) == Oxad::eOk) start.z = std::min(start.z, point.z);
  }
  end.network = networkId;
  // The outfall runs along the x axis, so y stays the same and the run is measured in plan.
  end.point = {start.x + kOutfallRun, start.y, start.z - kOutfallRun * kOutfallSlope};
  EvWriteScope<PnDbNetwork> network(networkId);
  return network->addPipe(std::wstring(familyId), sizeFilterId, start, end.point, end.pipe, false) == Oxad::eOk;
}

// Finds or lays a free end, places a structure there, then lets the network join its pipes to
// structures. Answers 0 only when at least one pipe was joined.
int joinFreeEnd(OxDbDatabase& db, const std::map<std::wstring, OxDbObjectId>& networks, const OxDbObjectId& trunk) {
  OxDbTransactionManager* transactions = db.transactionManager();
  // Both ways out of the search must end this transaction: the early return below when no pipe can
  // be laid, and the normal path after the structure is placed.
  transactions->startTransaction();
  FreeEnd end;
  bool laid = false;
  if (!findFreeEnd(networks, end)) {
    laid = layOutfall(trunk, end);
    if (!laid) {
      transactions->endTransaction();
      say(L"  no free pipe end, and no outfall pipe could be laid");
      return 1;
    }
  }
  // The new structure borrows its family and size from one already in the same network, so the ids
  // are read from end.network and not from the trunk.
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(end.network);
    network->getStructureIds(structures);
  }
  EvRmCString familyId;
  OxDbObjectId sizeFilterId;
  partSizeOf(structures, familyId, sizeFilterId);
  OxDbObjectId structureId;
  Oxad::ErrorStatus placed = Oxad::eOk;
  std::int32_t joined = 0;
  {
    EvWriteScope<PnDbNetwork> network(end.network);
    // A pipe end at 11.6 gives an insertion height of 11.6 + 2.0 = 13.6.
    const OxGePoint3d at(end.point.x, end.point.y, end.point.z + kRimAboveEnd);
    placed = network->addStructure(std::wstring(familyId), sizeFilterId, at, 0.0, structureId, sizeFilterId.isNull());
  }
  // The new parts are closed with the transaction before the pass opens them.
  transactions->endTransaction();
  // Joining is tried only with the structure in place; otherwise the count stays 0.
  if (placed == Oxad::eOk) {
    EvWriteScope<PnDbNetwork> network(end.network);
    joined = network->connectPipesToStructures();
  }
  // Reported ahead of the placement result, because nothing here takes the laid pipe out again if
  // the structure fails.
  if (laid)
    say(L"  no free pipe end in the drawing: " + nameOf(end.pipe) + L" laid from the lowest structure, both ends free");
  if (placed != Oxad::eOk) {
    say(L"  a structure could not be placed at the free end of " + nameOf(end.pipe));
    return 1;
  }
  std::wstring ends;
  std::wstring rim;
  {
    EvReadScope<PnDbStructure> structure(structureId);
    if (structure.isOpen()) rim = L" (rim " + number(structure->getRimElevation()) + L")";
  }
  {
    EvReadScope<PnDbPipe> pipe(end.pipe);
    // Read back after the joining, so the line shows what each end really holds; slot 1 is the
    // start and slot 2 the end.
    for (const int slot : {1, 2})
      ends += (ends.empty() ? L"" : L" and ") +
              (pipe.isOpen() && pipe->hasConnectionAt(slot) ? nameOf(pipe->getConnectedPartAt(slot)) : L"nothing");
  }
  say(L"  " + nameOf(structureId) + rim + L" placed at the free end of " + nameOf(end.pipe) + L" (" + number(end.point.x) +
      L", " + number(end.point.y) + L"); connectPipesToStructures joined " + std::to_wstring(joined) +
      L" pipe(s); " + nameOf(end.pipe) + L" now joins " + ends);
  return joined > 0 ? 0 : 1;
}

// Looks for a path between the first and last structure in the network's own list. Fewer than two
// structures give 1 without a printed line.
int reportRoute(const OxDbObjectId& networkId) {
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(networkId);
    if (!network.isOpen()) return 1;
    network->getStructureIds(structures);
  }
  if (structures.size() < 2) return 1;
  std::vector<OxDbObjectId> route;
  double length = 0.0;
  const Oxad::ErrorStatus es =
      PnNetworkUtils::findPartPath(structures.front(), structures.back(), route, length, true);
  std::wstring parts;
  for (const OxDbObjectId& id : route) parts += (parts.empty() ? L"" : L" - ") + nameOf(id);
  if (es != Oxad::eOk) {
    say(L"  no route from " + nameOf(structures.front()) + L" to " + nameOf(structures.back()));
    return 1;
  }
  say(L"  route from " + nameOf(structures.front()) + L" to " + nameOf(structures.back()) + L": " + parts +
      L"; length " + number(length));
  return 0;
}

void reportElevationRanges(const std::map<std::wstring, OxDbObjectId>& networks) {
  for (const auto& [name, id] : networks) {
    // The limits start crossed over, low at the largest double and high at the smallest, so a
    // range left untouched is recognised below by low > high.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    {
      EvReadScope<PnDbNetwork> network(id);
      if (!network.isOpen()) continue;
      network->getElevationRange(low, high);
    }
    if (low > high) say(L"  " + name + L": no parts");
    else say(L"  " + name + L": elevations " + number(low) + L" to " + number(high));
  }
}

}  // namespace

// Joining comes first, so the route, the ranges and the parts check all see the new pipe and
// structure. A failure in one of these passes sets the code to 1 but does not stop the later ones;
// the LandXML and elevation reports do not affect it.
extern "C" int pnHostNetworkRepair(OxDbDatabase* db, const wchar_t* drawingPath) {
  if (db == nullptr || drawingPath == nullptr) return 1;
  reportLandXml(std::filesystem::path(drawingPath).parent_path() / "network.xml");
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto trunk = networks.find(kNetworkName);
  if (trunk == networks.end()) {
    say(L"network repair: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  int code = joinFreeEnd(*db, networks, trunk->second);
  if (reportRoute(trunk->second) != 0) code = 1;
  reportElevationRanges(networks);
  for (const auto& [name, id] : networks) {
    // Read in a scope of its own, so the network is closed again before it is opened for writing
    // below. The mark only changes the printed line: the check runs either way.
    bool marked = false;
    {
      EvReadScope<PnDbNetwork> network(id);
      const PnImpNetwork* imp = network.isOpen() ? PnImpNetwork::cast(network->implementation()) : nullptr;
      marked = imp != nullptr && imp->isMarked();
    }
    say(L"  checkAndRebuildParts of \"" + name + L"\"" +
        (marked ? L" (marked: its blocks come from its source drawing, which is not reachable here):" : L":"));
    EvWriteScope<PnDbNetwork> network(id);
    if (!network.isOpen() || !network->checkAndRebuildParts()) code = 1;
  }
  return code;
}
