// PnNetworkUtilsMaterial.cpp — a framework entity given the render material of a land module's mapping.
#include "parts/PnNetworkUtils.h"

#include "ev/EvEntityDisplayComponent.h"
#include "ev/PnDbEntity.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGiMapper.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeValueObject.h"

namespace {

// The mapping's texture scale and rotation.
constexpr std::uint32_t kMappingScale = 0x0205E004;
constexpr std::uint32_t kMappingRotation = 0x0205E005;

// A real of the bin, or what its value object gives; `fallback` when it has neither.
double realOf(const PnAttributeBin* bin, std::uint32_t id, double fallback) {
  PnAttribute attribute(id);
  if (bin == nullptr || !bin->getAttribute(attribute)) return fallback;
  double value = fallback;
  // A value object decides alone: if it yields no real the fallback is used, and the attribute's
  // own kind is not looked at.
  if (attribute.hasValueObject()) return attribute.valueObject()->getReal(value) ? value : fallback;
  // The kind must be exactly real; a value of another kind is not converted but gives the
  // fallback.
  return attribute.kind() == PnAttribute::eReal ? attribute.realValue() : fallback;
}

// An object id of the bin; null when absent or when it holds no id (a value object gives
// reals only).
OxDbObjectId idOf(const PnAttributeBin* bin, std::uint32_t id) {
  PnAttribute attribute(id);
  if (bin == nullptr || !bin->getAttribute(attribute) || attribute.hasValueObject() ||
      !PnAttribute::isObjectIdKind(attribute.kind()))
    return OxDbObjectId::kNull;
  return attribute.objectIdValue();
}

}  // namespace

// Reads the mapping first, then writes the material both to the entity's attributes and to its
// display component. Both must be set, as they hold the same material in two places.
Oxad::ErrorStatus PnNetworkUtils::applyRenderMaterial(OxDbEntity* entity, const OxDbObjectId& landObjectId,
                                                      OxDbObjectId& materialId) {
  PnDbEntity* framework = PnDbEntity::cast(entity);
  // The display component is checked before anything is written, since the mapper and material end
  // up there.
  if (framework == nullptr || framework->displayComponent() == nullptr) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbRenderMaterialMapping> mapping(landObjectId, OxDb::kForRead,
                                                          PnOpenedObject<PnDbRenderMaterialMapping>::Typed{});
  if (!mapping) return mapping.status();
  const PnAttributeBin* values = PnAttributeBin::of(mapping->implementation());
  // A mapping without a material gives a null id, which is written to the entity like any other.
  const OxDbObjectId material = idOf(values, PnRenderMaterialAttribute::kMaterialOfMapping);
  const double scale = realOf(values, kMappingScale, 1.0);
  const double rotation = realOf(values, kMappingRotation, 0.0);

  // Must come before the bin is obtained and changed, as the entity has to be open for write.
  if (const Oxad::ErrorStatus es = framework->assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttributeBin* own = PnAttributeBin::obtain(framework->implementation());
  if (own == nullptr) return Oxad::eInvalidInput;
  PnAttribute entityMaterial(PnRenderMaterialAttribute::kMaterialOfEntity);
  entityMaterial.setObjectIdValue(material);
  if (const Oxad::ErrorStatus es = own->setAttribute(entityMaterial); es != Oxad::eOk) return es;
  // Set only once the attribute is stored, so an earlier failure leaves the caller's id as it was.
  materialId = material;

  OxGiMapper mapper;
  mapper.setProjection(OxGiMapper::kBox);
  mapper.setAutoTransform(OxGiMapper::kNone);
  // The product applies from right to left: scale, then the mapper's own transform, then the turn
  // about z. Leaving the mapper's own transform aside, scale 2 and a quarter turn take (1,0,0) to
  // (2,0,0) and then to (0,2,0). The defaults 1.0 and 0.0 change nothing.
  mapper.setTransform(OxGeMatrix3d::rotation(rotation, OxGeVector3d::kZAxis) * mapper.transform() *
                      OxGeMatrix3d::scaling(scale));
  EvEntityDisplayComponent* display = framework->displayComponent();
  display->setMapper(mapper);
  display->setMaterial(material);
  return Oxad::eOk;
}
