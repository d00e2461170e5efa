// PnLandExternalDrawings.cpp — the drawings the land module's external-reference blocks stand for.
#include "land/PnLandExternalDrawings.h"

#include <map>

#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockReference.h"

namespace {

// Maps block definition ids to drawings in one table for the whole process. The drawings are not
// owned and entries leave only through detach, so a drawing should be detached before it is
// destroyed.
std::map<OxDbObjectId, OxDbDatabase*>& attached() {
  static std::map<OxDbObjectId, OxDbDatabase*> drawings;
  return drawings;
}

}  // namespace

void PnLandExternalDrawings::attach(const OxDbObjectId& blockId, OxDbDatabase* drawing) {
  // Attaching the same block again replaces its drawing.
  if (!blockId.isNull() && drawing != nullptr) attached()[blockId] = drawing;
}

void PnLandExternalDrawings::detach(const OxDbObjectId& blockId) { attached().erase(blockId); }

OxDbDatabase* PnLandExternalDrawings::drawingOf(const OxDbObjectId& blockId) {
  // Stays as given unless the id opens as a block reference.
  OxDbObjectId definition = blockId;
  if (const EvReadScope<OxDbBlockReference> reference(blockId); reference.isOpen())
    definition = reference->blockTableRecord();
  const auto found = attached().find(definition);
  return found != attached().end() ? found->second : nullptr;
}
