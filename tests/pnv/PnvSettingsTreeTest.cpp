// PnvSettingsTreeTest.cpp — the settings tree built from node records in any order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pnv/PnvSettingsNodeRecord.h"
#include "pnv/PnvSettingsTree.h"

namespace {

// Accepts any object; the tests look only at how nodes are arranged, not at which objects they
// apply to.
bool accept(OxDbObject*) { return true; }

// All nodes share one category, so lookups by command can be checked against a category that has
// none of them.
std::unique_ptr<PnvSettingsNodeRecord> node(const wchar_t* path, const wchar_t* command) {
  return std::make_unique<PnvSettingsNodeRecord>(L"PnTestCategory", path, command, nullptr, &accept);
}

}  // namespace

TEST(PnvSettingsTree, AParentRecordedAfterItsChildrenGetsThemAll) {
  auto a = node(L"Root\\A", L"A");
  auto b = node(L"Root\\B", L"B");
  auto root = node(L"Root", L"Root");
  auto c = node(L"Root\\C", L"C");
  // The tree is given raw pointers, so the records have to outlive it. Here a and b come before
  // their parent and c after it, and all three must end up under Root.
  const PnvSettingsTree late({a.get(), b.get(), root.get(), c.get()});
  const PnvSettingsTree early({root.get(), a.get(), b.get(), c.get()});
  ASSERT_EQ(late.roots().size(), 1u);
  EXPECT_EQ(late.roots()[0]->children.size(), 3u);
  EXPECT_EQ(late.outline(), early.outline());
  EXPECT_TRUE(late.orphans().empty());
}

TEST(PnvSettingsTree, PathsCompareWithoutCaseButWithEveryBlank) {
  auto root = node(L"Root", L"Root");
  auto child = node(L"Root\\Child ", L"Child");
  const PnvSettingsTree tree({root.get(), child.get()});
  // Case is ignored but the trailing blank is part of the path, so the same path without the blank
  // finds nothing.
  EXPECT_NE(tree.findByPath(L"ROOT\\child "), nullptr);
  EXPECT_EQ(tree.findByPath(L"Root\\Child"), nullptr);
  // The command is its own key, without the blank that ends the path, and it is also compared
  // without case.
  EXPECT_EQ(tree.findByCommand(L"PnTestCategory", L"child"), tree.findByPath(L"Root\\Child "));
  EXPECT_EQ(tree.findByCommand(L"OtherCategory", L"Child"), nullptr);
}

TEST(PnvSettingsTree, AChildWithoutItsParentIsAnOrphan) {
  auto lost = node(L"Missing\\Lost", L"Lost");
  const PnvSettingsTree tree({lost.get()});
  EXPECT_TRUE(tree.roots().empty());
  ASSERT_EQ(tree.orphans().size(), 1u);
  EXPECT_EQ(tree.orphans()[0]->parent, nullptr);
}

TEST(PnvSettingsTree, TheCurrentTreeFollowsRecordsThatComeAndGo) {
  // Records from elsewhere in the program may already be present, so the test compares with this
  // count rather than with zero.
  const std::size_t before = PnvSettingsTree::current().size();
  {
    // Constructing the record is enough to enter it in the current tree, and the end of the block
    // destroys it and takes it out again. No explicit call is made for either.
    auto extra = node(L"PnTestExtraRoot", L"PnTestExtraRoot");
    EXPECT_EQ(PnvSettingsTree::current().size(), before + 1);
    EXPECT_NE(PnvSettingsTree::current().findByPath(L"PnTestExtraRoot"), nullptr);
  }
  EXPECT_EQ(PnvSettingsTree::current().size(), before);
}
