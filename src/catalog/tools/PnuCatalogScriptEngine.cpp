// PnuCatalogScriptEngine.cpp — release of the process-wide script host.
#include "catalog/tools/PnuCatalogScriptEngine.h"

#include "catalog/PnCatalogScriptSlot.h"
#include "com/ComScriptHost.h"
#include "com/ComVariant.h"

void releaseScriptHostObject() {
  delete PnCatalogScriptSlot::value();
  PnCatalogScriptSlot::value() = nullptr;
  delete PnCatalogScriptSlot::scriptHost();
  PnCatalogScriptSlot::scriptHost() = nullptr;
}
