// HostTables.cpp — the demo's pipe table and the drawing of tables.
#include "HostTables.h"

#include <algorithm>
#include <memory>

#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "labels/PnDbViewPipeAndStructureTable.h"
#include "land/PnLandHooks.h"
#include "land/PnTableSegmentData.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"

namespace {

// The columns of the demo's pipe table.
const struct {
  const wchar_t* heading;
  const wchar_t* content;
} kPipeColumns[] = {{L"Pipe", L"<[PipeName]>"}, {L"Plan length", L"<[PipePlanLength]>"}, {L"Slope", L"<[PipeSlope]>"}};

constexpr double kGap = 10.0;

}  // namespace

// Measures the pipe ends to find a position, builds the table through the land hook, fills it with
// update(), and only then hands it to the drawing. Each failure on the way returns the null id,
// and the table made so far is deleted by its unique_ptr. A pipe that does not open or lacks an
// end point is only left out of the measuring.
OxDbObjectId HostTables::addPipeTable(OxDbDatabase& db, const OxDbObjectId& networkId) {
  // To the right of the network's pipes, level with their top.
  double right = 0.0, top = 0.0;
  // Marks that a first point was taken, so the 0.0 starting values never compete with real
  // coordinates: ends at x = -50 and x = -20 give right = -20 and a table at x = -10. With no
  // usable pipe the table stands at (10, 0).
  bool any = false;
  std::vector<OxDbObjectId> pipes;
  {
    // The inner block ends the read scope once the ids are collected, before the pipes are opened.
    const EvReadScope<PnDbNetwork> network(networkId);
    if (!network.isOpen()) return OxDbObjectId::kNull;
    network->getPipeIds(pipes);
  }
  for (const OxDbObjectId& id : pipes) {
    const EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    OxGePoint3d ends[2];
    if (pipe->getStartPoint(ends[0]) != Oxad::eOk || pipe->getEndPoint(ends[1]) != Oxad::eOk) continue;
    for (const OxGePoint3d& p : ends) {
      right = any ? std::max(right, p.x) : p.x;
      top = any ? std::max(top, p.y) : p.y;
      any = true;
    }
  }
  std::unique_ptr<PnDbScheduleTable> made(
      PnLandHooks::instance().createScheduleTable(PnDbPipeAndStructureTable::kPipeTableContext, 0));
  auto* table = PnDbPipeAndStructureTable::cast(made.get());
  if (table == nullptr) return OxDbObjectId::kNull;
  table->setKind(PnDbPipeAndStructureTable::kNetworkPipes);
  table->addSource(networkId);
  table->setTitle(L"Pipes of <[PipeNetworkName]>");
  table->setTextHeight(2.0);
  table->setPosition({right + kGap, top, 0.0});
  for (const auto& column : kPipeColumns)
    table->addColumn(std::make_unique<PnTableSegmentData>(column.heading, column.content));
  if (table->update() != Oxad::eOk) return OxDbObjectId::kNull;
  OxDbObjectId id;
  // The drawing takes the table (and closes it).
  if (oxdbAppendToModelSpace(&db, table, id) != Oxad::eOk) return OxDbObjectId::kNull;
  // Given up only after the append succeeded: earlier, a failed append would leak the table;
  // without it, the table would be deleted while the drawing holds it.
  made.release();
  // In the drawing now, the table hears of its network's changes.
  if (const EvWriteScope<PnDbPipeAndStructureTable> added(id); added.isOpen()) added->registerOnNetworks();
  return id;
}

std::vector<OxDbObjectId> HostTables::tables(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(PnDbPipeAndStructureTable::desc(), ids);
  return ids;
}

std::size_t HostTables::draw(OxDbDatabase& db, EvStreamOxad& stream) {
  PnDbViewPipeAndStructureTable representation;
  std::size_t drawn = 0;
  for (const OxDbObjectId& id : tables(db)) {
    const EvReadScope<PnDbPipeAndStructureTable> table(id);
    if (!table.isOpen()) continue;
    stream.setEntity(table.get());
    if (representation.drawEntity(stream)) ++drawn;
    // Cleared while the table is still open, so the stream keeps no pointer past the read scope.
    stream.setEntity(nullptr);
  }
  return drawn;
}

std::vector<std::wstring> HostTables::rows(const OxDbObjectId& tableId) {
  const EvReadScope<PnDbPipeAndStructureTable> table(tableId);
  if (!table.isOpen()) return {};
  const std::vector<std::vector<std::wstring>> cells = table->getCells();
  std::size_t count = 0;
  // The cells come column by column and are turned into rows here. The longest column sets the
  // number of lines: columns of 4, 4 and 3 cells give 4 lines, the last with an empty third cell.
  for (const auto& column : cells) count = std::max(count, column.size());
  std::vector<std::wstring> lines;
  for (std::size_t r = 0; r < count; ++r) {
    std::wstring line;
    for (const auto& column : cells) {
      if (!line.empty()) line += L" | ";
      line += r < column.size() ? column[r] : std::wstring();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
