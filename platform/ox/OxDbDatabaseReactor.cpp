// OxDbDatabaseReactor.cpp — runtime class of database reactors.
#include "ox/OxDbDatabaseReactor.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbDatabaseReactor, OxRxObject)
