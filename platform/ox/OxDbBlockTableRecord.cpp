// OxDbBlockTableRecord.cpp — entity ownership of a block.
#include "ox/OxDbBlockTableRecord.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbOwnedIdList.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"

// Keeps the ordered list of entities that belong to a block, together with its flag byte. New
// entities and clones both go through appendOxDbEntity, which has the database take the object
// with this record as owner and then notes its id. Erasing and filing work from that same id list.
OX_DEFINE_MEMBERS_EX(OxDbBlockTableRecord, OxDbSymbolTableRecord, 0, 0, 0, &OxDbBlockTableRecord::create,
                     L"OX_BLOCK", L"OxHost")

Oxad::ErrorStatus OxDbBlockTableRecord::appendOxDbEntity(OxDbEntity* entity) {
  OxDbObjectId id;
  return appendOxDbEntity(id, entity);
}

Oxad::ErrorStatus OxDbBlockTableRecord::appendOxDbEntity(OxDbObjectId& id, OxDbEntity* entity) {
  id.setNull();
  if (entity == nullptr) return Oxad::eInvalidInput;
  // An entity belongs to at most one block, so one that already sits in a database is refused
  // instead of moved.
  if (entity->isDatabaseResident()) return Oxad::eAlreadyInDb;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  OxDbDatabase* db = database();
  if (db == nullptr) return Oxad::eNotInDatabase;
  // The id joins the list after the database has accepted the entity, so a failed add leaves the
  // block as it was.
  if (const Oxad::ErrorStatus es = db->addOxDbObject(id, entity, objectId()); es != Oxad::eOk) return es;
  if (entity->layerId().isNull()) entity->setLayer(db->layerZeroId());
  m_entities.push_back(id);
  return Oxad::eOk;
}

std::vector<OxDbObjectId> OxDbBlockTableRecord::entityIds(bool includeErased) const {
  std::vector<OxDbObjectId> out;
  out.reserve(m_entities.size());
  for (const OxDbObjectId& id : m_entities)
    if (id.isValid() || (includeErased && id.isErased())) out.push_back(id);
  return out;
}

Oxad::ErrorStatus OxDbBlockTableRecord::subErase(bool erasing) {
  if (const Oxad::ErrorStatus es = OxDbSymbolTableRecord::subErase(erasing); es != Oxad::eOk) return es;
  for (const OxDbObjectId& id : m_entities) {
    OxDbObject* entity = nullptr;
    // The last argument lets erased entities be opened too, without which un-erasing the block
    // could not bring them back.
    if (oxdbOpenObject(entity, id, OxDb::kForWrite, true) != Oxad::eOk) continue;
    if (entity->isErased() != erasing) entity->erase(erasing);
    entity->close();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockTableRecord::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbSymbolTableRecord::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeUInt8(m_flags);
  return oxdbWriteOwnedIds(filer, m_entities);
}

Oxad::ErrorStatus OxDbBlockTableRecord::dwgInFields(OxDbDwgFiler* filer) {
  // The fields must be read in the order dwgOutFields writes them: base record, flag byte, entity
  // ids.
  if (const Oxad::ErrorStatus es = OxDbSymbolTableRecord::dwgInFields(filer); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readUInt8(&m_flags); es != Oxad::eOk) return es;
  return oxdbReadOwnedIds(filer, m_entities);
}

Oxad::ErrorStatus OxDbBlockTableRecord::setFlag(std::uint8_t flag, bool on) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // With flags 0x5, clearing 0x1 gives 0x4; the other bits keep their values.
  m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbBlockTableRecord::addOwnedClone(OxDbObject* clone, const OxDbObject&, OxDbIdMapping&) {
  auto* entity = OxDbEntity::cast(clone);
  if (entity == nullptr) return Oxad::eInvalidOwnerObject;
  OxDbObjectId id;
  return appendOxDbEntity(id, entity);
}

OxDbObjectId OxDbBlockTableRecord::tableIdIn(const OxDbDatabase* db) const {
  return db ? db->blockTableId() : OxDbObjectId();
}

bool OxDbBlockTableRecord::isLayout() const {
  const std::wstring& own = getName();
  const std::wstring_view paper = OXDB_PAPER_SPACE;
  // Model space must match as a whole, paper space by its first characters, so "*Paper_Space0"
  // counts as a layout. Case does not matter.
  return winEqualNoCase(own, OXDB_MODEL_SPACE) ||
         (own.size() >= paper.size() && winEqualNoCase(std::wstring_view(own).substr(0, paper.size()), paper));
}
