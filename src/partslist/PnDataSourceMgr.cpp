// PnDataSourceMgr.cpp — data sources of the working drawing.
#include "partslist/PnDataSourceMgr.h"

#include "ox/OxDbHostApplicationServices.h"

namespace {

// Binds a data-source manager to the drawing that is the host's working one at construction, with
// a null drawing when there are no host services, and forwards lookups to it.
OxDbDatabase* workingDatabase() {
  const OxDbHostApplicationServices* services = oxdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

PnDataSourceMgr::PnDataSourceMgr() : m_manager(workingDatabase()) {}

Oxad::ErrorStatus PnDataSourceMgr::findDataSource(const std::wstring& name, OxDbObjectId& id) const {
  return m_manager.findDataSource(name, id);
}
