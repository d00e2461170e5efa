// OxDbUtil.h — small helpers over the database that many callers need.
#pragma once
#include "ox/OxDbObjectId.h"
#include <functional>
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbEntity;
class OxDbObject;

// Appends a new entity to the model space of `db`; the entity is closed afterwards
// (the caller opens it again by `id` to change it).
Oxad::ErrorStatus oxdbAppendToModelSpace(OxDbDatabase* db, OxDbEntity* entity, OxDbObjectId& id);

// Adds a new object to the named objects dictionary of `db` under `key` and closes it.
Oxad::ErrorStatus oxdbAddToNamedObjects(OxDbDatabase* db, const std::wstring& key, OxDbObject* obj, OxDbObjectId& id);

// The entry `key` of the dictionary `dictionaryId`; when it is missing and `make` is given,
// the object `make` answers is added under the key (and closed; deleted when it cannot be
// added). The null id when the dictionary does not open or nothing is there.
OxDbObjectId oxdbDictionaryEntry(const OxDbObjectId& dictionaryId, const std::wstring& key,
                                 const std::function<OxDbObject*()>& make = nullptr);
