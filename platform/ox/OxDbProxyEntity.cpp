// OxDbProxyEntity.cpp — runtime class and the limits of a proxy.
#include "ox/OxDbProxyEntity.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbProxyEntity, OxDbEntity, 0, 0, 0, &OxDbProxyEntity::create, L"OX_PROXY_ENTITY", L"OxHost")

Oxad::ErrorStatus OxDbProxyEntity::wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  // The kept bytes hold handles of this drawing, which mean nothing in another one.
  clone = nullptr;
  return Oxad::eNotApplicable;
}

Oxad::ErrorStatus OxDbProxyEntity::subErase(bool erasing) {
  if (erasing && (m_data.proxyFlags & OxProxyFlags::kEraseAllowed) == 0) return Oxad::eNotApplicable;
  return OxDbEntity::subErase(erasing);
}
