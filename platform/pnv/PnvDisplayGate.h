// PnvDisplayGate.h — the base module's two drawing tests and per-drawing display object that gate the drawing of network parts.
#pragma once

class EvStreamOxad;
class OxDbDatabase;
class OxDbEntity;

// Before a network part is drawn, its representation asks the base module whether the
// gate applies: the first drawing test answers whether the gate governs the entity, the
// second whether this draw is exempt from it. Only a governed entity in a draw that is
// not exempt is then held to its drawing's display object and its network's display flag.
class PnvDisplayGate {
public:
  // First test: true for an entity that lies in a drawing. An entity outside any (a
  // preview, an in-memory copy) has no drawing state or network to consult.
  static bool governs(const OxDbEntity* entity);
  // Second test: true while the draw drags the entity: what the user moves is shown
  // whatever its drawing or network say.
  static bool exempts(const EvStreamOxad& stream);

  // The per-drawing display object: made the first time drawing is refused or allowed
  // in a drawing (for example while a long pass over networks suspends their display),
  // dropped with the drawing. A drawing without one accepts drawing.
  static bool hasDrawingDisplay(const OxDbDatabase* db);
  static bool drawingAccepts(const OxDbDatabase* db);
  static void setDrawingAccepts(OxDbDatabase* db, bool accepts);
};
