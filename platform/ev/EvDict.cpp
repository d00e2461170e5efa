// EvDict.cpp — named dictionaries of a drawing: open, find by name, add under a name.
#include "ev/EvDict.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxRxClass.h"

// Works on a named dictionary through its id: open looks the name up in the drawing's named
// objects dictionary, and findRecord and addRecord each call it first, then open the dictionary
// themselves. Objects opened here are closed again before the call returns. A null name becomes an
// empty one in the constructor, which open refuses.
OX_DEFINE_MEMBERS(EvDict, OxRxObject)

EvDict::EvDict(const wchar_t* name, OxRxClass* recordClass, OxRxClass* userClass, unsigned flags, OxDbDatabase* db)
    : m_name(name ? name : L""), m_recordClass(recordClass), m_userClass(userClass), m_flags(flags), m_db(db) {}

Oxad::ErrorStatus EvDict::open(OxDbObjectId& id) const {
  id.setNull();
  if (m_db == nullptr) return Oxad::eNoDatabase;
  if (m_name.empty()) return Oxad::eInvalidInput;
  OxDbDictionary* named = nullptr;
  const bool create = (m_flags & kCreateWhenMissing) != 0;
  Oxad::ErrorStatus es = oxdbOpenObject(named, m_db->namedObjectsDictionaryId(), OxDb::kForRead);
  if (es != Oxad::eOk) return es;
  es = named->getAt(m_name, id);
  // Without the create flag a failed lookup is the answer, so a plain query never opens the root
  // for write.
  if (es == Oxad::eOk || !create) {
    named->close();
    return es;
  }
  // Made on first use: the named objects dictionary is opened again for the change.
  named->close();
  if ((es = oxdbOpenObject(named, m_db->namedObjectsDictionaryId(), OxDb::kForWrite)) != Oxad::eOk) return es;
  auto* dictionary = new OxDbDictionary;
  es = named->setAt(m_name, dictionary, id);
  // Once setAt succeeds the new dictionary belongs to the drawing and is only closed; after a
  // failure it is still ours, so it is deleted and the id cleared.
  if (es == Oxad::eOk) {
    dictionary->close();
  } else {
    delete dictionary;
    id.setNull();
  }
  named->close();
  return es;
}

Oxad::ErrorStatus EvDict::findRecord(const std::wstring& recordName, OxDbObjectId& id) const {
  id.setNull();
  OxDbObjectId dictionaryId;
  // With kCreateWhenMissing set, even this lookup makes a missing dictionary, and then reports the
  // record as not found.
  if (const Oxad::ErrorStatus es = open(dictionaryId); es != Oxad::eOk) return es;
  OxDbDictionary* dictionary = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(dictionary, dictionaryId, OxDb::kForRead); es != Oxad::eOk)
    return es;
  const Oxad::ErrorStatus es = dictionary->getAt(recordName, id);
  dictionary->close();
  return es;
}

Oxad::ErrorStatus EvDict::addRecord(const std::wstring& recordName, OxDbObject* record, OxDbObjectId& id) const {
  id.setNull();
  // These checks come before open, so a refused record never causes the dictionary to be made.
  if (record == nullptr || recordName.empty() || record->isDatabaseResident()) return Oxad::eInvalidInput;
  if (m_recordClass != nullptr && !record->isKindOf(m_recordClass)) return Oxad::eWrongObjectType;
  OxDbObjectId dictionaryId;
  if (const Oxad::ErrorStatus es = open(dictionaryId); es != Oxad::eOk) return es;
  OxDbDictionary* dictionary = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(dictionary, dictionaryId, OxDb::kForWrite); es != Oxad::eOk)
    return es;
  Oxad::ErrorStatus es = Oxad::eDuplicateRecordName;
  if (!dictionary->has(recordName)) es = dictionary->setAt(recordName, record, id);
  dictionary->close();
  if (es != Oxad::eOk) return es;
  record->close();
  return Oxad::eOk;
}
