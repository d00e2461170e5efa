// PnImpPipe.h — the data and filing of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"
#include "parts/PnImpNetworkPart.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields. So far it keeps the straight centreline between
// its start and end point, filed after the network part's record.
class PnImpPipe : public PnImpNetworkPart {
  PN_DECLARE_MEMBERS(PnImpPipe)
public:
  ~PnImpPipe() override = default;

  const OxGePoint3d& getStartPoint() const { return m_start; }
  const OxGePoint3d& getEndPoint() const { return m_end; }
  void setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end) {
    m_start = start;
    m_end = end;
  }

  // The base copy, then the centreline of a pipe source.
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // The centreline changes only when the whole record was read.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  OxGePoint3d m_start;
  OxGePoint3d m_end;
};
