// OxEdEditorReactor.cpp — runtime class of editor reactors.
#include "ox/OxEdEditorReactor.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxEdEditorReactor, OxRxObject)
