// OxDbEntity.cpp — layer, colour and their filing.
#include "ox/OxDbEntity.h"

#include <cmath>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"

// Holds the properties common to drawable objects and moves them to and from records. Binary
// records carry the layer as an id, exchange records carry it as a name, so exchange input
// resolves the name through the drawing's layer table and ends in the same id setter. Linetype,
// linetype scale and lineweight stay out of the base record; derived classes file them through the
// style field helpers. Setters of filed or style values ask for write access, while highlighting
// does not.
OX_DEFINE_MEMBERS(OxDbEntity, OxDbObject)

std::wstring OxDbEntity::layer() const {
  OxDbLayerTableRecord* record = nullptr;
  // The record is opened just long enough to copy its name, and must be closed again before
  // returning.
  if (oxdbOpenObject(record, m_layerId, OxDb::kForRead) != Oxad::eOk) return std::wstring();
  std::wstring name = record->getName();
  record->close();
  return name;
}

Oxad::ErrorStatus OxDbEntity::setLayer(const OxDbObjectId& layerId) {
  if (layerId.isNull()) return Oxad::eNullObjectId;
  // The id's class is checked without opening the object. Both id checks come before the write
  // check, so a bad id reports its own error even on an entity that is not open for write.
  if (layerId.objectClass() == nullptr || !layerId.objectClass()->isDerivedFrom(OxDbLayerTableRecord::desc()))
    return Oxad::eWrongObjectType;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_layerId = layerId;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::setLayer(const std::wstring& layerName) {
  OxDbDatabase* db = database();
  if (db == nullptr) return Oxad::eNoDatabase;
  OxDbLayerTable* table = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(table, db->layerTableId(), OxDb::kForRead); es != Oxad::eOk)
    return es;
  OxDbObjectId id;
  const Oxad::ErrorStatus found = table->getAt(layerName, id);
  // Closed before the lookup result is tested, so a name that is not found does not leave the
  // table open.
  table->close();
  if (found != Oxad::eOk) return found;
  return setLayer(id);
}

Oxad::ErrorStatus OxDbEntity::setColorIndex(std::int16_t index) {
  // 0 to 256 are accepted, both ends included; 256 is by layer, so -1 and 257 are refused.
  if (index < 0 || index > 256) return Oxad::eOutOfRange;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_colorIndex = index;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::setLinetypeId(const OxDbObjectId& linetypeId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_linetypeId = linetypeId;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::setLinetypeScale(double scale) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Written as a negated comparison so that NaN is refused along with zero and negative scales;
  // `scale <= 0.0` would let NaN through.
  if (!(scale > 0.0)) return Oxad::eInvalidInput;
  m_linetypeScale = scale;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::setLineweight(std::int32_t weight) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_lineweight = weight;
  return Oxad::eOk;
}

void OxDbEntity::setDatabaseDefaults(OxDbDatabase* db) {
  if (db == nullptr) db = database();
  // Without a database or write access the entity is left as it was, and the caller gets no status
  // to tell.
  if (db == nullptr || assertWriteEnabled() != Oxad::eOk) return;
  m_layerId = db->layerZeroId();
  m_colorIndex = 256;
}

Oxad::ErrorStatus OxDbEntity::transformBy(const OxGeMatrix3d&) { return Oxad::eNotImplemented; }

Oxad::ErrorStatus OxDbEntity::getGeomExtents(OxGeExtents3d&) const { return Oxad::eInvalidExtents; }

Oxad::ErrorStatus OxDbEntity::explode(std::vector<OxDbEntity*>&) const { return Oxad::eNotApplicable; }

void OxDbEntity::list() const {
  OxEdCommandLine::print(L"Class: " + isA()->name());
  OxEdCommandLine::print(L"Handle: " + std::to_wstring(getDbHandle().value()));
  OxEdCommandLine::print(L"Layer: " + layer());
}

Oxad::ErrorStatus OxDbEntity::highlight(const OxDbFullSubentPath&) {
  m_highlighted = true;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::unhighlight(const OxDbFullSubentPath&) {
  m_highlighted = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::recordGraphicsModified(bool setModified) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_graphicsModified = setModified;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEntity::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Layer, then colour: dwgInFields reads them in this order, and since this is part of every
  // entity's record, a change here shifts all fields that derived classes write after it.
  filer->writeHardPointerId(m_layerId);
  filer->writeInt16(m_colorIndex);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbEntity::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  filer->readHardPointerId(&m_layerId);
  filer->readInt16(&m_colorIndex);
  return filer->filerStatus();
}

void OxDbEntity::writeStyleFields(OxDbDwgFiler* filer) const {
  filer->writeHardPointerId(OxDbHardPointerId(m_linetypeId));
  filer->writeDouble(m_linetypeScale);
  filer->writeInt32(m_lineweight);
}

Oxad::ErrorStatus OxDbEntity::readStyleFields(OxDbDwgFiler* filer, StyleFields& fields) {
  // Read into a local first, so the caller's `fields` keep their values when a read fails or the
  // scale is refused.
  StyleFields read;
  filer->readHardPointerId(&read.linetypeId);
  filer->readDouble(&read.linetypeScale);
  // One status test after three reads is enough, because a filer's reads stop at the first error.
  if (const Oxad::ErrorStatus es = filer->readInt32(&read.lineweight); es != Oxad::eOk) return es;
  // The negated comparison catches NaN, zero and negatives, and isfinite catches infinity; a scale
  // of 0.5 passes.
  if (!(read.linetypeScale > 0.0) || !std::isfinite(read.linetypeScale)) {
    filer->setError(Oxad::eFilerError, L"entity record: a linetype scale of " + std::to_wstring(read.linetypeScale));
    return filer->filerStatus();
  }
  fields = read;
  return Oxad::eOk;
}

// Makes no write-access check of its own and does not validate; it is meant for values that
// readStyleFields has already accepted, or for the defaults of StyleFields.
void OxDbEntity::setStyleFields(const StyleFields& fields) {
  m_linetypeId = fields.linetypeId;
  m_linetypeScale = fields.linetypeScale;
  m_lineweight = fields.lineweight;
}

Oxad::ErrorStatus OxDbEntity::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfOutFields(filer); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(L"OxDbEntity");
  // The layer goes out by name rather than by id, and is an empty string when its record does not
  // open.
  filer->writeString(8, layer());
  filer->writeInt16(62, m_colorIndex);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbEntity::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dxfInFields(filer); es != Oxad::eOk) return es;
  // The reader must stand at this class's marker, which dxfOutFields writes before the layer and
  // colour.
  if (!filer->atSubclassData(L"OxDbEntity")) return Oxad::eBadDxfSequence;
  std::wstring layerName;
  filer->readString(8, &layerName);
  filer->readInt16(62, &m_colorIndex);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  // A name can be resolved only through a database's layer table, so without one, or without a
  // name, the current layer stays.
  if (!layerName.empty() && database() != nullptr) setLayer(layerName);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbEntity::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = OxDbObject::audit(info); es != Oxad::eOk) return es;
  // The layer is examined in the first pass only, and only for an entity in a database, since the
  // replacement layer comes from there.
  if (info->auditPass() != OxDb::kAuditPass1 || database() == nullptr) return Oxad::eOk;
  if (m_layerId.isValid() && m_layerId.objectClass()->isDerivedFrom(OxDbLayerTableRecord::desc())) return Oxad::eOk;
  info->errorsFound(1);
  info->printError(this, L"layer", L"names no layer", info->fixErrors() ? L"set to layer 0" : L"left");
  // The error has been counted by now whether or not it gets fixed; a fix is counted only once the
  // layer has really been replaced.
  if (info->fixErrors() && assertWriteEnabled() == Oxad::eOk) {
    m_layerId = database()->layerZeroId();
    info->errorsFixed(1);
  }
  return Oxad::eOk;
}
