// OxDbUtil.h — small helpers over the database that many callers need.
#pragma once
#include <functional>
#include <string>

#include "ox/OxDbObjectId.h"

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbEntity;
class OxDbObject;

// Appends a new entity to the model space of `db`; the entity is closed afterwards
// (the caller opens it again by `id` to change it).
Oxad::ErrorStatus oxdbAppendToModelSpace(OxDbDatabase* db, OxDbEntity* entity, OxDbObjectId& id);

// Adds a new object to the named objects dictionary of `db` under `key` and closes it.
Oxad::ErrorStatus oxdbAddToNamedObjects(OxDbDatabase* db, const std::wstring& key, OxDbObject* obj, OxDbObjectId& id);

// The entry of `key` in a dictionary; when it is missing and `making` is set, `make`'s new
// object is added under the key (deleted again when the dictionary refuses it). Null when
// the dictionary does not open or the entry is missing.
OxDbObjectId oxdbDictionaryEntry(const OxDbObjectId& dictionaryId, const std::wstring& key, bool making,
                                 const std::function<OxDbObject*()>& make);
