// PnDbCatchment.h — the hydrology module's catchment: a drainage area that drains to a structure.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttributeBin.h"

// What the network module knows of a catchment: its class and its values by attribute id
// (area, time of concentration, runoff coefficient, the structure it drains to), read and
// written through its attribute bin. The values are filed with the drawing.
class PnDbCatchment : public OxDbObject, public IPnAttributeBin {
  OX_DECLARE_MEMBERS(PnDbCatchment)
public:
  static constexpr std::uint32_t kArea = 0x0207402D;
  static constexpr std::uint32_t kTimeOfConcentration = 0x02074029;
  static constexpr std::uint32_t kRunoffCoefficient = 0x0207400A;
  static constexpr std::uint32_t kDrainsTo = 0x0F074035;

  static OxRxObject* create() { return new PnDbCatchment; }
  PnDbCatchment();
  ~PnDbCatchment() override;

  // Read access to get, write access to set; the stored values only.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void doAttributeAction(int) override {}
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override { m_values.appendIds(ids); }
  void listTemplateFields(const PnvNameTemplateContext&, std::vector<std::uint32_t>&) const override {}

  // The three values and the drain target in one call (write access): eOk, or the write
  // check's status.
  Oxad::ErrorStatus setValues(double area, double runoffCoefficient, double timeOfConcentration,
                              const OxDbObjectId& drainsTo);

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

private:
  PnAttributeBin m_values;
};
