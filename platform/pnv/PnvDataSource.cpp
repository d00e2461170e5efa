// PnvDataSource.cpp — the objects a data source created, filed as soft references.
#include "pnv/PnvDataSource.h"

#include <algorithm>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvBaseModuleLoad.h"

// Keeps the name of a data source and the ids of the objects it created, and files both with the
// drawing. The ids are soft pointers, so listing an object here neither owns it nor keeps it
// alive. Classes are not stored: they are worked out from the ids at each request.
OX_DEFINE_MEMBERS_EX(PnvDataSource, OxDbObject, 0, 0, 0, &PnvDataSource::create, L"PNV_DATA_SOURCE", kPnvBaseAppName)

Oxad::ErrorStatus PnvDataSource::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnvDataSource::addCreatedObject(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // An id already listed is left in its place and still answers eOk, so callers may report the
  // same object twice.
  if (std::find(m_created.begin(), m_created.end(), id) == m_created.end()) m_created.push_back(id);
  return Oxad::eOk;
}

void PnvDataSource::getCreatedIds(std::vector<OxDbObjectId>& ids) const { ids = m_created; }

void PnvDataSource::getCreatedClasses(std::vector<const OxRxClass*>& classes) const {
  classes.clear();
  // Classes come out in order of first appearance, so ids of classes A, B, A give A, B; an id
  // without a class adds nothing.
  for (const OxDbObjectId& id : m_created) {
    const OxRxClass* cls = id.objectClass();
    if (cls != nullptr && std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
  }
}

Oxad::ErrorStatus PnvDataSource::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Name, count, ids: dwgInFields reads in this same order, so the two must change together.
  filer->writeString(m_name);
  filer->writeUInt32(static_cast<std::uint32_t>(m_created.size()));
  for (const OxDbObjectId& id : m_created) filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnvDataSource::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  // Everything is read into locals first, so a read that fails midway leaves the name and the list
  // as they were.
  std::wstring name;
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count comes from the file, so it is checked before it drives the loop.
  if (!oxdbCheckCount(filer, count, 4)) return Oxad::eFilerError;
  std::vector<OxDbObjectId> created;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    created.push_back(id);
  }
  m_name = std::move(name);
  m_created = std::move(created);
  return Oxad::eOk;
}
