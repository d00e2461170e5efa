// PnImpStructure.h — the data and filing of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"
#include "parts/PnImpNetworkPart.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields. So far it keeps its placement (insertion point and
// rotation about Z) and its rim and sump elevations, filed after the network part's
// record.
class PnImpStructure : public PnImpNetworkPart {
  PN_DECLARE_MEMBERS(PnImpStructure)
public:
  ~PnImpStructure() override = default;

  OxGePoint3d location() const override { return m_location; }
  Oxad::ErrorStatus setLocation(const OxGePoint3d& location) override;
  double rotation() const override { return m_rotation; }
  Oxad::ErrorStatus setRotation(double rotation) override;
  double getRimElevation() const { return m_rim; }
  void setRimElevation(double elevation) { m_rim = elevation; }
  double getSumpElevation() const { return m_sump; }
  void setSumpElevation(double elevation) { m_sump = elevation; }

  // The base copy, then the placement and elevations of a structure source.
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // The values change only when the whole record was read.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  OxGePoint3d m_location;
  double m_rotation = 0.0;
  double m_rim = 0.0;
  double m_sump = 0.0;
};
