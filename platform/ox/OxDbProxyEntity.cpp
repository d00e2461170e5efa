// OxDbProxyEntity.cpp — runtime class of the proxy for unknown Entity classes.
#include "ox/OxDbProxyEntity.h"

OX_DEFINE_MEMBERS_EX(OxDbProxyEntity, OxDbEntity, 0, 0, 0, &OxDbProxyEntity::create, L"OX_PROXY_ENTITY", L"OxHost")
