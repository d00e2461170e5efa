// PnDataSourceMgr.h — the exported root of data-source managers; it holds nothing yet.
#pragma once

// Command modules derive their data-source managers from it and delete them through it.
class PnDataSourceMgr {
public:
  virtual ~PnDataSourceMgr() = default;
};
