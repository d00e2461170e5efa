// PnDbRenderMaterialMapping.cpp — runtime class and material attribute of the render-material mapping.
#include "land/PnDbRenderMaterialMapping.h"

#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"

// Keeps the mapping's material as one object-id attribute in the object's attribute bin, which the
// getter and the setter reach through the implementation object.
OX_DEFINE_MEMBERS(PnDbRenderMaterialMapping, PnDbObject)

OxDbObjectId PnDbRenderMaterialMapping::getMaterialId() const {
  const PnImpObj* imp = impForRead();
  const PnAttributeBin* bin = PnAttributeBin::of(imp);
  PnAttribute material(PnRenderMaterialAttribute::kMaterialOfMapping);
  // A missing bin and a missing attribute both read as no material.
  if (bin == nullptr || !bin->getAttribute(material)) return OxDbObjectId::kNull;
  return material.objectIdValue();
}

Oxad::ErrorStatus PnDbRenderMaterialMapping::setMaterialId(const OxDbObjectId& materialId) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpObj* imp = impForWrite(&es);
  // The status filled in by impForWrite tells the caller why access was refused.
  if (imp == nullptr) return es;
  PnAttribute material(PnRenderMaterialAttribute::kMaterialOfMapping);
  material.setObjectIdValue(materialId);
  return PnAttributeBin::obtain(imp)->setAttribute(material);
}
