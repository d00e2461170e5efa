// A pipe's name template and the default names made from it.
#include <gtest/gtest.h>

#include "network/PnNetworkTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvNamingService.h"

namespace {

// Works on pipes of a drawing with networks. Generating a name does not store it, so a test that
// needs a name to be taken calls rename as well.
class PipeNamingTest : public pntest::NetworkDrawing {
protected:
  // The text for a pipe that did not open keeps that failure apart from the empty name of a
  // template that cannot be expanded.
  std::wstring nameOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    return pipe ? pipe->generateName() : L"<not open>";
  }
  void rename(const OxDbObjectId& id, const std::wstring& name) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->setName(name.c_str()), Oxad::eOk);
    // As network creation names parts: the name operation and the common name attribute.
    PnAttribute attribute = PnAttribute::forKind(PnAttribute::eString);
    attribute.setId(PnCommonAttribute::kName);
    attribute.setText(name.c_str());
    ASSERT_NE(pipe->setAttribute(attribute, nullptr), 0);
  }
};

}  // namespace

TEST_F(PipeNamingTest, TheDefaultTemplateCountsPipesOnUnderTheirOwnNumberingClass) {
  const OxDbObjectId id = addPipe({0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
    text.setId(PnPipeAttributeId::kPipeNameTemplate);
    ASSERT_NE(pipe->getAttribute(text, nullptr), 0);
    EXPECT_EQ(std::wstring(text.text()), L"Pipe - (<[Next Counter]>)");
  }
  EXPECT_EQ(nameOf(id), L"Pipe - (1)");
  // Each request uses up a counter value, even though the pipe was not renamed in between.
  EXPECT_EQ(nameOf(id), L"Pipe - (2)");
  // Another numbering class counts apart.
  EXPECT_EQ(PnvNameTemplates::nextCounterText(&db, PnvNameTemplateService::numberingClass(L"PnStructure")), L"1");
  EXPECT_EQ(nameOf(id), L"Pipe - (3)");
}

TEST_F(PipeNamingTest, TheDrawingsSettingIsUsedAndTheNameIsMadeUniqueAmongOtherPipes) {
  // This template has no counter, so each pipe expands it to the same text and only the unique
  // suffix can tell the names apart.
  ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipeNetwork", PnPipeAttributeId::kPipeNameTemplate, L"Main"));
  const OxDbObjectId first = addPipe({0, 0, 10}, {10, 0, 9});
  const OxDbObjectId second = addPipe({10, 0, 9}, {20, 0, 8});
  EXPECT_EQ(nameOf(first), L"Main");
  rename(first, L"Main");
  // The pipe's own name does not count against it; another pipe's does.
  EXPECT_EQ(nameOf(first), L"Main");
  EXPECT_EQ(nameOf(second), L"Main (1)");
  // With both Main and Main (1) taken, the third pipe has to go on to the next free suffix.
  rename(second, L"Main (1)");
  const OxDbObjectId third = addPipe({20, 0, 8}, {30, 0, 7});
  EXPECT_EQ(nameOf(third), L"Main (2)");
}

TEST_F(PipeNamingTest, APipeOutsideADrawingGetsTheExpansionAsItStands) {
  // Never added to a database, so there are no other pipes to compare names with and the text
  // comes back without a suffix.
  PnDbPipe pipe;
  EXPECT_FALSE(PnvNamingService::isNamedObject(&pipe));
  EXPECT_EQ(PnvNamingService::applyName(pipe, L"Main", 1280), L"Main");
  // Counted outside any drawing.
  EXPECT_TRUE(pipe.generateName().starts_with(L"Pipe - ("));
}

TEST_F(PipeNamingTest, ATemplateThatDoesNotExpandGivesNoName) {
  // The field is opened but never closed, so the expansion fails. The result is an empty name, not
  // the raw template text.
  ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipeNetwork", PnPipeAttributeId::kPipeNameTemplate, L"P <[Next"));
  const OxDbObjectId id = addPipe({0, 0, 10}, {10, 0, 9});
  EXPECT_EQ(nameOf(id), L"");
}
