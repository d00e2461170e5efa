// Part extrinsics from a family table: the query filled from its columns, the attribute list written and read back.
#include <gtest/gtest.h>

#include <functional>

#include "PnCatalogWriteFixture.h"
#include "com/ComXmlDocument.h"

using namespace catalogtest;

namespace {

constexpr char kId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// Every caller passes the new field straight to appendConstantColumn and nothing here deletes it,
// so do not add a delete.
PnDataField* boolColumn(int contextId, const wchar_t* code, bool value) {
  PnDataField* field = namedField(contextId, 0, PnDataType::eBoolean, code, PnDataSource::eConstant);
  field->setBoolValue(value);
  return field;
}

// The attribute names of the list in their order, with their values.
std::vector<std::pair<std::wstring, std::wstring>> attributesOf(const ComXmlDocument& document) {
  std::vector<std::pair<std::wstring, std::wstring>> out;
  const ComXmlNode list = document.selectSingleNode(L"//Extrinsics/Extrinsic[@name='PnPartSearchAttribList']/PnPartSearchAttribList");
  // A document without the list gives an empty vector, so a missing list shows up as a failed
  // comparison in the test and not as a read from a null node.
  if (list.isNull()) return out;
  // The callback gets views of the name and value. They are widened into strings of their own, so
  // the result does not depend on the document staying alive.
  list.view().forEachAttribute([&](std::string_view name, std::string_view value) {
    out.emplace_back(ComXmlNodeView::widen(name), ComXmlNodeView::widen(value));
  });
  return out;
}

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

class PnCatalogExtrinsicsWriter : public CatalogWriteFixture {};

}  // namespace

// Each case edits a fresh table, fills a query from it, writes the query under an empty Part and
// reads the attributes back with attributesOf. Comparing vectors checks the order of the
// attributes as well as their values, so a writer that emits them in another order fails here.
TEST_F(PnCatalogExtrinsicsWriter, TheTableGivesTheSearchAttributesInTheirOrder) {
  struct Case {
    const char* label;
    std::function<void(PnDataRawTable&)> edit;
    Attributes expected;
  };
  // In the first case the table has no flag, subtype or shape column. Both flags are still written
  // as "False", while part_subtype and part_shape are left out altogether.
  const Case cases[] = {
      {"pipe without flags or shape", [](PnDataRawTable&) {},
       {{L"domain", L"Pipe_Domain"}, {L"part_type", L"Pipe"}, {L"placeholder", L"False"}, {L"hidepart", L"False"}}},
      {"pipe with everything",
       [](PnDataRawTable& t) {
         t.appendConstantColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L"Concrete"));
         t.appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
         t.appendConstantColumn(boolColumn(PnContextId::ePlaceholderFlag, L"PlcHF", true));
         t.appendConstantColumn(boolColumn(PnContextId::eCatalogPartHide, L"HPrtF", false));
       },
       {{L"domain", L"Pipe_Domain"},
        {L"part_type", L"Pipe"},
        {L"part_subtype", L"Concrete"},
        {L"part_shape", L"SweptShape_Circular"},
        {L"placeholder", L"True"},
        {L"hidepart", L"False"}}},
      {"empty subtype and unknown shape",
       [](PnDataRawTable& t) {
         // An empty subtype and a shape name that is not known both drop their attribute instead
         // of writing it empty. The fill itself must still succeed, unlike with the mistyped
         // columns in the next test.
         t.appendConstantColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L""));
         t.appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Nonsense"));
         t.appendConstantColumn(boolColumn(PnContextId::eCatalogPartHide, L"HPrtF", true));
       },
       {{L"domain", L"Pipe_Domain"}, {L"part_type", L"Pipe"}, {L"placeholder", L"False"}, {L"hidepart", L"True"}}},
      {"structure with its bounding shape",
       [](PnDataRawTable& t) {
         // The first two constant columns of the required table are the domain and the part type,
         // so these edits rely on that column order.
         t.getConstantColumnAt(0)->setStringValue(L"Structure_Domain");
         t.getConstantColumnAt(1)->setStringValue(L"Struct_Junction");
         // Both shape columns are present on purpose: for a structure, part_shape takes the
         // bounding shape and the swept shape is ignored.
         t.appendConstantColumn(textField(PnContextId::eStructBoundingShape, L"SBS", L"BoundingShape_Box"));
         t.appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
       },
       {{L"domain", L"Structure_Domain"},
        {L"part_type", L"Struct_Junction"},
        {L"part_shape", L"BoundingShape_Box"},
        {L"placeholder", L"False"},
        {L"hidepart", L"False"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PnDataRawTable> table(requiredTable());
    c.edit(*table);
    PnDataQuery query;
    ASSERT_TRUE(PnCatalogXmlReader::fillQueryFromTable(*table, query)) << c.label;
    ComXmlDocument document;
    // The Part starts without children, so addPartExtrinsics has to create the whole Extrinsics
    // path that attributesOf selects.
    document.loadXml(L"<pXML><Part/></pXML>");
    ASSERT_TRUE(PnCatalogXmlReader::addPartExtrinsics(document, document.selectSingleNode(L"//Part"), query));
    EXPECT_EQ(attributesOf(document), c.expected) << c.label;
  }
}

// Each bad table is tried twice: directly on the fill, and through the catalog's add, which must
// refuse it and leave the catalog file as it was.
TEST_F(PnCatalogExtrinsicsWriter, MistypedColumnsFailTheFillAndNoPartIsAdded) {
  struct Case {
    const char* label;
    std::function<void(PnDataRawTable&)> edit;
  };
  // Apart from the removed domain column, the cases give a column a data type that does not fit
  // its context. An optional column of the wrong type therefore fails the fill, whereas a missing
  // optional column does not.
  const Case cases[] = {
      {"no domain", [](PnDataRawTable& t) { t.removeConstantColumnAt(0); }},
      {"numeric part type", [](PnDataRawTable& t) { t.getConstantColumnAt(1)->getHeader()->setDataType(PnDataType::eInteger); }},
      {"numeric subtype", [](PnDataRawTable& t) { t.appendConstantColumn(doubleField(PnContextId::eCatalogSubType, L"S", 1)); }},
      {"text placeholder flag",
       [](PnDataRawTable& t) { t.appendConstantColumn(textField(PnContextId::ePlaceholderFlag, L"P", L"yes")); }},
      {"numeric bounding shape",
       [](PnDataRawTable& t) {
         t.getConstantColumnAt(0)->setStringValue(L"Structure_Domain");
         t.appendConstantColumn(doubleField(PnContextId::eStructBoundingShape, L"SBS", 2));
       }},
  };
  PnPartCatalog* catalog = currentCatalogWith(schemaCatalog(kId, pipeRules()));
  // The whole file text is kept, so a partly written entry or a mere reformatting would also be
  // noticed after each case.
  const std::string before = text("pipes.xml");
  for (const Case& c : cases) {
    std::unique_ptr<PnDataRawTable> table(requiredTable());
    c.edit(*table);
    PnDataQuery query;
    EXPECT_FALSE(PnCatalogXmlReader::fillQueryFromTable(*table, query)) << c.label;
    EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main/F.xml", *table)) << c.label;
    EXPECT_EQ(text("pipes.xml"), before) << c.label;
  }
  // A numeric bounding shape leaves the hidden-part filter unread (2) though the column says true.
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  table->getConstantColumnAt(0)->setStringValue(L"Structure_Domain");
  table->appendConstantColumn(doubleField(PnContextId::eStructBoundingShape, L"SBS", 2));
  table->appendConstantColumn(boolColumn(PnContextId::eCatalogPartHide, L"HPrtF", true));
  PnDataQuery query;
  EXPECT_FALSE(PnCatalogXmlReader::fillQueryFromTable(*table, query));
  // A failed fill is not rolled back. The domain has already been taken from its column, but the
  // fill stops at the shape before it reaches the hidden flag, so the filter still has the value
  // expected of an unread one. Callers must not use the query after a false result.
  EXPECT_EQ(query.getHiddenFilter(), PnDataQuery::eOnlyUnmarked);
  EXPECT_EQ(query.getDomain(), PnDomain::eStructure);
}

TEST_F(PnCatalogExtrinsicsWriter, AnAddedEntryReadsBackByItsId) {
  PnPartCatalog* catalog = currentCatalogWith(schemaCatalog(kId, pipeRules()));
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  // The shape is written as text and must come back as the matching enum number, so this covers
  // both directions of the conversion.
  table->appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Elliptical"));
  // The call passes a domain, a path and the table but no name or id, so the name and id checked
  // below have to come from the table's own columns.
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main/Concrete.xml", *table));
  PnDataPartLookup lookup;
  ASSERT_TRUE(catalog->findPartFamilyById(pipes(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301", lookup));
  EXPECT_EQ(lookup.getName(), L"Concrete Pipe");
  EXPECT_EQ(lookup.getPartFamilyId(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  EXPECT_EQ(lookup.getDomain(), static_cast<int>(PnDomain::ePipe));
  EXPECT_EQ(lookup.getPartType(), static_cast<int>(PnPartTypeId::ePipe));
  EXPECT_EQ(lookup.getSweptShape(), static_cast<int>(PnSweptShape::eElliptical));
  EXPECT_EQ(lookup.getTableUrl(), L"Main/Concrete.xml");
}
