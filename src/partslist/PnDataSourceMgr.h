// PnDataSourceMgr.h — the data-source manager of the working drawing: the root command modules derive theirs from, and the lookup re-matching uses.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvDataSourceManager.h"

// Wraps the base module's manager of the host's working drawing. Command modules derive
// their data-source managers from it and delete them through it.
class PnDataSourceMgr {
public:
  PnDataSourceMgr();
  virtual ~PnDataSourceMgr() = default;
  // eKeyNotFound without a working drawing or a source of that name.
  Oxad::ErrorStatus findDataSource(const std::wstring& name, OxDbObjectId& id) const;

private:
  PnvDataSourceManager m_manager;
};
