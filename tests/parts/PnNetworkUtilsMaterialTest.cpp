// A framework entity given the render material of a land module's render-material mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ev/EvEntityDisplayComponent.h"
#include "ev/EvOpenScope.h"
#include "ev/PnDbEntity.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMaterial.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGiMapper.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnFixedRealValue.h"

namespace {

// The attributes under which a mapping stores its scale and its rotation in radians; the tests
// write them straight into the mapping's attribute bin.
constexpr std::uint32_t kMappingScale = 0x0205E004;
constexpr std::uint32_t kMappingRotation = 0x0205E005;

// Each test gets its own database. The helpers return ids of objects that are closed again, so the
// tested function can open the mapping by its id and a test can open the entity as it needs.
class RenderMaterialTest : public ::testing::Test {
protected:
  OxDbObjectId addMaterial() {
    auto* material = new OxDbMaterial;
    material->setName(L"Concrete");
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, material), Oxad::eOk);
    material->close();
    return id;
  }
  // A mapping naming the material, with the attributes that are given.
  OxDbObjectId addMapping(const OxDbObjectId& material, const PnAttribute* scale, const PnAttribute* rotation) {
    auto* mapping = new PnDbRenderMaterialMapping;
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, mapping), Oxad::eOk);
    // With a null id the material is not set at all, which gives the case of a mapping without
    // material.
    if (!material.isNull()) {
      EXPECT_EQ(mapping->setMaterialId(material), Oxad::eOk);
    }
    // The attributes go directly into the implementation's bin and not through a setter of the
    // mapping, so write access is claimed first.
    EXPECT_EQ(mapping->assertWriteEnabled(), Oxad::eOk);
    PnAttributeBin* bin = PnAttributeBin::obtain(mapping->implementation());
    // A null pointer leaves its attribute out of the bin, so that the default has to apply.
    for (const PnAttribute* value : {scale, rotation}) {
      if (value != nullptr) {
        EXPECT_EQ(bin->setAttribute(*value), Oxad::eOk);
      }
    }
    mapping->close();
    return id;
  }
  OxDbObjectId addEntity() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbEntity, id), Oxad::eOk);
    if (OxDbObject* object = nullptr; oxdbOpenObject(object, id, OxDb::kForRead) == Oxad::eOk) object->close();
    return id;
  }
  static PnAttribute real(std::uint32_t id, double value) {
    PnAttribute attribute(id);
    attribute.setRealValue(value);
    return attribute;
  }
  // Reads the material the entity itself has stored. An entity without a bin and one without this
  // attribute both give the null id, so null means that nothing was assigned.
  static OxDbObjectId materialOf(const PnDbEntity& entity) {
    PnAttribute value(PnRenderMaterialAttribute::kMaterialOfEntity);
    const PnAttributeBin* bin = PnAttributeBin::of(entity.implementation());
    return bin != nullptr && bin->getAttribute(value) ? value.objectIdValue() : OxDbObjectId::kNull;
  }

  OxDbDatabase db;
};

}  // namespace

// The mapping's material goes to the entity, and its display component renders it with a
// box mapper without automatic transform, turned by the rotation and scaled by the scale;
// missing values count as scale 1 and rotation 0, a value object gives its value.
TEST_F(RenderMaterialTest, TheEntityTakesTheMappingsMaterialWithABoxMapperTurnedAndScaled) {
  const OxDbObjectId material = addMaterial();
  // Thirty degrees. With scale 2.5 the x axis must go to about (2.165, 1.25), that is 2.5 times
  // cosine 0.866 and sine 0.5.
  const double turn = std::numbers::pi / 6.0;
  const PnAttribute scale = real(kMappingScale, 2.5);
  const PnAttribute rotation = real(kMappingRotation, turn);
  // Has the scale's id but holds a value object in place of a plain number; the object answers
  // 4.0, which must be used as the scale.
  PnAttribute computed(kMappingScale);
  computed.setValueObject(std::make_shared<pntest::FixedRealValue>(4.0));
  struct Case {
    const char* name;
    OxDbObjectId mapping;
    OxDbObjectId material;
    double scale;
    double rotation;
  };
  const Case cases[] = {
      {"scaled and turned", addMapping(material, &scale, &rotation), material, 2.5, turn},
      {"nothing but the material", addMapping(material, nullptr, nullptr), material, 1.0, 0.0},
      {"no material, a computed scale", addMapping(OxDbObjectId::kNull, &computed, nullptr), OxDbObjectId::kNull,
       4.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh entity for each case, so a material or mapper set by an earlier case can't make a
    // later one pass.
    const OxDbObjectId entityId = addEntity();
    EvWriteScope<PnDbEntity> entity(entityId);
    ASSERT_TRUE(entity.isOpen());
    // Starts with an id that is not null, so in the case without material the null result must
    // have been written by the call.
    OxDbObjectId out = db.layerZeroId();
    ASSERT_EQ(PnNetworkUtils::applyRenderMaterial(entity.get(), c.mapping, out), Oxad::eOk);
    EXPECT_EQ(out, c.material);
    // The material has to agree in three places: the returned id, the entity's stored attribute
    // and its display component.
    EXPECT_EQ(materialOf(*entity.get()), c.material);
    const EvEntityDisplayComponent* display = entity->displayComponent();
    EXPECT_EQ(display->materialId(), c.material);
    const OxGiMapper& mapper = display->mapper();
    EXPECT_EQ(mapper.projection(), OxGiMapper::kBox);
    EXPECT_EQ(mapper.autoTransform(), OxGiMapper::kNone);
    // The images of the axes show the transform: x is turned about z and scaled, while z is only
    // scaled, so the scale is the same along the axis of rotation.
    const OxGePoint3d x = OxGePoint3d(1, 0, 0).transformBy(mapper.transform());
    EXPECT_NEAR(x.x, c.scale * std::cos(c.rotation), 1e-12);
    EXPECT_NEAR(x.y, c.scale * std::sin(c.rotation), 1e-12);
    EXPECT_NEAR(OxGePoint3d(0, 0, 1).transformBy(mapper.transform()).z, c.scale, 1e-12);
  }
}

// What is no framework entity, a land object of another class and an entity that may not
// be changed leave the entity and the answer as they were.
TEST_F(RenderMaterialTest, NothingChangesWithoutAFrameworkEntityAMappingOrWriteAccess) {
  const OxDbObjectId material = addMaterial();
  const OxDbObjectId mapping = addMapping(material, nullptr, nullptr);
  // A valid id as the start value shows that a failed call leaves its output alone, which a null
  // start value could not tell from a reset.
  const OxDbObjectId untouched = db.layerZeroId();
  {
    // A line is a drawable entity but no PnDbEntity, and it is refused with the same status as a
    // null pointer.
    OxDbLine line(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0));
    OxDbObjectId out = untouched;
    EXPECT_EQ(PnNetworkUtils::applyRenderMaterial(&line, mapping, out), Oxad::eInvalidInput);
    EXPECT_EQ(PnNetworkUtils::applyRenderMaterial(nullptr, mapping, out), Oxad::eInvalidInput);
    EXPECT_EQ(out, untouched);
  }
  const OxDbObjectId entityId = addEntity();
  {
    // The write scope has to end before the read scope below opens the same entity.
    EvWriteScope<PnDbEntity> entity(entityId);
    OxDbObjectId out = untouched;
    EXPECT_NE(PnNetworkUtils::applyRenderMaterial(entity.get(), material, out), Oxad::eOk) << "a material is no mapping";
    EXPECT_NE(PnNetworkUtils::applyRenderMaterial(entity.get(), OxDbObjectId::kNull, out), Oxad::eOk);
    EXPECT_EQ(out, untouched);
    // An identity mapper shows that the display component was not touched before the refusal.
    EXPECT_TRUE(entity->displayComponent()->mapper().isIdentity());
  }
  EvReadScope<PnDbEntity> entity(entityId);
  OxDbObjectId out = untouched;
  // The read scope hands out a const entity, so the cast is needed to reach the function at all.
  // The mapping is a good one here, which leaves the missing write access as the only reason to
  // refuse.
  EXPECT_EQ(PnNetworkUtils::applyRenderMaterial(const_cast<PnDbEntity*>(entity.get()), mapping, out),
            Oxad::eNotOpenForWrite);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(materialOf(*entity.get()), OxDbObjectId::kNull);
  EXPECT_TRUE(entity->displayComponent()->mapper().isIdentity());
}
