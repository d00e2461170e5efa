// OxDbProxyObject.cpp — runtime class of the proxy for unknown Object classes.
#include "ox/OxDbProxyObject.h"

OX_DEFINE_MEMBERS_EX(OxDbProxyObject, OxDbObject, 0, 0, 0, &OxDbProxyObject::create, L"OX_PROXY_OBJECT", L"OxHost")
