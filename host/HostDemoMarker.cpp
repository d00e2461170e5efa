// HostDemoMarker.cpp — filing of the demo entity.
#include "HostDemoMarker.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Registers the demo entity with the runtime class system and files its fields after those of the
// base class. Writing and reading must keep one order (label, position, count), and both leave the
// count out for object versions below 2.
OX_DEFINE_MEMBERS_EX(HostDemoMarker, OxDbEntity, 25, 0, OxProxyFlags::kEraseAllowed, &HostDemoMarker::create,
                     L"HOST_DEMO_MARKER", L"PnHost")

Oxad::ErrorStatus HostDemoMarker::set(const std::wstring& label, const OxGePoint3d& position, std::int32_t count) {
  // Nothing is changed unless the entity is open for writing.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_label = label;
  m_position = position;
  m_count = count;
  return Oxad::eOk;
}

Oxad::ErrorStatus HostDemoMarker::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeString(m_label);
  filer->writePoint3d(m_position);
  if (filer->objectVersion() >= 2) filer->writeInt32(m_count);
  return filer->filerStatus();
}

Oxad::ErrorStatus HostDemoMarker::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  filer->readString(&m_label);
  filer->readPoint3d(&m_position);
  // Cleared first, so that reading a version 1 record leaves 0 and not a count the object held
  // before.
  m_count = 0;
  if (filer->objectVersion() >= 2) filer->readInt32(&m_count);
  return filer->filerStatus();
}
