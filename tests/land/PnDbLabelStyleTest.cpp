// PnDbLabelStyleTest.cpp — a label style's own record: the dimension defaults go with the drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyle.h"
#include "ox/OxDbDatabase.h"

namespace {

// Checks that a label style's dimension anchor defaults travel through a saved drawing. Two styles
// join one collection, only one is given defaults, and the drawing is saved and read into a second
// database. Each style is then found again by its handle and read through defaultsOf.
constexpr std::uint32_t kPipeLabelStyles = 0x0F00B43B;

struct Defaults {
  int option = 0;
  double value = 0.0;
  bool hasValue = false;
};

Defaults defaultsOf(const OxDbObjectId& id) {
  Defaults got;
  const EvReadScope<PnDbLabelStyle> style(id);
  EXPECT_TRUE(style.isOpen());
  if (style.isOpen()) {
    EXPECT_TRUE(style->getDimensionAnchorDefaults(got.option, got.value, got.hasValue));
  }
  return got;
}

// Saved and reopened, a style keeps the dimension defaults it was given, and one never
// given any keeps option 1 without a value.
TEST(PnDbLabelStyle, TheDimensionDefaultsSurviveSaveAndReopen) {
  OxDbDatabase db;
  auto* given = new PnDbLabelStyle;
  given->setName(L"Given");
  const OxDbObjectId givenId = PnDbLabelStyle::addToCollection(&db, kPipeLabelStyles, given);
  auto* plain = new PnDbLabelStyle;
  plain->setName(L"Plain");
  const OxDbObjectId plainId = PnDbLabelStyle::addToCollection(&db, kPipeLabelStyles, plain);
  ASSERT_FALSE(givenId.isNull());
  ASSERT_FALSE(plainId.isNull());
  {
    // The inner block ends this write scope before the drawing is saved.
    EvWriteScope<PnDbLabelStyle> style(givenId);
    ASSERT_EQ(style->setDimensionAnchorDefaults(2, 7.5), Oxad::eOk);
  }
  const auto path = std::filesystem::temp_directory_path() / "pn-label-style-defaults.vex";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  std::filesystem::remove(path);
  OxDbObjectId again;
  // The object id belongs to the first database, so the handle is what finds the same style in the
  // reopened one.
  ASSERT_EQ(reopened.getOxDbObjectId(again, false, givenId.handle()), Oxad::eOk);
  const Defaults got = defaultsOf(again);
  EXPECT_EQ(got.option, 2);
  EXPECT_DOUBLE_EQ(got.value, 7.5);
  EXPECT_TRUE(got.hasValue);
  ASSERT_EQ(reopened.getOxDbObjectId(again, false, plainId.handle()), Oxad::eOk);
  const Defaults none = defaultsOf(again);
  // Defaults starts with option 0, so a 1 here must come from the getter, not from the struct's
  // own initial value.
  EXPECT_EQ(none.option, 1);
  EXPECT_FALSE(none.hasValue);
}

}  // namespace
