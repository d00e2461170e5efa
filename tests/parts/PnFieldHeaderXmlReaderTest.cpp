// Reading field headers from catalog column elements: data types, flags, contexts, usage, index.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/PnCatalogTestSupport.h"
#include "catalog/PnDataFieldHeader.h"
#include "com/ComXmlDocument.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnPartDataIds.h"

namespace {

// Turns small XML elements into field headers and checks each attribute's reading, including
// missing, misspelled and out-of-range values. Attribute text goes through read, which wraps it in
// a Column element, parses it and hands the root to readFieldHeaderFromXml. Command line output is
// collected in printed, so a test can tell a silent success from a failure with a message. Only a
// bad data type or a null element makes the read fail here; other odd values fall back to a
// default.
class FieldHeaderXmlReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    catalogtest::definitionsFromDictionary();
    // The sink captures this fixture by pointer, so TearDown has to put the previous one back
    // before the fixture is destroyed.
    m_previousSink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed.push_back(text); });
  }
  void TearDown() override { OxEdCommandLine::setCaptureSink(m_previousSink); }

  // Reads the header of the document's root element, given as its attribute text.
  bool read(const std::wstring& attributes, PnDataFieldHeader& header) {
    // The text is pasted in unescaped, so callers pass well-formed attributes with their quotes.
    ComXmlDocument document;
    EXPECT_TRUE(document.loadXml(L"<Column " + attributes + L"/>"));
    return readFieldHeaderFromXml(document.documentElement(), header);
  }

  // An integer column with the attribute set, or without it for std::nullopt.
  PnDataFieldHeader* readWith(const wchar_t* name, const std::optional<std::wstring>& value) {
    // The fixture owns the header, and each call replaces it. A returned pointer is good only
    // until the next readWith.
    m_header = std::make_unique<PnDataFieldHeader>();
    // An empty value still writes the attribute, as in index="", while nullopt leaves it out; the
    // tables below test both.
    const std::wstring attribute = value ? std::wstring(L" ") + name + L"=\"" + *value + L"\"" : L"";
    EXPECT_TRUE(read(L"dataType=\"int\"" + attribute, *m_header));
    return m_header.get();
  }

  std::vector<std::wstring> printed;

private:
  std::unique_ptr<PnDataFieldHeader> m_header;
  OxEdCommandLine::Sink m_previousSink;
};

TEST_F(FieldHeaderXmlReaderTest, ReadsEveryAttributeOfAColumn) {
  PnDataFieldHeader header;
  ASSERT_TRUE(read(L"name=\"PID\" dataType=\"float\" desc=\"Inner Pipe Diameter\" context=\"pipeinnerdiameter\" "
                   L"index=\"2\" unit=\"mm\" visible=\"1\"",
                   header));
  EXPECT_EQ(header.getCode(), L"PID");
  EXPECT_EQ(header.getDataType(), PnDataType::eDouble);
  EXPECT_EQ(header.getDescription(), L"Inner Pipe Diameter");
  // The vocabulary's own spelling of the name is kept.
  EXPECT_EQ(header.getContextId(), PnContextId::ePipeInnerDiameter);
  EXPECT_EQ(header.getContextName(), L"PipeInnerDiameter");
  EXPECT_EQ(header.getIndex(), 2);
  EXPECT_EQ(header.getUnits(), L"mm");
  EXPECT_TRUE(header.isVisible());
  EXPECT_TRUE(printed.empty());
}

TEST_F(FieldHeaderXmlReaderTest, TheUsageComesFromTheCatalogDefinitionOfTheContext) {
  const EvRmCString name = PnNetworkPartEnumMapMgr::getContextName(PnContextId::eGeometryEngine);
  // The definition is pinned first, so that the header's usage below can be traced to it and not
  // to a chance match.
  ASSERT_EQ(PnNetworkCatDef::instance()->getUsage(PnContextId::eGeometryEngine), PnUsage::eStringGeneral);
  PnDataFieldHeader header;
  ASSERT_TRUE(read(L"dataType=\"string\" context=\"" + name + L"\"", header));
  EXPECT_EQ(header.getContextId(), PnContextId::eGeometryEngine);
  EXPECT_EQ(header.getUsage(), PnUsage::eStringGeneral);
}

TEST_F(FieldHeaderXmlReaderTest, DataTypeWordsMatchWithoutCase) {
  const struct {
    const wchar_t* word;
    unsigned dataType;
  } cases[] = {{L"Float", PnDataType::eDouble}, {L"INT", PnDataType::eInteger}, {L"Bool", PnDataType::eBoolean},
               {L"string", PnDataType::eString}};
  for (const auto& c : cases) {
    PnDataFieldHeader header;
    // These checks do not stop the loop, so one run shows each word that fails.
    EXPECT_TRUE(read(std::wstring(L"dataType=\"") + c.word + L"\"", header)) << c.word;
    EXPECT_EQ(header.getDataType(), c.dataType) << c.word;
  }
  EXPECT_TRUE(printed.empty());
}

TEST_F(FieldHeaderXmlReaderTest, AnUnknownOrMissingDataTypeFailsWithOneMessage) {
  PnDataFieldHeader header;
  // The word for a floating type is float; double is unknown here although the enumerator is
  // called eDouble.
  EXPECT_FALSE(read(L"name=\"X\" dataType=\"double\"", header));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], loadModuleString(1233) + loadModuleString(1219) + L"double\n");

  // The first message is dropped so that the count below covers the missing attribute alone.
  printed.clear();
  PnDataFieldHeader missing;
  EXPECT_FALSE(read(L"name=\"X\"", missing));
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(FieldHeaderXmlReaderTest, OnlyTheFourFalseWordsHideAColumn) {
  const struct {
    std::optional<std::wstring> visible;
    bool expected;
  } cases[] = {{L"0", false},   {L"false", false}, {L"False", false}, {L"FALSE", false}, {L"fAlse", true},
               {L"no", true},   {L"1", true},      {L"TRUE", true},   {L"", true},       {std::nullopt, true}};
  // Spelling is compared exactly, so fAlse leaves the column visible, unlike data type words,
  // where case does not matter. Empty and absent also mean visible.
  for (const auto& c : cases)
    EXPECT_EQ(readWith(L"visible", c.visible)->isVisible(), c.expected) << c.visible.value_or(L"(absent)");
}

TEST_F(FieldHeaderXmlReaderTest, AContextTheVocabularyLacksGivesMinus100AndUsage0) {
  PnDataFieldHeader header;
  ASSERT_TRUE(read(L"dataType=\"float\" context=\"NoSuchContext\"", header));
  // An unknown context does not fail the read. It gives -100, which keeps it apart from an absent
  // context, whose id is 0.
  EXPECT_EQ(header.getContextId(), -100);
  EXPECT_EQ(header.getUsage(), 0u);

  PnDataFieldHeader absent;
  ASSERT_TRUE(read(L"dataType=\"float\"", absent));
  EXPECT_EQ(absent.getContextId(), 0);
  EXPECT_EQ(absent.getContextName(), PnNetworkPartEnumMapMgr::getContextName(0));
}

TEST_F(FieldHeaderXmlReaderTest, AnIndexThatDoesNotReadOrFitIsZero) {
  const struct {
    std::optional<std::wstring> index;
    int expected;
  } cases[] = {{L"3", 3},           {L" 7", 7},          {L"-2", -2},           {L"4abc", 4},
               {L"abc", 0},         {L"", 0},            {L"2147483647", 2147483647},
               {L"2147483648", 0},  {L"-2147483649", 0}, {L"99999999999999999999", 0},
               {std::nullopt, 0}};
  // Leading blanks are skipped and reading stops at the first non-digit, so 4abc gives 4.
  // 2147483647 is the largest 32-bit int; one more gives 0 and is not clamped, and so does
  // -2147483649, one below the smallest.
  for (const auto& c : cases)
    EXPECT_EQ(readWith(L"index", c.index)->getIndex(), c.expected) << c.index.value_or(L"(absent)");
}

TEST_F(FieldHeaderXmlReaderTest, ANullElementFails) {
  PnDataFieldHeader header;
  // A default-constructed node stands for no element, and the reader has to return false without
  // touching attributes.
  EXPECT_FALSE(readFieldHeaderFromXml(ComXmlNode(), header));
}

}  // namespace
