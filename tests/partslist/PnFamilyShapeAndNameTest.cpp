// Part families by shape and by name: the factory's and the family's shape id, names and GUIDs, a reset catalog hit.
#include <gtest/gtest.h>

#include <memory>

#include "PnPartsListContentFixture.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDefaultCatalogIds.h"
#include "partslist/PnPartFactory.h"
#include "partslist/PnPartsListCatalog.h"

namespace {

namespace ct = contenttext;
using contenttext::Family;
// The id is kept in upper case on purpose: the fixture also has a family whose id is the same GUID
// in lower case, and the two must not be confused.
constexpr wchar_t kNullStructure[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";

// Builds the table of one family with a single size, 300. The domain decides both the search part
// and the column's context; any domain but "Pipe_Domain" counts as a structure. The shape's
// context and type are parameters, so a shape can be given as text or as a number.
Family shaped(const std::string& name, const std::string& id, const std::string& domain, const std::string& type,
              const std::string& shapeContext, const std::string& shapeType, const std::string& shape) {
  const bool pipe = domain == "Pipe_Domain";
  return {name, id, pipe ? ct::pipeSearch() : ct::structureSearch(),
          ct::tableStart(1) + ct::column("D", pipe ? "PipeInnerDiameter" : "StructDiameter", "float", {"300"}) +
              ct::constant("PDom", "Catalog_Domain", "string", domain) +
              ct::constant("PTyp", "Catalog_PartType", "string", type) +
              ct::constant("PrtNm", "Catalog_PartName", "string", name) +
              ct::constant("PrtID", "Catalog_PartID", "string", id) +
              ct::constant("PrtD", "Catalog_PartDesc", "string", name) + ct::constant("DVer", "DataVersion", "string", "3.0") +
              ct::constant("Shp", shapeContext, shapeType, shape) +
              ct::tableEnd()};
}

// A factory that only holds a family, for asking its shape.
class FamilyHolder : public PnPartFactory {
public:
  explicit FamilyHolder(OxDbDatabase* db) : PnPartFactory(db) {}
  // The factory takes over the family and frees the one it held before.
  void hold(std::unique_ptr<PnDataPartFamily> family) { m_partFamily = std::move(family); }

protected:
  // These hooks stay empty because the tests only ask for the shape and never make a part.
  void createPartBody(int&, const OxDbObjectId&) override {}
  void fillPartRecord(int&, const OxDbObjectId&) override {}
};

// SetUp writes a small pipe and structure catalog to choose from, and the tests ask it for shapes,
// names and GUIDs. The entries are picked for their edge cases: a shape given as a number, two
// families of one name, and an id that equals the null structure's except for its case.
class FamilyShapesAndNames : public contenttest::ContentDrawing {
protected:
  void SetUp() override {
    ContentDrawing::SetUp();
    // The catalogs must be written before the current one is fetched below. The two "Twin"
    // families differ in id and shape, so a lookup by name shows which of them wins.
    writeCatalogs({shaped("Round", "P1", "Pipe_Domain", "Pipe", "SweptShape", "string", "SweptShape_Circular"),
                   shaped("Numbered", "P2", "Pipe_Domain", "Pipe", "SweptShape", "int", "2"),
                   shaped("Twin", "P3", "Pipe_Domain", "Pipe", "SweptShape", "string", "SweptShape_Circular"),
                   shaped("Twin", "P4", "Pipe_Domain", "Pipe", "SweptShape", "string", "SweptShape_Elliptical")},
                  {shaped("Box", "S1", "Structure_Domain", "Struct_Junction", "StructBoundingShape", "string",
                          "BoundingShape_Box"),
                   shaped("Lower null", "d45435f0-874a-4754-bf5e-fe9d18be870f", "Structure_Domain", "Struct_Junction",
                          "StructBoundingShape", "string", "BoundingShape_Cylinder")});
    catalog = PnPartsListCatalog::current();
    ASSERT_NE(catalog, nullptr);
  }
  // Every call makes a new table and family, so the factory and the direct check in the shape test
  // never share one.
  std::unique_ptr<PnDataPartFamily> familyOf(std::int32_t domain, const wchar_t* id) {
    auto* table = new PnDataRawTable;
    EXPECT_TRUE(lookupCatalogPartFamily(*catalog, domain, id, *table, false)) << winToUtf8(id);
    return std::make_unique<PnDataPartFamily>(table);
  }
  PnPartCatalog* catalog = nullptr;
};

TEST_F(FamilyShapesAndNames, TheShapeIdComesFromTheShapeText) {
  struct Case {
    std::int32_t domain;
    const wchar_t* id;
    int shape;
  } cases[] = {{1, L"P1", 2}, {1, L"P2", 0}, {1, L"P4", 4}, {2, L"S1", 2}};
  for (const Case& c : cases) {
    FamilyHolder factory(&db);
    EXPECT_EQ(factory.getFamilyShapeId(), 0);  // no family table yet
    factory.hold(familyOf(c.domain, c.id));
    EXPECT_EQ(factory.getFamilyShapeId(), c.shape) << winToUtf8(c.id);
    EXPECT_EQ(familyOf(c.domain, c.id)->getShapeId(), c.shape) << winToUtf8(c.id);
  }
  FamilyHolder empty(&db);
  // The cast keeps the pointer type, as make_unique would pass a plain nullptr on as
  // std::nullptr_t.
  empty.hold(std::make_unique<PnDataPartFamily>(static_cast<PnDataRawTable*>(nullptr)));
  EXPECT_EQ(empty.getFamilyShapeId(), 0);
}

TEST_F(FamilyShapesAndNames, NamesAndGuidsTranslateThroughTheCurrentCatalog) {
  // Must outlive both tables below, which only keep the pointer from c_str().
  const EvRmCString nullName = loadModuleString(2189);
  struct NameCase {
    const wchar_t* name;
    const wchar_t* guid;
  } names[] = {{L"", kNullStructure}, {nullName.c_str(), kNullStructure}, {L"Round", L"P1"}, {L"Twin", L"P4"},
               {L"Box", L"S1"}, {L"round", L""}, {L"Nothing", L""}};
  for (const NameCase& c : names)
    EXPECT_EQ(PnNetworkUtils::getPartFamilyGuidFromName(c.name), c.guid) << winToUtf8(c.name);
  struct GuidCase {
    const wchar_t* guid;
    const wchar_t* name;
  } guids[] = {{L"", L""}, {kNullStructure, nullName.c_str()}, {L"P1", L"Round"}, {L"S1", L"Box"},
               {L"d45435f0-874a-4754-bf5e-fe9d18be870f", L"Lower null"}, {L"p1", L""}, {L"NONE", L""}};
  for (const GuidCase& c : guids)
    EXPECT_EQ(PnNetworkUtils::getPartFamilyNameFromGuid(c.guid), c.name) << winToUtf8(c.guid);
}

TEST(PartLookups, AResetKeepsTheNameDescriptionAndHiddenFlag) {
  PnDataPartLookup hit;
  // Every member gets a value other than its cleared one, so that a member the reset misses would
  // show.
  hit.setTableUrl(L"T.xml");
  hit.setDescription(L"described");
  hit.setPartFamilyId(L"ID");
  hit.setName(L"Name");
  hit.setDomain(2);
  hit.setBoundingShape(1);
  hit.setSweptShape(2);
  hit.setPartType(102);
  hit.setConnectionTypes(L"Bell");
  hit.setPartSubtype(L"Sub");
  hit.setPlaceholder(true);
  hit.setHidden(true);
  hit.reset();
  EXPECT_EQ(hit.getName(), L"Name");
  EXPECT_EQ(hit.getDescription(), L"described");
  EXPECT_TRUE(hit.isHidden());
  EXPECT_TRUE(hit.getTableUrl().empty());
  EXPECT_TRUE(hit.getPartFamilyId().empty());
  EXPECT_TRUE(hit.getPartSubtype().empty());
  EXPECT_TRUE(hit.getConnectionTypes().empty());
  // The four numbers were 2, 1, 2 and 102; one left over would make the sum differ from zero.
  EXPECT_EQ(hit.getDomain() + hit.getBoundingShape() + hit.getSweptShape() + hit.getPartType(), 0);
  EXPECT_FALSE(hit.isPlaceholder());
}

TEST_F(FamilyShapesAndNames, TheNetworkDefaultsAreUpperCasedInAMetricDrawing) {
  PnPartCatalogId ids;
  PnNetworkUtils::getDefaultCatalogIds(ids);
  EXPECT_EQ(ids.getStructureCatalogId(), L"F1FEBE2D-D589-4F85-BF8E-650ED06A5EA5");
  EXPECT_EQ(ids.getPipeCatalogId(), L"F670B5B9-DA12-476D-B461-4FB5C5650A82");
  PnPartCatalogId asWritten;
  getDefaultCatalogIds(asWritten);
  // The free function keeps the spelling with "476d", where the one of PnNetworkUtils gives
  // "476D". Comparing the two results with case would find them different.
  EXPECT_EQ(asWritten.getPipeCatalogId(), L"F670B5B9-DA12-476d-B461-4FB5C5650A82");
}

}  // namespace
