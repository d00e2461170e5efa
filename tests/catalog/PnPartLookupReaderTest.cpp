// The part-entry reader: a family's name, id, search attributes and table reference, found by a bound id.
#include <gtest/gtest.h>

#include "PnCatalogSearchFixture.h"
#include "catalog/PnCatalogXmlReader.h"
#include "com/ComXmlDocument.h"
#include "win/WinText.h"

using namespace catalogtest;

namespace {

constexpr char kCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";
// A marker that differs from the part types 13 and 102 expected below. A member that still reads
// 77 after a call was not assigned by the reader.
constexpr int kUntouched = 77;

class PnPartLookupReader : public CatalogSearchFixture {
protected:
  // Each entry carries one case: NT-1 has no table reference, BX-1 is a structure, two ids contain
  // quotes, and NN-1 is raw XML because it must have an id and a table URL but no name.
  void SetUp() override {
    CatalogSearchFixture::SetUp();
    const std::string parts[] = {
        partEntry("No Table", "NT-1", "domain=\"Pipe_Domain\" part_type=\"Conduit\" part_shape=\"SweptShape_Elliptical\"", ""),
        partEntry("Box", "BX-1", "domain=\"Structure_Domain\" part_type=\"Struct_Junction\" part_shape=\"BoundingShape_Box\"",
                  "Box.xml"),
        partEntry("Quoted", "Owner's \"best\"", pipeAttributes("A"), "Quoted.xml"),
        partEntry("Apostrophe", "it's-1", pipeAttributes("A"), "Apostrophe.xml"),
        "    <Part id=\"NN-1\"><TableRef><URL xlink:href=\"nn.xml\"/></TableRef></Part>\n",
    };
    folder.writeText("catalog.xml", catalogWithParts(kCatalogId, {std::begin(parts), std::end(parts)}));
  }

  // A lookup whose members tell whether the reader set them.
  static PnDataPartLookup untouchedLookup() {
    // Only these five members are marked. Name and family id keep their default values, so the
    // tests compare them with the entry's own texts.
    PnDataPartLookup lookup;
    lookup.setDomain(kUntouched);
    lookup.setPartType(kUntouched);
    lookup.setSweptShape(kUntouched);
    lookup.setBoundingShape(kUntouched);
    lookup.setTableUrl(L"untouched");
    return lookup;
  }

  PnCatalogXmlReader reader;
};

}  // namespace

TEST_F(PnPartLookupReader, AnEntryWithoutTableRefIsFalseButKeepsNameIdAndSearchAttributes) {
  PnDataPartLookup lookup = untouchedLookup();
  // False does not mean that nothing was written: the entry is found and its attributes are stored
  // before the missing table reference decides the result.
  EXPECT_FALSE(reader.readPartLookupFromFile(folder.wide("catalog.xml"), L"NT-1", lookup));
  EXPECT_EQ(lookup.getName(), L"No Table");
  EXPECT_EQ(lookup.getPartFamilyId(), L"NT-1");
  EXPECT_EQ(lookup.getDomain(), static_cast<int>(PnDomain::ePipe));
  EXPECT_EQ(lookup.getPartType(), 13);
  EXPECT_EQ(lookup.getSweptShape(), static_cast<int>(PnSweptShape::eElliptical));
  // A pipe's part_shape goes to the swept shape alone, so the bounding shape keeps the marker.
  EXPECT_EQ(lookup.getBoundingShape(), kUntouched);
  EXPECT_EQ(lookup.getTableUrl(), L"untouched");
}

TEST_F(PnPartLookupReader, AStructuresPartShapeSetsOnlyTheBoundingShape) {
  PnDataPartLookup lookup = untouchedLookup();
  ASSERT_TRUE(reader.readPartLookupFromFile(folder.wide("catalog.xml"), L"BX-1", lookup));
  EXPECT_EQ(lookup.getDomain(), static_cast<int>(PnDomain::eStructure));
  EXPECT_EQ(lookup.getPartType(), 102);
  EXPECT_EQ(lookup.getBoundingShape(), static_cast<int>(PnBoundingShape::eBox));
  // The mirror of the pipe case: the same part_shape attribute is routed by domain, and for a
  // structure the swept shape is left alone.
  EXPECT_EQ(lookup.getSweptShape(), kUntouched);
  EXPECT_EQ(lookup.getTableUrl(), L"Box.xml");
}

TEST_F(PnPartLookupReader, IdsWithQuotesAreFoundAndNothingElseIs) {
  struct Case {
    const char* id;
    bool found;
    const wchar_t* name;
  };
  // One id holds an apostrophe and another holds both kinds of quote, which no single XPath
  // literal can contain. The third and fourth would match other entries if the id were joined into
  // the expression's text; as a bound value they are compared whole. The last differs only in case
  // and must miss.
  const Case cases[] = {{"it's-1", true, L"Apostrophe"},
                        {"Owner's \"best\"", true, L"Quoted"},
                        {"' or '1'='1", false, L""},
                        {"it's-1' or @id='BX-1", false, L""},
                        {"IT'S-1", false, L""}};
  for (const Case& c : cases) {
    // A new lookup per case, so a name found by one row cannot pass for the result of the next.
    PnDataPartLookup lookup;
    EXPECT_EQ(reader.readPartLookupFromFile(folder.wide("catalog.xml"), winFromUtf8(c.id), lookup), c.found) << c.id;
    EXPECT_EQ(lookup.getName(), c.name) << c.id;
  }
}

TEST_F(PnPartLookupReader, AnEntryWithoutNameOrAFileThatDoesNotLoadIsFalse) {
  PnDataPartLookup lookup = untouchedLookup();
  // NN-1 does have a URL, nn.xml, yet the marker stays: the missing name ends the read before the
  // table reference is stored.
  EXPECT_FALSE(reader.readPartLookupFromFile(folder.wide("catalog.xml"), L"NN-1", lookup));
  EXPECT_TRUE(lookup.getName().isEmpty());
  EXPECT_EQ(lookup.getTableUrl(), L"untouched");
  EXPECT_FALSE(reader.readPartLookupFromFile(folder.wide("missing.xml"), L"BX-1", lookup));
  // A null node is accepted and answers false, the same as a file that cannot be loaded.
  EXPECT_FALSE(reader.readPartLookup(ComXmlNode(), L"BX-1", lookup));
}
