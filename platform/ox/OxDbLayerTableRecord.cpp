// OxDbLayerTableRecord.cpp — layer properties and their filing.
#include "ox/OxDbLayerTableRecord.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Guards the changes to a layer's properties and files them after the base record's fields.
// Reading and writing must keep the same order and the same version condition, because the fields
// carry no names in the stream.
OX_DEFINE_MEMBERS_EX(OxDbLayerTableRecord, OxDbSymbolTableRecord, 0, 0, 0, &OxDbLayerTableRecord::create,
                     L"OX_LAYER", L"OxHost")

Oxad::ErrorStatus OxDbLayerTableRecord::setColorIndex(std::int16_t index) {
  // Both ends are allowed: 0 and 256 pass, -1 and 257 do not. The range is tested first, so a bad
  // index is reported even without write access.
  if (index < 0 || index > 256) return Oxad::eOutOfRange;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_colorIndex = index;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLayerTableRecord::setIsOff(bool off) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_off = off;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_frozen = frozen;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLayerTableRecord::setIsLocked(bool locked) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_locked = locked;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLayerTableRecord::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbSymbolTableRecord::dwgOutFields(filer); es != Oxad::eOk) return es;
  // The results of the single calls are not looked at; the filer's status at the end stands for
  // them all.
  filer->writeInt16(m_colorIndex);
  filer->writeBool(m_off);
  filer->writeBool(m_frozen);
  if (filer->objectVersion() >= kLockedVersion) filer->writeBool(m_locked);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbLayerTableRecord::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbSymbolTableRecord::dwgInFields(filer); es != Oxad::eOk) return es;
  filer->readInt16(&m_colorIndex);
  filer->readBool(&m_off);
  filer->readBool(&m_frozen);
  // Cleared first, because a record of an older version has no such item and the object may hold
  // true from before.
  m_locked = false;
  if (filer->objectVersion() >= kLockedVersion) filer->readBool(&m_locked);
  return filer->filerStatus();
}

OxDbObjectId OxDbLayerTableRecord::tableIdIn(const OxDbDatabase* db) const {
  // Without a database there is no table to name, so the id is a default one.
  return db ? db->layerTableId() : OxDbObjectId();
}
