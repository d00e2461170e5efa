// OxDbBody.cpp — runtime class of body entities.
#include "ox/OxDbBody.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbBody, OxDbModelerEntity, 0, 0, 0, &OxDbBody::create, L"OX_BODY", L"OxHost")
