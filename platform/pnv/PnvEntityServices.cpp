// PnvEntityServices.cpp — the base module's services on single objects.
#include "pnv/PnvEntityServices.h"

#include <vector>

#include "ev/PnDbGeo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"

// Answers small questions about single drawing objects and searches a drawing for one by its
// attribute text. The type tests rest on casts that yield null for other kinds of object. Before
// changing an object, a caller can ask isPreparedForWrite and then call prepareForWrite, which
// upgrades only when the object is not writable yet.
bool PnvEntityServices::isFeature(const OxDbObject* object) { return PnDbGeo::cast(object) != nullptr; }

std::wstring PnvEntityServices::layerName(const OxDbObject* object) {
  const OxDbEntity* entity = OxDbEntity::cast(object);
  return entity ? entity->layer() : std::wstring();
}

bool PnvEntityServices::isPreparedForWrite(const OxDbObject* object) {
  return object != nullptr && object->isWriteEnabled();
}

Oxad::ErrorStatus PnvEntityServices::prepareForWrite(OxDbObject* object) {
  if (object == nullptr) return Oxad::eNullObjectId;
  if (object->isWriteEnabled()) return Oxad::eOk;
  return object->upgradeOpen();
}

// A linear scan that opens the objects one at a time for read; the first match in the order of the
// collected ids wins.
OxDbObjectId PnvEntityServices::findObjectByAttribute(OxDbDatabase* db, const OxRxClass* cls, std::uint32_t attributeId,
                                                      const std::wstring& text) {
  if (db == nullptr || cls == nullptr) return OxDbObjectId::kNull;
  std::vector<OxDbObjectId> ids;
  db->appendObjectIdsOfClass(cls, ids);
  for (const OxDbObjectId& id : ids) {
    if (id.isEffectivelyErased()) continue;
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) continue;
    // Made anew for each object, so no text read from an earlier one can match.
    PnAttribute value(attributeId);
    const auto* bin = dynamic_cast<const IPnAttributeBin*>(object);
    // The bin is the opened object itself seen through another interface, so it must be read
    // before the close below.
    const bool found = bin != nullptr && bin->getAttribute(value, nullptr) != 0 && value.text() == text;
    object->close();
    if (found) return id;
  }
  return OxDbObjectId::kNull;
}
