// PnvEntityServices.h — the base module's small services on single objects: feature test, layer name, write preparation, lookup by attribute.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbObject;
class OxRxClass;

class PnvEntityServices {
public:
  // Whether the object is one of the base module's features (a geometric framework entity).
  static bool isFeature(const OxDbObject* object);
  // The layer the base module reports for an entity; empty for an object that is none.
  static std::wstring layerName(const OxDbObject* object);
  // The base module's first preparation query before it changes an object's own
  // bookkeeping: true when the object is open for write already.
  static bool isPreparedForWrite(const OxDbObject* object);
  // The second step: an object open for read is upgraded to write (no undo is recorded
  // and it is not marked modified); the upgrade's status.
  static Oxad::ErrorStatus prepareForWrite(OxDbObject* object);
  // The first object of the class in the drawing (erased ones passed over) whose
  // attribute bin holds the text attribute with exactly that text; null when none.
  static OxDbObjectId findObjectByAttribute(OxDbDatabase* db, const OxRxClass* cls, std::uint32_t attributeId,
                                            const std::wstring& text);
};
