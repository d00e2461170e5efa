// PnDbViewPipeAndStructureTable.h — the display of pipe and structure tables.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws pipe and structure tables. Stored in drawings as "PN_DISP_REP_PIPE_TABLE".
class PnDbViewPipeAndStructureTable : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbViewPipeAndStructureTable)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbViewPipeAndStructureTable() override = default;
};
