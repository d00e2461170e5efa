// The part configuration's parameter declarations: sort groups, attribute rules, known and new contexts, field-context fields.
#include <gtest/gtest.h>

#include <memory>

#include "PnPartConfigTestSupport.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnNetworkCatDef.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlElement.h"
#include "frame/PnPartConfigurationReader.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"
#include "win/WinText.h"

namespace {

using namespace catalogtest;

// Checks how parameter declarations become data field definitions. A test writes a configuration
// file or parses a single element, runs it through PnCatalogXmlPartCfg, and then asks
// PnNetworkCatDef and the context vocabulary what was added, while the messages collect in
// printed. Definitions and vocabulary are shared by the whole process, so new contexts take their
// names from freshContextName and definition counts are compared with a count taken beforehand.
// Fields come back through a pointer that must be null on entry and that the caller then owns,
// even after some refusals.
std::wstring wide(const std::string& text) { return winFromUtf8(text); }

// Counts what the shared instance holds, including definitions from earlier reads, so only the
// difference between two calls means something.
int definitionCount() { return PnNetworkCatDef::instance()->getDefinitions().getFieldCount(); }

// Goes from name to id and from id to definition. Null means either that the vocabulary lacks the
// name, which gives an id below 1, or that the context is known but has no definition.
const PnDataField* definitionOf(const std::string& contextName) {
  const int id = PnNetworkPartEnumMapMgr::getContextId(wide(contextName));
  return id >= 1 ? PnNetworkCatDef::instance()->findDefinition(id) : nullptr;
}

// The message prefix of an unusable declaration.
std::wstring prefix(const std::string& name) {
  // Tests compare the whole message, so the order of the parts and the two line ends count. A
  // known context that does not match gets further texts after this prefix.
  return loadModuleString(1243) + loadModuleString(1217) + wide(name) + L"\n\n";
}

class PartConfigDeclarations : public PartConfigFixture {
protected:
  // Reads one "PnDfParameter" element as the reader meets it in a file.
  bool readOne(const std::string& element, std::unique_ptr<PnDataField>& field) {
    ComXmlDocument document;
    // ASSERT_TRUE cannot be used in a function that returns a value, so text that does not parse
    // is recorded as a failure and the helper goes on.
    EXPECT_TRUE(document.loadXml(wide(element)));
    // The reader refuses a pointer that is already set, so each call starts from null.
    PnDataField* made = nullptr;
    const bool answer = PnCatalogXmlPartCfg::readParameterDefinition(document.documentElement(), made);
    // Taken over whatever the answer is, because a refused declaration can still leave a field
    // that somebody has to delete.
    field.reset(made);
    return answer;
  }
};

TEST_F(PartConfigDeclarations, DefinitionsTakeOneSortOrderPerDeclarationOverTheFile) {
  const std::string a = freshContextName("A"), b = freshContextName("B"), c = freshContextName("C");
  writePartConfiguration(configuration(
      sortGroup("First", declaration("TA", a) + declaration("TB", b, {{"datatype", "Int"}, {"usage", "Int_General"}}),
                "CONTEXT") +
      "<NotAGroup/>\n" +
      // The repeated context adds nothing, but its declaration takes an order number.
      sortGroup("Second", declaration("TA", a) + declaration("TC", c, {{"datatype", "String"}, {"usage", "String_General"}}))));
  // The baseline for the count below: four declarations are read, but one repeats a context, so
  // three definitions are added.
  const int before = definitionCount();
  PnCatalogXmlPartCfg reader;
  EXPECT_TRUE(reader.read());
  EXPECT_TRUE(printed.empty()) << winToUtf8(allPrinted());
  EXPECT_EQ(definitionCount(), before + 3);

  struct Expected {
    std::string context;
    int order;
    const wchar_t* group;
    bool byContext;
    std::uint32_t dataType;
  };
  // The order number runs on across the groups: TA takes 1, TB 2, the repeated TA 3 and TC 4. The
  // element that is no group takes none. Only the first group is written with "CONTEXT", which is
  // what byContext reports.
  const Expected expected[] = {
      {a, 1, L"First", true, PnDataType::eDouble},
      {b, 2, L"First", true, PnDataType::eInteger},
      {c, 4, L"Second", false, PnDataType::eString},
  };
  for (const Expected& e : expected) {
    const PnDataField* definition = definitionOf(e.context);
    ASSERT_NE(definition, nullptr) << e.context;
    int order = 0;
    EvRmCString group;
    bool byContext = false;
    EXPECT_TRUE(definition->getHeader()->getSortInfo(order, group, byContext)) << e.context;
    EXPECT_EQ(order, e.order) << e.context;
    EXPECT_EQ(group, e.group) << e.context;
    EXPECT_EQ(byContext, e.byContext) << e.context;
    EXPECT_EQ(definition->getHeader()->getSystem(), PnSystem::eGravity);
    EXPECT_TRUE(PnNetworkUtils::isPartDataAttributeNamed(definition->getContextId(), 0, e.dataType)) << e.context;
  }
}

TEST_F(PartConfigDeclarations, WithoutSortGroupsNothingIsDefinedAndWithoutDeclarationsTheReadFails) {
  writePartConfiguration(configuration(""));
  const int before = definitionCount();
  PnCatalogXmlPartCfg reader;
  // An empty set of declarations is a valid file that defines nothing; the files further down lack
  // the set or do not parse, and these fail.
  EXPECT_TRUE(reader.read());
  EXPECT_EQ(definitionCount(), before);

  writePartConfiguration("<PnPartParamCfg><PnPartDomainCfg domain=\"Pipe_Domain\"/></PnPartParamCfg>");
  // The same reader is used again: each read takes the file as it is now, and an earlier success
  // does not carry over.
  EXPECT_FALSE(reader.read());
  writePartConfiguration("<PnPartParamCfg><broken");
  EXPECT_FALSE(reader.read());
  EXPECT_EQ(definitionCount(), before);
}

TEST_F(PartConfigDeclarations, TheLastDeclarationDecidesTheReadAndAFailedReadBuildsNoCaches) {
  const std::string kept = freshContextName("Kept");
  // The unusable declaration stands last, so it decides the answer. The usable one before it is
  // defined all the same, since a failed read takes nothing back.
  writePartConfiguration(configuration(
      sortGroup("G", declaration("TK", kept) + declaration("TBad", freshContextName("Bad"), {{"usage", "-"}})),
      domainSection("Pipe_Domain", {}, {}, partTypeSection(freshContextName("Type"), "Never built", {}, {}))));
  // Sizes are taken first because these caches are shared and may already hold records from other
  // tests.
  const std::size_t records = PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe)->size();
  const int types = PnPartConfigCache::getPartTypeList(PnDomain::ePipe)->count();
  PnCatalogXmlPartCfg reader;
  // The caches are built only after a successful read, so the part type in this file must not show
  // up in the record cache or in the type list.
  EXPECT_FALSE(runPartConfiguration(reader));
  EXPECT_NE(definitionOf(kept), nullptr);
  EXPECT_EQ(PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe)->size(), records);
  EXPECT_EQ(PnPartConfigCache::getPartTypeList(PnDomain::ePipe)->count(), types);
  EXPECT_EQ(allPrinted(), prefix("TBad"));
}

TEST_F(PartConfigDeclarations, AttributeTextsReadByTheirOwnRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    int index;
    bool visible;
    bool shared;
  };
  // The index works as a switch: "2" and "01" both store 1, and "0" stores 0. A field is hidden by
  // "False" but not by "0", and shared for "1" but not for "false".
  const Case cases[] = {
      {"index 2", {{"index", "2"}}, 1, true, false},
      {"index 01", {{"index", "01"}}, 1, true, false},
      {"index 0", {{"index", "0"}}, 0, true, false},
      {"visible False", {{"visible", "False"}}, 0, false, false},
      {"visible 0", {{"visible", "0"}}, 0, true, false},
      {"managelist false", {{"managelist", "false"}}, 0, true, false},
      {"managelist 1", {{"managelist", "1"}}, 0, true, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PnDataField> field;
    // Asserted because the checks below use the field, which may be null after a refusal.
    ASSERT_TRUE(readOne(declaration("TX", freshContextName("Attr"), c.changes), field)) << c.what;
    EXPECT_EQ(field->getIndex(), c.index) << c.what;
    EXPECT_EQ(field->getHeader()->isVisible(), c.visible) << c.what;
    EXPECT_EQ(field->getHeader()->isShared(), c.shared) << c.what;
    EXPECT_EQ(field->getHeader()->getUnits(), L"m") << c.what;
    EXPECT_EQ(field->getHeader()->getUsage(), PnUsage::eDoubleDistance) << c.what;
  }
  EXPECT_TRUE(printed.empty());
}

TEST_F(PartConfigDeclarations, DefaultValuesReadByTheDeclaredType) {
  struct Case {
    const char* type;
    const char* usage;
    const char* text;
    double number;
    int integer;
    bool flag;
  };
  // For a Bool default "0" is false, while "FALSE" and "0.0" are true, so the rule differs from
  // that of the true-or-false attributes. Numbers are read from the start of the text: "3.75 m"
  // gives 3.75, "42mm" gives 42, and "abc" gives 0.
  const Case cases[] = {
      {"Bool", "Bool_General", "FALSE", 0, 0, true},   {"Bool", "Bool_General", "0.0", 0, 0, true},
      {"Bool", "Bool_General", "0", 0, 0, false},      {"Float", "Double_General", "3.75 m", 3.75, 0, false},
      {"Float", "Double_General", "abc", 0.0, 0, false}, {"Int", "Int_General", "42mm", 0, 42, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PnDataField> field;
    ASSERT_TRUE(readOne(declaration("TD", freshContextName("Default"),
                                    {{"datatype", c.type}, {"usage", c.usage}, {"defaultvalue", c.text}}),
                        field))
        << c.text;
    const std::uint32_t type = PnNetworkPartEnumMapMgr::getDataTypeId(wide(c.type));
    EXPECT_EQ(field->getHeader()->getDataType(), type) << c.text;
    // Only the column that belongs to the declared type is compared; the other two are fillers in
    // that row.
    switch (type) {
      case PnDataType::eBoolean: EXPECT_EQ(field->getBoolValue(), c.flag) << c.text; break;
      case PnDataType::eDouble: EXPECT_DOUBLE_EQ(field->getDoubleValue(), c.number) << c.text; break;
      default: EXPECT_EQ(field->getIntValue(), c.integer) << c.text; break;
    }
  }
}

TEST_F(PartConfigDeclarations, AnUnusableDeclarationIsRefusedWithThePrefix) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
  };
  // A value of "-" leaves the attribute out of the declaration, which is not the same as giving it
  // an empty text.
  const Case cases[] = {
      {"only internal missing", {{"internal", "-"}}},
      {"empty data type", {{"datatype", ""}}},
      {"undefined data type", {{"datatype", "Undefined_DataType"}}},
      {"unknown data type", {{"datatype", "Decimal"}}},
      {"undefined usage", {{"usage", "Undefined_Usage"}}},
      // The vocabulary answers -100 for a usage it lacks: as unusable as the undefined one.
      {"unknown usage", {{"usage", "No_Such_Usage"}}},
  };
  for (const Case& c : cases) {
    // allPrinted joins all that has been collected, so an earlier round's message would spoil the
    // exact comparison.
    printed.clear();
    const std::string context = freshContextName("Refused");
    std::unique_ptr<PnDataField> field;
    EXPECT_FALSE(readOne(declaration("TR", context, c.changes), field)) << c.what;
    EXPECT_EQ(allPrinted(), prefix("TR")) << c.what;
    // The refusal comes before anything is stored: the context gets no definition.
    EXPECT_EQ(definitionOf(context), nullptr) << c.what;
  }
  // Without a name the prefix is the first text alone.
  printed.clear();
  std::unique_ptr<PnDataField> field;
  EXPECT_FALSE(readOne(declaration("TR", freshContextName("Nameless"), {{"name", "-"}}), field));
  // With no name to show, the second text and the blank line fall away too, leaving one text and
  // one line end.
  EXPECT_EQ(allPrinted(), loadModuleString(1243) + L"\n");
}

TEST_F(PartConfigDeclarations, AKnownContextMustKeepItsStandardCodeAndType) {
  const int before = definitionCount();
  std::unique_ptr<PnDataField> field;
  // The part name's dictionary code with another data type.
  EXPECT_FALSE(readOne(declaration("PrtNm", "Catalog_PartName"), field));
  // The text after the prefix tells the two mismatches apart: 1239 with 1237 for the data type
  // here, 1239 with 1240 for the code below.
  EXPECT_EQ(allPrinted(), prefix("PrtNm") + loadModuleString(1239) + loadModuleString(1237) + L"\n");
  EXPECT_NE(field, nullptr);  // left for the caller to delete

  printed.clear();
  // The same variable can be passed again, because readOne works with a null pointer of its own
  // and the reset deletes the field left by the call before.
  EXPECT_FALSE(readOne(declaration("Name", "Catalog_PartName", {{"datatype", "String"}, {"usage", "String_Name"}}), field));
  EXPECT_EQ(allPrinted(), prefix("Name") + loadModuleString(1239) + loadModuleString(1240) + L"\n");

  // Its code in another case, its type: usable, with the declaration's texts and the
  // dictionary's code.
  printed.clear();
  ASSERT_TRUE(readOne(declaration("prtnm", "Catalog_PartName",
                                  {{"datatype", "String"}, {"usage", "String_Name"}, {"desc", "Name of the part"}}),
                      field));
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(field->getHeader()->getCode(), L"PrtNm");
  EXPECT_EQ(field->getHeader()->getDescription(), L"Name of the part");
  EXPECT_EQ(field->getHeader()->getUsage(), PnUsage::eStringName);
  // A calculated standard field matches by its value type.
  ASSERT_TRUE(readOne(declaration("CTest", "Conditional_Test", {{"datatype", "Bool"}, {"usage", "Bool_General"}}), field));
  // The field itself holds a string and its result is a boolean. The declared "Bool" is compared
  // with the result type; compared with the data type, this declaration would be refused.
  EXPECT_EQ(field->getHeader()->getDataType(), PnDataType::eString);
  EXPECT_EQ(field->getHeader()->getCalcValueType(), PnDataType::eBoolean);
  // Known contexts add no definition, whether their declaration was accepted or refused.
  EXPECT_EQ(definitionCount(), before);
}

TEST_F(PartConfigDeclarations, AnUnknownContextJoinsTheVocabularyWithItsTypesStartingValue) {
  struct Case {
    const char* type;
    const char* usage;
  };
  const Case cases[] = {{"Float", "Double_General"}, {"Int", "Int_General"}, {"Bool", "Bool_General"}, {"String", "String_General"}};
  for (const Case& c : cases) {
    const std::string context = freshContextName("New");
    std::unique_ptr<PnDataField> field;
    ASSERT_TRUE(readOne(declaration("TN", context, {{"datatype", c.type}, {"usage", c.usage}, {"desc", "New one"}}), field));
    // The name has an id only because the read above added it to the vocabulary.
    const int id = PnNetworkPartEnumMapMgr::getContextId(wide(context));
    // Ids for added contexts start at eFirstDynamic, and the declaration's "desc" text becomes the
    // display name.
    ASSERT_GE(id, PnContextId::eFirstDynamic);
    EXPECT_EQ(PnNetworkPartEnumMapMgr::getContextDisplayName(id), L"New one");
    const PnDataFieldHeader* header = field->getHeader();
    EXPECT_EQ(header->getContextId(), id);
    EXPECT_EQ(header->getContextName(), wide(context));
    EXPECT_EQ(header->getCode(), L"TN");
    EXPECT_EQ(header->getSystem(), PnSystem::eGravity);
    // These rows set no default value, so each type shows its starting value: 10.0, 1, true, or
    // the module's text 1150.
    switch (header->getDataType()) {
      case PnDataType::eDouble: EXPECT_DOUBLE_EQ(field->getDoubleValue(), 10.0); break;
      case PnDataType::eInteger: EXPECT_EQ(field->getIntValue(), 1); break;
      case PnDataType::eBoolean: EXPECT_TRUE(field->getBoolValue()); break;
      case PnDataType::eString: EXPECT_EQ(field->getStringValue(), loadModuleString(1150)); break;
      // A type outside the four would otherwise pass without any value being compared.
      default: ADD_FAILURE() << c.type;
    }
  }
}

TEST_F(PartConfigDeclarations, ReadRefusesAFieldPointerAlreadySetAndANullElement) {
  PnDataField existing;
  // The pointer leads to an object on the stack, so the reader may neither replace nor delete it.
  PnDataField* field = &existing;
  ComXmlDocument document;
  ASSERT_TRUE(document.loadXml(wide(declaration("TS", freshContextName("Set")))));
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameterDefinition(document.documentElement(), field));
  EXPECT_EQ(field, &existing);
  field = nullptr;
  // A default-made node is a null node. It is refused and the pointer stays null, so there is
  // nothing to clean up.
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameterDefinition(ComXmlNode(), field));
  EXPECT_EQ(field, nullptr);
}

TEST_F(PartConfigDeclarations, BooleanAttributesAreTrueUnlessFalse) {
  ComXmlDocument document;
  ASSERT_TRUE(document.loadXml(L"<e a=\"FALSE\" b=\"no\" c=\"\"/>"));
  const ComXmlElement element = document.documentElement();
  struct Case {
    const wchar_t* name;
    bool present;
    bool flag;
  };
  // The result tells whether the attribute is there, and the value comes back in flag. "FALSE" is
  // false in any case, while "no" and an empty text are true. The missing "d" answers false and
  // flag is still true, as it was before the call.
  for (const Case& c : {Case{L"a", true, false}, Case{L"b", true, true}, Case{L"c", true, true}, Case{L"d", false, true}}) {
    bool flag = true;
    EXPECT_EQ(PnCatalogXmlPartCfg::readBoolAttribute(element, c.name, flag), c.present) << c.name;
    EXPECT_EQ(flag, c.flag) << c.name;
  }
}

TEST_F(PartConfigDeclarations, FieldContextFieldsStartFromTheDictionary) {
  struct Case {
    int contextId;
    int index;
    std::uint32_t dataType;
    std::wstring text;
    std::wstring code;
  };
  // Each context has its own starting text. An index above 0 is appended to the code, so index 3
  // turns PrtSN into PrtSN3, while index 0 appends nothing.
  const Case cases[] = {
      {PnContextId::eMaterialType, 0, PnDataType::eString, loadModuleString(1030), L"Mat"},
      {PnContextId::eDataVersion, 0, PnDataType::eString, L"3.0", L"DVer"},
      {PnContextId::eCatalogDomain, 0, PnDataType::eString, L"Undefined_Domain", L"PDom"},
      {PnContextId::eSweptShape, 0, PnDataType::eString, L"SweptShape_Undefined", L"CSS"},
      {PnContextId::eCatalogPartName, 0, PnDataType::eString, loadModuleString(1150), L"PrtNm"},
      {PnContextId::eSizeValidationTest, 0, PnDataType::eString, L"true", L"STest"},
      {PnContextId::ePartSizeName, 3, PnDataType::eString, loadModuleString(1150), L"PrtSN3"},
  };
  for (const Case& c : cases) {
    // Starts at a value other than eCatOk, so the success checked below must have been written by
    // the call.
    int status = -1;
    PnDataField* made = nullptr;
    PnCatalogXmlPartCfg::makeFieldContextField(status, c.contextId, c.index, made);
    // Owned at once, so that a failing assertion further down does not leak the field.
    const std::unique_ptr<PnDataField> field(made);
    ASSERT_EQ(status, eCatOk) << c.contextId;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getHeader()->getDataType(), c.dataType) << c.contextId;
    EXPECT_EQ(field->getStringValue(), c.text) << c.contextId;
    EXPECT_EQ(field->getHeader()->getCode(), c.code) << c.contextId;
    EXPECT_EQ(field->getIndex(), c.index) << c.contextId;
  }
  EXPECT_EQ(PnCatalogXmlPartCfg::getFieldContextCode(PnContextId::ePartSizeName, 3), L"PrtSN3");
  // The number follows two blanks in the description, whereas the code takes it without any.
  EXPECT_EQ(PnCatalogXmlPartCfg::getFieldContextDescription(PnContextId::ePartSizeName, 2), L"Part Size Name  2");
  // An id that the dictionary lacks gives an empty code, not an error.
  EXPECT_EQ(PnCatalogXmlPartCfg::getFieldContextCode(4242, 0), L"");

  // A calculated test keeps its value type; a number starts at 0.
  int status = -1;
  PnDataField* made = nullptr;
  PnCatalogXmlPartCfg::makeFieldContextField(status, PnContextId::eSizeValidationTest, 0, made);
  std::unique_ptr<PnDataField> test(made);
  EXPECT_EQ(test->getHeader()->getCalcValueType(), PnDataType::eBoolean);
  // The pointer still holds the field that test now owns, and a set pointer is refused, so it must
  // be null again before the next call.
  made = nullptr;
  PnCatalogXmlPartCfg::makeFieldContextField(status, PnContextId::eWallThickness, 0, made);
  std::unique_ptr<PnDataField> wall(made);
  EXPECT_DOUBLE_EQ(wall->getDoubleValue(), 0.0);

  PnDataField existing;
  PnDataField* set = &existing;
  PnCatalogXmlPartCfg::makeFieldContextField(status, PnContextId::eMaterialType, 0, set);
  // A set pointer gives eCatBadArguments and is left alone. An unknown context gives
  // eCatMissingObject below and makes no field.
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(set, &existing);
  PnDataField* unknown = nullptr;
  PnCatalogXmlPartCfg::makeFieldContextField(status, 4242, 0, unknown);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(unknown, nullptr);
}

}  // namespace
