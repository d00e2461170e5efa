// PnDbViewPipeAndStructureTable.h — the display of pipe and structure tables.
#pragma once
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"

// Draws pipe and structure tables from their laid-out drawable (the table's last
// refresh): set-up finds the table in the drawing source, drawing replays the drawable.
// Filed as the label representations are. Stored in drawings as "PN_DISP_REP_PIPE_TABLE".
class PnDbViewPipeAndStructureTable : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbViewPipeAndStructureTable)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_REP_FILING_PATTERN()
public:
  ~PnDbViewPipeAndStructureTable() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // The base's set-up, then the source's entity must be a pipe and structure table: it
  // and the source are kept in the data (kPrepareDraw); otherwise the table is cleared
  // and the answer is kPrepareNothing.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False when the data holds no drawable; otherwise it is drawn and the answer is true.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // Clears both fields, then the base's release.
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
};
