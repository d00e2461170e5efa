// OxDbProxyObject.cpp — runtime class and the limits of a proxy.
#include "ox/OxDbProxyObject.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbProxyObject, OxDbObject, 0, 0, 0, &OxDbProxyObject::create, L"OX_PROXY_OBJECT", L"OxHost")

Oxad::ErrorStatus OxDbProxyObject::wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  // The kept bytes hold handles of this drawing, which mean nothing in another one.
  clone = nullptr;
  return Oxad::eNotApplicable;
}

Oxad::ErrorStatus OxDbProxyObject::subErase(bool erasing) {
  if (erasing && (m_data.proxyFlags & OxProxyFlags::kEraseAllowed) == 0) return Oxad::eNotApplicable;
  return OxDbObject::subErase(erasing);
}
