// PnvDisplayGate.cpp — the drawing tests and the per-drawing display objects.
#include "pnv/PnvDisplayGate.h"

#include "ev/EvStreamOxad.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps one accept flag per drawing and answers whether an entity or a draw falls under it. The
// queries only look records up; setDrawingAccepts is what makes one, even when it is called to
// allow drawing, so hasDrawingDisplay stays true after a refusal is lifted.
struct DrawingDisplay {
  bool accepts = true;
};

PnvDatabaseRecords<DrawingDisplay>& displays() {
  static auto* all = new PnvDatabaseRecords<DrawingDisplay>;  // databases may outlive statics
  return *all;
}

}  // namespace

bool PnvDisplayGate::governs(const OxDbEntity* entity) {
  return entity != nullptr && entity->isDatabaseResident() && entity->database() != nullptr;
}

bool PnvDisplayGate::exempts(const EvStreamOxad& stream) { return stream.isDragging(); }

bool PnvDisplayGate::hasDrawingDisplay(const OxDbDatabase* db) { return displays().find(db) != nullptr; }

bool PnvDisplayGate::drawingAccepts(const OxDbDatabase* db) {
  const DrawingDisplay* display = displays().find(db);
  // No record counts as accepting.
  return display == nullptr || display->accepts;
}

void PnvDisplayGate::setDrawingAccepts(OxDbDatabase* db, bool accepts) {
  if (db == nullptr) return;
  displays().obtain(db).accepts = accepts;
}
