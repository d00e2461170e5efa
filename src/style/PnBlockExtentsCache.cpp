// PnBlockExtentsCache.cpp — keeping and dropping the sizes of symbol blocks.
#include "style/PnBlockExtentsCache.h"

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEntity.h"

// Keeps block sizes per drawing and watches each drawing with one reactor, added by the first
// store. A change to an entity or block empties that drawing's sizes but leaves the reactor
// attached. When the drawing goes away, both its sizes and its watched entry are dropped.
PnBlockExtentsCache& PnBlockExtentsCache::instance() {
  static PnBlockExtentsCache cache;
  return cache;
}

PnBlockExtentsCache::~PnBlockExtentsCache() {
  // Drawings that outlive the module must not call back into it.
  for (const OxDbDatabase* db : m_watched) const_cast<OxDbDatabase*>(db)->removeReactor(this);
}

bool PnBlockExtentsCache::find(const OxDbObjectId& blockId, Size& size) const {
  const auto drawing = m_sizes.find(blockId.database());
  if (drawing == m_sizes.end()) return false;
  const auto it = drawing->second.find(blockId);
  if (it == drawing->second.end()) return false;
  size = it->second;
  return true;
}

void PnBlockExtentsCache::store(const OxDbObjectId& blockId, const Size& size) {
  OxDbDatabase* db = blockId.database();
  if (db == nullptr) return;
  if (m_watched.insert(db).second) db->addReactor(this);
  m_sizes[db][blockId] = size;
}

void PnBlockExtentsCache::changed(const OxDbDatabase* db, const OxDbObject* obj) {
  if (OxDbEntity::cast(obj) != nullptr || OxDbBlockTableRecord::cast(obj) != nullptr) forget(db);
}

// The drawing stays in m_watched, so the next store refills the map without adding a second
// reactor.
void PnBlockExtentsCache::forget(const OxDbDatabase* db) {
  const auto it = m_sizes.find(db);
  if (it != m_sizes.end()) it->second.clear();
}

// Leaving m_watched keeps the destructor from calling removeReactor on a drawing that is gone.
void PnBlockExtentsCache::goodbye(const OxDbDatabase* db) {
  m_sizes.erase(db);
  m_watched.erase(db);
}
