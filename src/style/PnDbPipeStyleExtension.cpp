// PnDbPipeStyleExtension.cpp — registration of PnDbPipeStyleExtension.
#include "style/PnDbPipeStyleExtension.h"

PN_DEFINE_DB_CLASS_UNVERSIONED(PnDbPipeStyleExtension, PnDbStyle, L"PN_PIPE_STYLE_EXTENSION", PnProxy::kQuietEntityDisplay, 25, -1, -1)
