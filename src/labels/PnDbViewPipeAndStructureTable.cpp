// PnDbViewPipeAndStructureTable.cpp — drawing pipe and structure tables.
#include "labels/PnDbViewPipeAndStructureTable.h"

#include "ev/EvStreamOxad.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "labels/PnViewPipeAndStructureTableTData.h"

// Draws a table in steps that share one data object: createData makes it, prepareDraw fills it
// from the stream's entity, draw replays the drawable kept there, and finishDraw lets go of the
// table and stream.
PN_DEFINE_DB_CLASS(PnDbViewPipeAndStructureTable, PnDbDispRep, L"PN_DISP_REP_PIPE_TABLE", PnProxy::kNone, 25, 1007, -1)
PN_DEFINE_REP_FILING_PATTERN(PnDbViewPipeAndStructureTable, PnDbDispRep)

using TData = PnViewPipeAndStructureTableTData;

std::unique_ptr<EvDispRepTData> PnDbViewPipeAndStructureTable::createData() const { return std::make_unique<TData>(); }

int PnDbViewPipeAndStructureTable::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  // Any other answer of the base ends the set-up and is passed on unchanged, before the data is
  // touched.
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* cache = TData::cast(&data);
  if (cache == nullptr) return kPrepareNothing;
  const auto* table = PnDbPipeAndStructureTable::cast(stream.entity());
  if (table == nullptr) {
    cache->table = nullptr;
    return kPrepareNothing;
  }
  cache->table = table;
  cache->source = &stream;
  // Fetched once here, so draw needs only the data and not the table.
  cache->drawable = table->getDrawable();
  return kPrepareDraw;
}

bool PnDbViewPipeAndStructureTable::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const auto* cache = TData::cast(&data);
  if (cache == nullptr || cache->drawable == nullptr) return false;
  cache->drawable->draw(stream, false);
  return true;
}

int PnDbViewPipeAndStructureTable::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* cache = TData::cast(&data)) {
    // Both pointers refer to objects of the current drawing, so they are dropped before the base's
    // release.
    cache->table = nullptr;
    cache->source = nullptr;
  }
  return PnDbDispRep::finishDraw(stream, data);
}
