// HostStructureGeometry.cpp — the demo's look at the laid-out network's structures: sizes, sump, connection points, pipe depths, a move.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

// Lists each structure of one named network with its size, sump, connection points and the pipes
// in its slots, then moves the second structure in plan and prints the outcome. The listing comes
// first, so it shows the network as it was before the move. The move runs inside a transaction,
// and the structure and its pipes are opened again afterwards to print where they now lie.
constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
// The pipe invert elevation a structure answers per slot.
constexpr std::uint32_t kPipeInvertElevation = 0x0205B10F;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winGeneralWText(value, 4); }

std::wstring point(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// Serves both the listing and the line after the move, so the size before and the size chosen by
// the resize read alike.
std::wstring sizeOf(const PnDbStructure& structure) {
  EvRmCString name;
  structure.getPartDataValueAsString(PnContextId::ePartSizeName, 0, name);
  double width = 0, length = 0, height = 0;
  structure.getDimensions(width, length, height);
  return L"\"" + std::wstring(name) + L"\" (" + number(width) + L" x " + number(length) + L", height " + number(height) +
         L")";
}

void listStructure(const OxDbObjectId& id) {
  EvReadScope<PnDbStructure> structure(id);
  if (!structure.isOpen()) return;
  say(L"    " + std::wstring(structure->getName()) + L" at " + point(structure->getLocation()) + L": size " +
      sizeOf(*structure.get()) + L", sump " + number(structure->getSumpElevation()));
  std::vector<OxGePoint3d> points;
  structure->getConnectionPoints(points);
  std::wstring text = L"      connection points:";
  if (points.empty()) text += L" none (pipes end at the insertion point)";
  for (const OxGePoint3d& p : points) text += L" " + point(p);
  say(text);
  // Slots count from 1 up to and including the connection count. Empty ones are skipped, so the
  // printed slot numbers can have gaps.
  for (int slot = 1; slot <= structure->getConnectionCount(); ++slot) {
    if (!structure->hasConnectionAt(slot)) continue;
    PnAttribute invert(kPipeInvertElevation);
    double depth = 0.0;
    // The two calls report success differently: the first answers nonzero, the second eOk. A slot
    // is listed only when both values were obtained.
    if (!structure->getConnectedPipeValue(invert, slot) || structure->getPipeInvertDepth(slot, depth) != Oxad::eOk)
      continue;
    EvReadScope<PnDbPipe> pipe(structure->getConnectedPartAt(slot));
    say(L"      slot " + std::to_wstring(slot) + L": " + std::wstring(pipe.isOpen() ? pipe->getName() : L"?") +
        L", invert " + number(invert.realValue()) + L", invert depth " + number(depth));
  }
}

}  // namespace

// Returns 0 once the move has been tried and reported, and 1 when the database, the network,
// enough structures or the structure to move is lacking.
extern "C" int pnHostStructureGeometry(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"structure geometry: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    // If the network does not open, the list stays empty and the count test below ends the step.
    if (network.isOpen()) network->getStructureIds(structures);
  }
  // Index 1 is used below. With three structures it has one on either side; with five it is still
  // the second, not the third.
  if (structures.size() < 3) {
    say(L"structure geometry: the network has fewer than three structures");
    return 1;
  }
  say(L"The laid-out network's structures (size, sump, connection points, each pipe's invert and depth):");
  for (const OxDbObjectId& id : structures) listStructure(id);

  // The middle structure in plan (the list runs from the highest rim).
  const OxDbObjectId middle = structures[1];
  OxDbTransactionManager* transactions = db->transactionManager();
  transactions->startTransaction();
  std::vector<OxDbObjectId> pipes;
  Oxad::ErrorStatus status = Oxad::eOk;
  {
    // The write scope has its own block, so the structure is closed before the transaction ends.
    EvWriteScope<PnDbStructure> structure(middle);
    if (!structure.isOpen()) {
      // The early return has to end the transaction too, or it would stay open after the step.
      transactions->endTransaction();
      say(L"structure geometry: the middle structure does not open");
      return 1;
    }
    // Taken before the move, so the pipes reported below are those joined to the structure at its
    // old place.
    structure->getConnectedPartIds(pipes);
    // Only x and y change: a structure at (10, 20, 5) is sent to (12, 21, 5). The status is kept
    // for the report and does not stop the step.
    status = structure->setLocationAndResize(structure->getLocation() + OxGeVector3d(2, 1, 0));
  }
  transactions->endTransaction();
  EvReadScope<PnDbStructure> moved(middle);
  if (!moved.isOpen()) {
    say(L"structure geometry: the moved structure does not open");
    return 1;
  }
  say(L"  moved " + std::wstring(moved->getName()) + L" by (2, 1, 0) to " + point(moved->getLocation()) +
      L"; its resize answered " + std::to_wstring(status) + L" and chose " + sizeOf(*moved.get()));
  // The ids are of connected parts, so one that does not open as a pipe is passed over.
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    OxGePoint3d start;
    OxGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    say(L"    " + std::wstring(pipe->getName()) + L" now runs " + point(start) + L" to " + point(end));
  }
  return 0;
}
