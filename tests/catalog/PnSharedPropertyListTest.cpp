// Shared property lists of a catalog domain: reading a context's list and adding a value to its file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataList.h"
#include "catalog/PnPartCatalog.h"

namespace {

using namespace catalogtest;

constexpr char kListsFile[] = "PnSharedPropertyLists.xml";

// Stand-ins for the table tools' reader and writer: one "context|text" line per list value.
int g_writes = 0;

// Takes the place of the table reader. It fails if the file cannot be opened or a line has no bar;
// rows read before such a line are already in the table then.
bool readLines(PnPartCatalog&, const EvRmCString& file, const EvRmCString&, PnDataRawTable& table) {
  std::ifstream in(file.toUtf8());
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) return false;
    // "300|PVC" splits at position 3 into context 300 and text PVC. A context that does not start
    // with a number makes stoi throw.
    const int contextId = std::stoi(line.substr(0, bar));
    PnDataList* list = nullptr;
    // Values of one context share a list. The first line of a new context creates it, so lists
    // keep the order in which their contexts appear in the file.
    if (!table.findConstListColumn(contextId, list)) {
      list = new PnDataList;
      table.appendConstListColumn(list);
    }
    PnDataField* value = textField(contextId, L"Shared", L"", PnDataSource::eFixedList);
    value->setStringValue(EvRmCString::fromUtf8(line.substr(bar + 1)));
    list->appendElement(value);
  }
  return true;
}

// Takes the place of the table writer: it ignores the template path, counts the call and rewrites
// the whole file. Values come out list by list, so one added to context 300 is written ahead of
// any in a later list.
bool writeLines(PnPartCatalog&, const EvRmCString&, const EvRmCString& file, PnDataRawTable& table) {
  ++g_writes;
  std::ostringstream out;
  for (int i = 0; i < table.getConstListColumnCount(); ++i)
    for (const PnDataField* value : table.getConstListColumnAt(i)->elements())
      out << value->getContextId() << '|' << value->getStringValue().toUtf8() << '\n';
  // Binary mode keeps each line end a single character on every platform, which the exact text
  // comparisons need. The temporary stream is closed at the end of the statement, so the file is
  // complete on return.
  std::ofstream(file.toUtf8(), std::ios::binary) << out.str();
  return true;
}

// Replaces the two table slots with the line-based functions above, so a test can state the file
// as plain text and compare it after each call.
class PnSharedPropertyList : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    fillVocabularies();
    useScratchContent();
    // The complete slot set is saved before two of its members are replaced. TearDown puts it
    // back, which also undoes a slot that a test set to null.
    m_saved = pnCatalogServiceSlots();
    pnCatalogServiceSlots().readPartTable = readLines;
    pnCatalogServiceSlots().writePartTableFromTemplate = writeLines;
    // The counter is global, so it would otherwise carry over writes from an earlier test.
    g_writes = 0;
  }
  void TearDown() override {
    pnCatalogServiceSlots() = m_saved;
    CatalogFileFixture::TearDown();
  }

  // A material value whose header marks it shared.
  static std::unique_ptr<PnDataField> material(const wchar_t* text, bool shared = true) {
    std::unique_ptr<PnDataField> field(textField(300, L"Mat", text, PnDataSource::eFixedList));
    field->getHeader()->setShared(shared);
    return field;
  }

private:
  PnCatalogServiceSlots m_saved;
};

TEST_F(PnSharedPropertyList, TheListsFileLiesBesideTheDomainsCatalogFile) {
  const EvRmCString file = testCatalog()->getSharedPropertyListFile(PnDomain::ePipe);
  EXPECT_EQ(PnCatalogUtils::getFileNameOfPath(file), L"PnSharedPropertyLists.xml");
  EXPECT_EQ(PnCatalogUtils::getFolderOfFile(file), PnCatalogUtils::getFolderOfFile(folder.wide("pipes.xml")));
}

TEST_F(PnSharedPropertyList, AListedValueIsRefusedAndTheFileIsNotWritten) {
  folder.writeText(kListsFile, "300|Concrete\n300|PVC\n");
  PnPartCatalog* catalog = testCatalog();
  // Three separate reasons for refusal: pvc equals the listed PVC apart from case, Steel is new
  // but not marked shared, and null is no value at all.
  EXPECT_FALSE(catalog->addSharedPropertyValue(PnDomain::ePipe, material(L"pvc").get()));
  EXPECT_FALSE(catalog->addSharedPropertyValue(PnDomain::ePipe, material(L"Steel", false).get()));
  EXPECT_FALSE(catalog->addSharedPropertyValue(PnDomain::ePipe, nullptr));
  EXPECT_EQ(g_writes, 0);
  EXPECT_EQ(folder.readText(kListsFile), "300|Concrete\n300|PVC\n");
}

TEST_F(PnSharedPropertyList, ANewValueIsAppendedAndANewContextGetsItsList) {
  folder.writeText(kListsFile, "300|Concrete\n");
  PnPartCatalog* catalog = testCatalog();
  ASSERT_TRUE(catalog->addSharedPropertyValue(PnDomain::ePipe, material(L"Steel").get()));
  EXPECT_EQ(folder.readText(kListsFile), "300|Concrete\n300|Steel\n");

  // Context 303 has no line in the file yet, so a new list has to be created for it. It is written
  // after the list of 300.
  std::unique_ptr<PnDataField> joint(textField(PnContextId::eConnectionType, L"CType", L"Bell"));
  joint->getHeader()->setShared(true);
  ASSERT_TRUE(catalog->addSharedPropertyValue(PnDomain::ePipe, joint.get()));
  EXPECT_EQ(folder.readText(kListsFile), "300|Concrete\n300|Steel\n303|Bell\n");

  PnDataList values;
  ASSERT_TRUE(catalog->getSharedPropertyList(PnDomain::ePipe, 300, values));
  ASSERT_EQ(values.getElementCount(), 2);
  EXPECT_EQ(values.getElementAt(1)->getStringValue(), L"Steel");
  // The same list object is passed again while it holds two values. An unknown context answers
  // false and also empties it, so no old values remain for the caller.
  EXPECT_FALSE(catalog->getSharedPropertyList(PnDomain::ePipe, 999, values));
  EXPECT_EQ(values.getElementCount(), 0);
}

TEST_F(PnSharedPropertyList, WithoutAReadableFileOrTheTableToolsNothingIsWritten) {
  PnPartCatalog* catalog = testCatalog();
  // The file does not exist yet, so the read fails and the add stops there instead of creating a
  // file with the one value.
  EXPECT_FALSE(catalog->addSharedPropertyValue(PnDomain::ePipe, material(L"Steel").get()));
  EXPECT_FALSE(std::filesystem::exists(folder.native(kListsFile)));
  PnDataList values;
  EXPECT_FALSE(catalog->getSharedPropertyList(PnDomain::ePipe, 300, values));

  folder.writeText(kListsFile, "300|Concrete\n");
  // Now the file is there but the reader is not. The writer is still installed, so the zero count
  // shows that nothing is written unless the present lists could be read first.
  pnCatalogServiceSlots().readPartTable = nullptr;
  EXPECT_FALSE(catalog->addSharedPropertyValue(PnDomain::ePipe, material(L"Steel").get()));
  EXPECT_FALSE(catalog->getSharedPropertyList(PnDomain::ePipe, 300, values));
  EXPECT_EQ(g_writes, 0);
  EXPECT_EQ(folder.readText(kListsFile), "300|Concrete\n");
}

}  // namespace
