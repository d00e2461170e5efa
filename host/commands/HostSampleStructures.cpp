// HostSampleStructures.cpp — the command module's structure step: a structure at every pipe end, joined, and their report.
//
// Like a layout command it puts a structure at each pipe end that has none (of the first
// structure's definition, its rim 2 m above the pipe end), joins each pipe end to the
// structure there and adds new structures to the pipes' network. The report lists each
// structure with the pipes at its slots and whether water flows in or out through them,
// as the structure works it out from the pipes' flow directions.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "HostPlacedParts.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 2); }

std::wstring pointText(const OxGePoint3d& p) { return L"(" + number(p.x) + L", " + number(p.y) + L", " + number(p.z) + L")"; }

// How far apart in plan a pipe end and a structure may be to meet.
constexpr double kMeetingDistance = 0.01;

// The structure standing at the plan point; null when none.
OxDbObjectId structureAt(const std::vector<OxDbObjectId>& structures, const OxGePoint3d& point) {
  for (const OxDbObjectId& id : structures) {
    EvReadScope<PnDbStructure> structure(id);
    if (!structure.isOpen()) continue;
    const OxGePoint3d at = structure->getLocation();
    if (std::hypot(at.x - point.x, at.y - point.y) <= kMeetingDistance) return id;
  }
  return OxDbObjectId::kNull;
}

// A new structure of the model's definition and network at the pipe end.
OxDbObjectId addStructureAt(OxDbDatabase& db, const OxDbObjectId& model, const OxDbObjectId& pipeId,
                            const OxGePoint3d& end, int number) {
  OxDbObjectId definition;
  OxDbObjectId networkId;
  {
    EvReadScope<PnDbStructure> first(model);
    EvReadScope<PnDbPipe> pipe(pipeId);
    if (first.isOpen()) definition = first->getPartDefId();
    if (pipe.isOpen()) networkId = pipe->getNetworkId();
  }
  const OxDbObjectId id = hostAddStructureAt(db, definition, end);
  if (id.isNull()) return id;
  EvWriteScope<PnDbStructure> placed(id);
  if (!placed.isOpen()) return id;
  placed->setName(L"Structure - (" + std::to_wstring(number) + L")");
  if (networkId.isValid() && placed->setNetworkId(networkId) == Oxad::eOk) placed->addToNetwork();
  return id;
}

const wchar_t* relationText(std::uint32_t relation) {
  switch (relation) {
    case PnImpStructure::kFlowIn: return L"inflow";
    case PnImpStructure::kFlowOut: return L"outflow";
    case PnImpStructure::kFlowBidirectional: return L"no flow direction";
    default: return L"not worked out";
  }
}

}  // namespace

// Puts a structure at every pipe end without one and joins every pipe end to the
// structure at it. 0 when every end was joined.
extern "C" int pnHostJoinSampleStructures(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  hostPlacedParts(*db, pipes, structures);
  if (pipes.empty() || structures.empty()) {
    say(L"structures: the drawing holds no pipes or no structure to copy");
    return 1;
  }
  int added = 0;
  int joined = 0;
  for (const OxDbObjectId& pipeId : pipes) {
    for (int slot = 1; slot <= 2; ++slot) {
      OxGePoint3d end;
      {
        EvReadScope<PnDbPipe> pipe(pipeId);
        if (!pipe.isOpen()) return 1;
        if (pipe->getConnectedPartAt(slot).isValid()) continue;
        if (slot == 1) pipe->getStartPoint(end);
        else pipe->getEndPoint(end);
      }
      OxDbObjectId structureId = structureAt(structures, end);
      if (structureId.isNull()) {
        structureId = addStructureAt(*db, structures.front(), pipeId, end, static_cast<int>(structures.size()) + 1);
        if (structureId.isNull()) return 1;
        structures.push_back(structureId);
        ++added;
      }
      EvWriteScope<PnDbPipe> pipe(pipeId);
      if (!pipe.isOpen() || pipe->connectTo(slot, PnPartSlot{structureId, 0}) != Oxad::eOk) {
        say(L"structures: a pipe end could not be joined");
        return 1;
      }
      ++joined;
    }
  }
  say(L"Joined " + std::to_wstring(joined) + L" pipe ends to structures (" + std::to_wstring(added) +
      L" structures added at free ends)");
  return 0;
}

// Lists each structure with its location and the pipes at its slots with their flow
// relation. 0 when there were structures.
extern "C" int pnHostReportSampleStructures(OxDbDatabase* db, const wchar_t* heading) {
  if (db == nullptr) return 1;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  hostPlacedParts(*db, pipes, structures);
  if (structures.empty()) {
    say(L"structures: the drawing holds no structures");
    return 1;
  }
  say(heading != nullptr ? heading : L"Structures:");
  for (const OxDbObjectId& id : structures) {
    EvReadScope<PnDbStructure> structure(id);
    if (!structure.isOpen()) continue;
    int count = 0;
    structure->getConnectedPipeCount(0, count);
    say(L"  " + structure->getName() + L" (" + id.handle().toString() + L") at " + pointText(structure->getLocation()) +
        L", " + std::to_wstring(count) + L" pipes: " + structure->getConnectedPipesText());
    for (int slot = 1; slot <= structure->getConnectionCount(); ++slot) {
      if (!structure->hasConnectionAt(slot)) continue;
      std::uint32_t relation = PnImpStructure::kFlowUndefined;
      structure->getPipeFlowRelation(slot, relation);
      const OxDbObjectId pipeId = structure->getConnectedPartAt(slot);
      EvReadScope<PnDbPipe> pipe(pipeId);
      say(L"    slot " + std::to_wstring(slot) + L": " + (pipe.isOpen() ? pipe->getName() : std::wstring(L"?")) + L" (" +
          pipeId.handle().toString() + L"), " + relationText(relation));
    }
  }
  return 0;
}
