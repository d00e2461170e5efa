// PnvDataSourceManager.cpp — the drawing's dictionary of data sources.
#include "pnv/PnvDataSourceManager.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnvDataSource.h"

// Finds and adds data sources in a dictionary that itself hangs in the drawing's named objects
// dictionary. Both methods take the inner dictionary's id from the outer one and close the outer
// before opening the inner. Looking up makes nothing and turns every failure into eKeyNotFound,
// while adding makes the inner dictionary on first use and passes errors on.
Oxad::ErrorStatus PnvDataSourceManager::findDataSource(const std::wstring& name, OxDbObjectId& id) const {
  if (m_db == nullptr) return Oxad::eKeyNotFound;
  OxDbDictionary* named = nullptr;
  if (oxdbOpenObject(named, m_db->namedObjectsDictionaryId(), OxDb::kForRead) != Oxad::eOk) return Oxad::eKeyNotFound;
  OxDbObjectId sourcesId;
  const Oxad::ErrorStatus es = named->getAt(kDictionaryKey, sourcesId);
  named->close();
  if (es != Oxad::eOk) return Oxad::eKeyNotFound;
  OxDbDictionary* sources = nullptr;
  if (oxdbOpenObject(sources, sourcesId, OxDb::kForRead) != Oxad::eOk) return Oxad::eKeyNotFound;
  const Oxad::ErrorStatus found = sources->getAt(name, id);
  sources->close();
  return found == Oxad::eOk ? Oxad::eOk : Oxad::eKeyNotFound;
}

Oxad::ErrorStatus PnvDataSourceManager::addDataSource(PnvDataSource* source, OxDbObjectId& id) {
  if (m_db == nullptr || source == nullptr) return Oxad::eInvalidInput;
  OxDbDictionary* named = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(named, m_db->namedObjectsDictionaryId(), OxDb::kForWrite);
      es != Oxad::eOk)
    return es;
  OxDbObjectId sourcesId;
  if (named->getAt(kDictionaryKey, sourcesId) != Oxad::eOk) {
    auto* made = new OxDbDictionary;
    if (const Oxad::ErrorStatus es = named->setAt(kDictionaryKey, made, sourcesId); es != Oxad::eOk) {
      // A dictionary that setAt refused has no owner in the drawing, so it is deleted here.
      delete made;
      named->close();
      return es;
    }
    // The new dictionary is still open from being added and must be closed before it is opened for
    // write below.
    made->close();
  }
  named->close();
  OxDbDictionary* sources = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(sources, sourcesId, OxDb::kForWrite); es != Oxad::eOk) return es;
  // The source is neither closed nor deleted here, whatever the outcome; that stays with the
  // caller.
  Oxad::ErrorStatus es = sources->has(source->getName()) ? Oxad::eDuplicateRecordName
                                                         : sources->setAt(source->getName(), source, id);
  sources->close();
  return es;
}
