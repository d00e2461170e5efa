// PnLandDrawingDelegate.cpp — per-drawing records of objects read, kept for a module.
#include "land/PnLandDrawingDelegate.h"

#include "ox/OxRxEvent.h"

PnLandDrawingDelegate::PnLandDrawingDelegate() : m_watcher(*this) {
  if (OxRxEvent* events = oxrxEvent()) events->addReactor(&m_watcher);
}

PnLandDrawingDelegate::~PnLandDrawingDelegate() {
  if (OxRxEvent* events = oxrxEvent()) events->removeReactor(&m_watcher);
}

EvDrawingRecord* PnLandDrawingDelegate::drawingRecord(OxDbDatabase* db) {
  if (db == nullptr) return nullptr;
  return &m_records[db];
}

void PnLandDrawingDelegate::notify(OxDbDatabase* db) { m_records.erase(db); }

EvDelegateClass PnLandDrawingDelegate::delegateClass() {
  return []() -> EvDelegate* { return new PnLandDrawingDelegate; };
}
