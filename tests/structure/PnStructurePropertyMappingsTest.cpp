// The drawing's part property mappings applied to a structure: unset values filled, force, fields that give nothing, the inlet type first, the entry flag, and how catalog and family ids compare.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureSlots.h"

namespace {

namespace A = PnStructureAttr;

// Checks how a drawing's property mappings turn the fields of a structure's part into attribute
// values. The fixture builds an inlet whose part carries a catalog id, a family id, an inner
// diameter of 0.75 and a length of -1; a test then stores mappings for some pair of ids, presets
// attributes where needed and applies the mappings with or without force. The ids decide whether
// an entry is found, the inlet type is settled first, and the mapped fields then fill the grate
// attributes. One test bypasses the drawing and supplies the mappings through the shared slot.
class StructurePropertyMappings : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    const OxDbObjectId definition = addDefinitionOf(
        L"Inlet", L"Structure_Domain", L"Struct_InletOutlet",
        {pntest::textField(L"Catalog_ID", L"Cat-A"), pntest::textField(L"Catalog_PartID", L"FAM-1"),
         pntest::makeReal(L"StructInnerDiameter", 0, 0.75), pntest::makeReal(L"StructLength", 0, -1.0)});
    structure = addStructure({0, 0, 0}, 0.0, 100.0, 98.0, definition);
    join(network, structure, L"Inlet 1", false);
  }
  // The drawing's mappings: the catalog's family maps the inlet type (to 1) and the grate
  // width and length to two fields.
  void map(const wchar_t* catalogId, const wchar_t* familyId) {
    EvWriteScope<PnDbPartPropertyMappings> mappings(PnDbPartPropertyMappings::getMappingsId(&db, true));
    ASSERT_TRUE(mappings.isOpen());
    // The inlet type is mapped to a fixed value, while the two sizes below name a field by context
    // and index, so their numbers come from the part of the structure at hand.
    PnAttribute type(A::kInletType);
    type.setIntValue(1);
    ASSERT_TRUE(mappings->setMapping(catalogId, familyId, A::kInletType, type));
    ASSERT_TRUE(mappings->setMappedIntPair(catalogId, familyId, A::kGrateWidth, PnContextId::eStructInnerDiameter, 0));
    ASSERT_TRUE(mappings->setMappedIntPair(catalogId, familyId, A::kGrateLength, PnContextId::eStructLength, 0));
  }
  bool apply(bool force) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    return s->applyPartPropertyMappings(force);
  }
  void setInt(std::uint32_t id, std::int32_t value) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute attribute(id);
    attribute.setIntValue(value);
    ASSERT_EQ(s->setAttribute(attribute, nullptr), 1);
  }
  void setReal(std::uint32_t id, double value) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute attribute(id);
    attribute.setRealValue(value);
    ASSERT_EQ(s->setAttribute(attribute, nullptr), 1);
  }
  double real(std::uint32_t id) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnAttribute attribute(id);
    EXPECT_EQ(s->getAttribute(attribute, nullptr), 1) << std::hex << id;
    return attribute.realValue();
  }
  std::int32_t inletType() {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnAttribute attribute(A::kInletType);
    // The answer is not checked, so a test can also ask about a structure whose inlet type was
    // never set; the tests below then expect 0.
    s->getAttribute(attribute, nullptr);
    return attribute.intValue();
  }

  OxDbObjectId network;
  OxDbObjectId structure;
};

}  // namespace

TEST_F(StructurePropertyMappings, AMappedInletTypeSwitchesFirstAndTheFieldsFillItsNewAttributes) {
  map(L"Cat-A", L"FAM-1");
  EXPECT_TRUE(apply(false));
  EXPECT_EQ(inletType(), 1);
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 0.75);
  // A field of -1 writes nothing: the length keeps the settings default it entered with.
  EXPECT_DOUBLE_EQ(real(A::kGrateLength), 0.6);
}

TEST_F(StructurePropertyMappings, WithoutForceASetValueIsKeptAndAZeroOneIsFilled) {
  map(L"Cat-A", L"FAM-1");
  setInt(A::kInletType, 1);
  setReal(A::kGrateWidth, 2.5);
  apply(false);
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 2.5);
  // Zero counts as not set, so the next pass fills in the field's 0.75 even without force, where
  // 2.5 was kept.
  setReal(A::kGrateWidth, 0.0);
  EXPECT_TRUE(apply(false));
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 0.75);
  // With force a set value is replaced; a field of 0 or less still writes nothing.
  setReal(A::kGrateWidth, 2.5);
  setReal(A::kGrateLength, 1.5);
  EXPECT_TRUE(apply(true));
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 0.75);
  EXPECT_DOUBLE_EQ(real(A::kGrateLength), 1.5);
}

// The drawing's mappings carry no per-family flag; a family entry with flag 0 is stood in
// for through the structures' slot, which is restored afterwards.
namespace {
// Kept outside the function because the slot takes a plain function pointer, which cannot capture
// a test's local data.
PnPartFamilyMappings g_standIn;
// Hands out the same families whatever the database or catalog id, so only the family id still has
// to match.
bool standInFamilies(OxDbDatabase*, const EvRmCString&, PnPartFamilyMappings& families) {
  families = g_standIn;
  return true;
}
}  // namespace

TEST_F(StructurePropertyMappings, AnEntryFlagOfZeroAppliesTheFieldsButNotTheInletType) {
  PnPartFamilyMapping family;
  family.flag = 0;
  PnAttribute type(A::kInletType);
  type.setIntValue(1);
  family.attributes.emplace(A::kInletType, type);
  family.attributes.emplace(A::kGrateWidth, PnPartFamilyMapping::fieldReference(PnContextId::eStructInnerDiameter, 0));
  g_standIn = {{L"FAM-1", family}};
  const auto kept = pnStructureSlots().getPartPropertyMappings;
  pnStructureSlots().getPartPropertyMappings = &standInFamilies;
  // A type other than the mapped 1 makes it visible whether the mapping was applied to it.
  setInt(A::kInletType, 3);
  setReal(A::kGrateWidth, 0.0);
  const bool applied = apply(true);
  pnStructureSlots().getPartPropertyMappings = kept;
  EXPECT_TRUE(applied);
  EXPECT_EQ(inletType(), 3);
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 0.75);
}

TEST_F(StructurePropertyMappings, TheDrawingsMappingsApplyEveryEntrysInletType) {
  map(L"Cat-A", L"FAM-1");
  setInt(A::kInletType, 3);
  // The same start as with flag 0, but here force does replace the 3 with the mapped 1.
  EXPECT_TRUE(apply(true));
  EXPECT_EQ(inletType(), 1);
}

TEST_F(StructurePropertyMappings, TheCatalogIdComparesWithoutCase) {
  map(L"CAT-a", L"FAM-1");
  EXPECT_TRUE(apply(false));
  EXPECT_EQ(inletType(), 1);
}

TEST_F(StructurePropertyMappings, NoMappingsNoEntryOrAGeometryEnginePartChangeNothing) {
  EXPECT_FALSE(apply(false));
  // The part says "FAM-1". Unlike the catalog id, the family id is compared with its case, so this
  // entry is not found even with force.
  map(L"Cat-A", L"fam-1");
  EXPECT_FALSE(apply(true)) << "a family id in another case is another family";
  EXPECT_EQ(inletType(), 0);
  const OxDbObjectId definition = addDefinitionOf(
      L"Engine inlet", L"Structure_Domain", L"Struct_InletOutlet",
      {pntest::textField(L"Catalog_ID", L"Cat-A"), pntest::textField(L"Catalog_PartID", L"fam-1"),
       pntest::textField(L"Geometry_Engine", L"yes")});
  // The member now names the new structure, so the helpers work on it. Its ids match the stored
  // entry exactly, which leaves the geometry engine field as the reason that nothing is applied.
  structure = addStructure({10, 0, 0}, 0.0, 100.0, 98.0, definition);
  join(network, structure, L"Inlet 2", false);
  EXPECT_FALSE(apply(true));
  EXPECT_EQ(inletType(), 0);
}

TEST_F(StructurePropertyMappings, TheNetworksPassAppliesTheMappingsToEachOfItsStructures) {
  map(L"Cat-A", L"FAM-1");
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->applyPartPropertyMappingsToStructures(false), 1);
  }
  // Without force, the network's pass gives the same type and width as applying the mappings to
  // the structure itself.
  EXPECT_EQ(inletType(), 1);
  EXPECT_DOUBLE_EQ(real(A::kGrateWidth), 0.75);
}
