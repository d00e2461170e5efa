// PnDataSourceMgr.h — the base module's data-source manager of the working drawing, as re-matching uses it.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvDataSourceManager.h"

// Wraps the base module's manager of the host's working drawing.
class PnDataSourceMgr {
public:
  PnDataSourceMgr();
  virtual ~PnDataSourceMgr() = default;
  // eKeyNotFound without a working drawing or a source of that name.
  Oxad::ErrorStatus findDataSource(const std::wstring& name, OxDbObjectId& id) const;

private:
  PnvDataSourceManager m_manager;
};
