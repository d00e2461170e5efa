// Selection patterns of the catalog translated to XPath 1.0: every shape the catalog uses.
#include <gtest/gtest.h>

#include "com/ComXmlPatternTranslator.h"

namespace {

// Checks the translation of catalog selection patterns to XPath 1.0 by comparing output text. A
// Shape pairs an input pattern with the exact result expected, and two tables of them go through
// expectTranslations, which wants a successful result and the same characters. A separate list
// holds patterns that must be refused with an error text. The last test sends the catalog table
// through cached() twice, so a repeated lookup has to give the same answer as translate().
struct Shape {
  // A value is written {name} here and comes out as the XPath variable $name, so the pattern text
  // stays the same whatever value is looked up.
  const wchar_t* pattern;
  // Narrow text, with non-ASCII characters spelled as UTF-8 bytes: ß is C3 9F. The literal for
  // Straße is split before its e because e is a hex digit, and \x9Fe would be read as one longer
  // escape.
  const char* xpath;
};

// The patterns as the catalog readers and writers build them, values as {name}.
const Shape kCatalogShapes[] = {
    // Catalog search by search attributes, with every optional predicate.
    {L"//PnPartSearchAttribList[@domain={domain}][@part_type={type}][@part_subtype={subtype}]"
     L"[@placeholder='True'][@hidepart='False']",
     "//PnPartSearchAttribList[@domain=$domain][@part_type=$type][@part_subtype=$subtype]"
     "[@placeholder='True'][@hidepart='False']"},
    {L".//Desc", ".//Desc"},
    {L".//TableRef", ".//TableRef"},
    {L".//URL[@xlink:href]", ".//URL[@xlink:href]"},
    // Part parameter configuration.
    {L"//PnParamDeclaration", "//PnParamDeclaration"},
    {L"PnDfSortGroup", "PnDfSortGroup"},
    {L"//PnPartDomainCfg[@domain={domain}]", "//PnPartDomainCfg[@domain=$domain]"},
    {L"//PnPartDomainCfg[@domain={domain}]/PnPartTypeCfg[@type={type}]",
     "//PnPartDomainCfg[@domain=$domain]/PnPartTypeCfg[@type=$type]"},
    {L"PnPartCfgSet", "PnPartCfgSet"},
    {L"//PnPartCfg[./PnDomainEnum/text()={domain}]", "//PnPartCfg[./PnDomainEnum/text()=$domain]"},
    // Catalog files, configuration file and roots.
    {L"SitePart", "SitePart"},
    {L"pXML", "pXML"},
    {L"//PnCIRules", "//PnCIRules"},
    {L"//RelativePathPreference", "//RelativePathPreference"},
    {L"//pXML/Desc", "//pXML/Desc"},
    {L"//SitePart/Desc", "//SitePart/Desc"},
    {L"PnCatalogConfigSet", "PnCatalogConfigSet"},
    {L"//PnuRawTableCacheSize", "//PnuRawTableCacheSize"},
    {L"//PnTableExpandMode", "//PnTableExpandMode"},
    {L"//PnXmlWhiteSpaceFormat", "//PnXmlWhiteSpaceFormat"},
    // Domain hierarchy and enumeration sets.
    {L"//DomainHierarchy", "//DomainHierarchy"},
    {L"Domain[DomainEnum={domain}]", "Domain[DomainEnum=$domain]"},
    {L"./Type[TypeEnum={type}][//SubTypeString={subtype}]",
     "./Type[TypeEnum=$type][//SubTypeString=$subtype]"},
    {L"//DomainSet/DomainEnum", "//DomainSet/DomainEnum"},
    {L".//DomainHierarchy", ".//DomainHierarchy"},
    {L".//DomainHierarchy/Domain[DomainEnum={domain}]",
     ".//DomainHierarchy/Domain[DomainEnum=$domain]"},
    {L"./Type[TypeEnum={type}]", "./Type[TypeEnum=$type]"},
    {L"./SubType[SubTypeString={subtype}]", "./SubType[SubTypeString=$subtype]"},
    {L".//ConnectionTypeEnum[.={text}]", ".//ConnectionTypeEnum[.=$text]"},
    {L"./DomainHierarchy", "./DomainHierarchy"},
    {L"./Domain", "./Domain"},
    {L".//UnitsSet", ".//UnitsSet"},
    {L"./UnitsEnum[.={value}]", "./UnitsEnum[.=$value]"},
    {L"//UnitsSet", "//UnitsSet"},
    {L"./PnPartTypeSet", "./PnPartTypeSet"},
    {L"//pXML/DefaultLinearUnits", "//pXML/DefaultLinearUnits"},
    // Chapters and part entries.
    {L"./Chapter[./text()={name}]", "./Chapter[./text()=$name]"},
    {L"./Desc", "./Desc"},
    {L"./Link", "./Link"},
    {L"./URL", "./URL"},
    {L"./Part[@id={id}]", "./Part[@id=$id]"},
    {L"./Part[@id={id} $and$ @name ={name}]", "./Part[@id=$id and @name=$name]"},
    {L"//Part[@id={id}]", "//Part[@id=$id]"},
    {L"./Chapter", "./Chapter"},
    {L"./Part", "./Part"},
    {L"//Chapter", "//Chapter"},
    {L"//Chapter [@name={name}]/Desc", "//Chapter[@name=$name]/Desc"},
    // Descriptions, images, links, suppliers, extrinsics.
    {L".//Supplier", ".//Supplier"},
    {L".//Image", ".//Image"},
    {L".//Link", ".//Link"},
    {L".//Link/URL", ".//Link/URL"},
    {L"./Images/Image/URL", "./Images/Image/URL"},
    {L".//Extrinsics//Extrinsic//PnPartSearchAttribList",
     ".//Extrinsics//Extrinsic//PnPartSearchAttribList"},
    // Part-family tables and templates.
    {L"//ColumnConstView[@viewName = \"PnPartRecipe\"]",
     "//ColumnConstView[@viewName=\"PnPartRecipe\"]"},
    {L"//ColumnConstView[@viewName = {view}]", "//ColumnConstView[@viewName=$view]"},
    {L"//ColumnUnique", "//ColumnUnique"},
    {L"//Column", "//Column"},
    {L".//ColumnConstList", ".//ColumnConstList"},
    {L".//ColumnRangeList", ".//ColumnRangeList"},
    {L"//ColumnConst", "//ColumnConst"},
    {L".//ColumnCalc", ".//ColumnCalc"},
    {L"//ColumnConstView", "//ColumnConstView"},
    {L".//Recipe", ".//Recipe"},
};

// The rest of the language that a pattern may use.
const Shape kLanguageShapes[] = {
    {L"Part[@a $and$ b]", "Part[@a and b]"},
    {L"Part[@a $or$ @b]", "Part[@a or @b]"},
    {L"Part[@a and @b or c]", "Part[@a and @b or c]"},
    {L"//and/or[and $and$ or]", "//and/or[and and or]"},
    {L"Part[$not$ @hidden]", "Part[not(@hidden)]"},
    {L"Part[$not$ @a='x' $and$ b]", "Part[not(@a='x') and b]"},
    {L"Part[$not$ (@a $or$ @b)]", "Part[not((@a or @b))]"},
    {L"Part[$not$ $not$ @a][b]", "Part[not(not(@a))][b]"},
    {L"Part[@id $eq$ {id} $and$ @n $ne$ 'x']", "Part[@id=$id and @n!='x']"},
    {L"Part[@n $lt$ 1 $or$ @n $le$ 2 $or$ @n $gt$ 3 $or$ @n $ge$ 4]",
     "Part[@n<1 or @n<=2 or @n>3 or @n>=4]"},
    {L"Part[0]", "Part[1]"},
    {L"Part[ 2 ]/Desc", "Part[3]/Desc"},
    {L"Part[end()]", "Part[(position()=last())]"},
    {L"Part[index() $ge$ 1]", "Part[(position()-1)>=1]"},
    {L"Part[nodeName()='Part']", "Part[name()='Part']"},
    {L"node()|comment()|pi()|textnode()|cdata()",
     "node()|comment()|processing-instruction()|text()|text()"},
    {L"../Desc", "../Desc"},
    {L"//Part/@id", "//Part/@id"},
    {L"*/@*", "*/@*"},
    {L"xlink:*", "xlink:*"},
    {L"Chapter | Part", "Chapter|Part"},
    {L"Straße[@größe='groß']", "Stra\xC3\x9F" "e[@gr\xC3\xB6\xC3\x9F" "e='gro\xC3\x9F']"},
};

// Walks a half-open range, so end is not read. A refused pattern ends the walk through ASSERT_TRUE
// and leaves the later shapes unchecked, while a wrong translation is recorded and the walk goes
// on.
void expectTranslations(const Shape* begin, const Shape* end) {
  for (const Shape* shape = begin; shape != end; ++shape) {
    // For example, ./Part[@id={id} $and$ @name ={name}] must become ./Part[@id=$id and
    // @name=$name]: the placeholders turn into variables, $and$ loses its dollar signs and the
    // blank before the equals sign disappears.
    auto result = ComXmlPatternTranslator::translate(shape->pattern);
    ASSERT_TRUE(result.ok) << shape->pattern << ": " << result.error;
    // The whole text is compared, so an equivalent XPath with other spacing or brackets fails too.
    // A change to how the translator prints its output means updating the tables.
    EXPECT_EQ(result.xpath, shape->xpath) << shape->pattern;
  }
}

}  // namespace

// The table's bounds come from the array itself, so a new catalog shape needs just a new row.
TEST(ComXmlPatternTranslator, TranslatesEveryPatternShapeOfTheCatalog) {
  expectTranslations(std::begin(kCatalogShapes), std::end(kCatalogShapes));
}

// A bare number counts from 0 in a pattern and from 1 in XPath, so Part[0] becomes Part[1] and
// Part[ 2 ] becomes Part[3]. With index() the shift goes into the call instead: index() $ge$ 1
// becomes (position()-1)>=1 and keeps its 1. $not$ takes in the comparison after it but stops at
// $and$, which is why $not$ @a='x' $and$ b closes its bracket before the and.
TEST(ComXmlPatternTranslator, TranslatesOperatorsMethodsAndZeroBasedIndexes) {
  expectTranslations(std::begin(kLanguageShapes), std::end(kLanguageShapes));
}

// Being valid XPath is not enough to be accepted: $id, contains() and the ancestor axis are
// refused because they are not part of the pattern language. The other rows cover blank input,
// malformed placeholders, unclosed quotes and brackets, trailing text, and an index too large for
// 32 bits.
TEST(ComXmlPatternTranslator, RefusesWhatItCannotTranslateFaithfully) {
  const wchar_t* const refused[] = {
      L"",
      L"   ",
      L"//Part[@id=$id]",             // XPath variables: values are written {id}
      L"//Part[@id={}]",
      L"//Part[@id={1x}]",
      L"//Part[@id={a b}]",
      L"//Part[@id={id]",
      L"Part[@a $ieq$ 'x']",          // case-insensitive comparison has no XPath 1.0 form
      L"Part[$all$ @a='x']",
      L"Part[$any$ @a='x']",
      L"Part[$foo$ @a]",
      L"Part[contains(@a,'x')]",      // XPath functions are not pattern methods
      L"Part[text('x')]",
      L"ancestor::Part",
      L"Part[@a='x",
      L"Part[@a=\"x]",
      L"Part[@a",
      L"Part]",
      L"Part[@a)",
      L"Part[@a='x'];",
      L"Part[99999999999]",
  };
  for (const wchar_t* pattern : refused) {
    auto result = ComXmlPatternTranslator::translate(pattern);
    // A pattern accepted by mistake is reported with the XPath it gave, and the loop goes on to
    // the remaining ones.
    EXPECT_FALSE(result.ok) << pattern << " gave " << result.xpath;
    // A refusal has to carry a reason, since expectTranslations prints that text when a pattern
    // fails.
    EXPECT_FALSE(result.error.empty()) << pattern;
  }
}

// Compares results alone, so it holds whether or not an answer was already stored when the first
// call came.
TEST(ComXmlPatternTranslator, CachedTranslationsMatchFreshOnes) {
  for (const Shape& shape : kCatalogShapes) {
    auto first = ComXmlPatternTranslator::cached(shape.pattern);
    auto second = ComXmlPatternTranslator::cached(shape.pattern);
    // Both answers are checked against the table and not against each other, since two equal but
    // wrong translations would otherwise pass.
    EXPECT_EQ(first.xpath, shape.xpath);
    EXPECT_EQ(second.xpath, shape.xpath);
  }
  // The predicate is left open, so this must fail on the first request and again on the repeat
  // below; a remembered failure may not come back as a success.
  auto refused = ComXmlPatternTranslator::cached(L"Part[");
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(ComXmlPatternTranslator::cached(L"Part[").ok);
}
