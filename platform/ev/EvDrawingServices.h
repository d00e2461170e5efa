// EvDrawingServices.h — the framework's per-drawing service object: where a drawing's framework data hangs.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Work on a drawing that is not tied to one object of it (entity collections, outline
// builds) asks for the drawing's service object first: a drawing that has none is not
// ready for framework work. The object it names, the drawing's root dictionary, is
// where the framework keeps a drawing's data.
class EvDrawingServices {
public:
  // The service object of `db`; false without a drawing, or for a drawing that has no
  // root dictionary (one made empty, not read yet).
  static bool find(OxDbDatabase* db, EvDrawingServices& services);

  OxDbDatabase* database() const { return m_db; }
  OxDbObjectId objectId() const { return m_objectId; }

private:
  OxDbDatabase* m_db = nullptr;
  OxDbObjectId m_objectId;
};
