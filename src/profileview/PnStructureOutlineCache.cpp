// PnStructureOutlineCache.cpp — keeping and dropping structure outlines seen across a view.
#include "profileview/PnStructureOutlineCache.h"

#include <cmath>
#include <numbers>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnDbNetworkPartDef.h"

PnStructureOutlineCache& PnStructureOutlineCache::instance() {
  static PnStructureOutlineCache cache;
  return cache;
}

// Taking the reactor off each watched drawing needs the const cast, because the set holds const
// pointers.
PnStructureOutlineCache::~PnStructureOutlineCache() {
  // Drawings that outlive the module must not call back into it.
  for (const OxDbDatabase* db : m_watched) const_cast<OxDbDatabase*>(db)->removeReactor(this);
}

void PnStructureOutlineCache::setEnabled(bool on) {
  m_enabled = on;
  if (!on) clear();
}

// Wraps the turn into one circle and rounds it to whole steps of 1e-9 radians, so turns a full
// circle apart share a key: -pi/2 becomes 3*pi/2, which is 4712388980 steps.
PnStructureOutlineCache::Key PnStructureOutlineCache::keyOf(const OxDbObjectId& partDefId, double turn) {
  const double full = 2.0 * std::numbers::pi;
  double t = std::fmod(turn, full);
  if (t < 0.0) t += full;
  auto steps = static_cast<std::int64_t>(std::llround(t * 1e9));
  // An angle just under a full turn can round up to the full turn's step count; that is the same
  // direction as 0 and must give the same key.
  if (steps == static_cast<std::int64_t>(std::llround(full * 1e9))) steps = 0;
  return {partDefId.handle().value(), steps};
}

bool PnStructureOutlineCache::find(const OxDbObjectId& partDefId, double turn, EvPlanOutline& outline) const {
  if (!m_enabled || partDefId.isNull()) return false;
  // The key holds a handle and no drawing, so the drawing has to be picked first.
  const auto drawing = m_outlines.find(partDefId.database());
  if (drawing == m_outlines.end()) return false;
  const auto it = drawing->second.find(keyOf(partDefId, turn));
  if (it == drawing->second.end()) return false;
  outline = it->second;
  return true;
}

void PnStructureOutlineCache::store(const OxDbObjectId& partDefId, double turn, const EvPlanOutline& outline) {
  OxDbDatabase* db = partDefId.database();
  if (!m_enabled || db == nullptr) return;
  // Registers once per drawing, at its first stored outline; without the reactor later edits would
  // leave stale outlines behind.
  if (m_watched.insert(db).second) db->addReactor(this);
  m_outlines[db][keyOf(partDefId, turn)] = outline;
}

std::size_t PnStructureOutlineCache::size() const {
  std::size_t count = 0;
  for (const auto& [db, outlines] : m_outlines) count += outlines.size();
  return count;
}

// Empties the inner maps but leaves m_watched and the reactors alone, so a later store does not
// register a second time.
void PnStructureOutlineCache::clear() {
  for (auto& [db, outlines] : m_outlines) outlines.clear();
}

void PnStructureOutlineCache::changed(const OxDbDatabase* db, const OxDbObject* obj) {
  if (PnDbNetworkPartDef::cast(obj) == nullptr && OxDbBlockTableRecord::cast(obj) == nullptr &&
      OxDb3dSolid::cast(obj) == nullptr)
    return;
  const auto it = m_outlines.find(db);
  if (it != m_outlines.end()) it->second.clear();
}

// Forgets the drawing in both containers, so another one at the same address starts empty and is
// registered again.
void PnStructureOutlineCache::goodbye(const OxDbDatabase* db) {
  m_outlines.erase(db);
  m_watched.erase(db);
}
