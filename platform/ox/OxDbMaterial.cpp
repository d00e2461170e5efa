// OxDbMaterial.cpp — the name of a material and its filing.
#include "ox/OxDbMaterial.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Guards a material's name by read and write access and files it as a single string after the base
// object's fields.
OX_DEFINE_MEMBERS_EX(OxDbMaterial, OxDbObject, 0, 0, OxProxyFlags::kEraseAllowed, &OxDbMaterial::create,
                     L"OX_MATERIAL", L"OxHost")

std::wstring OxDbMaterial::name() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

Oxad::ErrorStatus OxDbMaterial::setName(const std::wstring& name) {
  // Without write access the name stays as it was and the caller gets the reason.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbMaterial::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  // Goes through a local because readString clears its target on failure, which would lose the
  // name held so far.
  std::wstring name;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  m_name = std::move(name);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbMaterial::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  return filer->writeString(m_name);
}
