// PnCommandSettingsNodesTest.cpp — the module's nodes of the command-settings tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/PnCommandSettingsNodes.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnSettingsEntries.h"
#include "frame/PnSettingsInitializers.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnvSettingsTree.h"

namespace {

// Pointers go into the global table itself, in table order, so they stay valid after the vector is
// gone. Tests below depend on that order when they count what precedes the network root.
std::vector<const PnvSettingsNodeRecord*> moduleRecords() {
  std::vector<const PnvSettingsNodeRecord*> out;
  for (const PnvSettingsNodeRecord& r : g_pnCommandSettingsNodes) out.push_back(&r);
  return out;
}

// A linear search by command name alone; the category is not looked at and the first match in
// table order wins. An unknown name gives nullptr, which callers must check before dereferencing.
const PnvSettingsNodeRecord* recordOfCommand(const std::wstring& command) {
  for (const PnvSettingsNodeRecord& r : g_pnCommandSettingsNodes)
    if (r.commandName() == command) return &r;
  return nullptr;
}

}  // namespace

// The category counts must add up to the total: 1 + 86 + 1 + 1 = 89. The 86 in the network
// category are the network root and its 85 commands.
TEST(PnCommandSettingsNodes, EightyNineNodesInFourCategories) {
  std::map<std::wstring, std::size_t> byCategory;
  for (const PnvSettingsNodeRecord* r : moduleRecords()) ++byCategory[r->categoryClass()];
  EXPECT_EQ(moduleRecords().size(), 89u);
  EXPECT_EQ(byCategory, (std::map<std::wstring, std::size_t>{{L"PnCsiPipe", 1},
                                                             {L"PnCsiPipeNetwork", 86},
                                                             {L"PnCsiPipeNetworkGraph", 1},
                                                             {L"PnCsiPipeStructure", 1}}));
  for (const PnvSettingsNodeRecord* r : moduleRecords()) {
    // A path without a backslash is a category root, and its path is then just its command name. A
    // path with one has to be the network root, a backslash and the command, for example
    // PnPipeNetwork\PnAddLateral.
    const bool root = r->path().find(L'\\') == std::wstring::npos;
    if (root) {
      EXPECT_EQ(r->path(), r->commandName());
    } else {
      EXPECT_EQ(r->entryGetter(), &getPipeNetworkSettingsEntry) << r->path();
      // PnDeleteNetwork is the one command whose path differs from this pattern, by a single
      // trailing blank.
      EXPECT_EQ(r->path(), L"PnPipeNetwork\\" + r->commandName() + (r->commandName() == L"PnDeleteNetwork" ? L" " : L""));
    }
  }
}

TEST(PnCommandSettingsNodes, TheDeleteNetworkNodeHasATrailingBlankInItsPathOnly) {
  // This test looks in the shared current tree, whereas the tests after it build their own trees
  // from the module's records alone.
  const PnvSettingsTree& tree = PnvSettingsTree::current();
  const PnvSettingsTree::Node* node = tree.findByPath(L"PnPipeNetwork\\PnDeleteNetwork ");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->record->commandName(), L"PnDeleteNetwork");
  // Path lookup is exact and does not trim, so the blank is part of the key. Lookup by category
  // and command uses the name without it and reaches the same node.
  EXPECT_EQ(tree.findByPath(L"PnPipeNetwork\\PnDeleteNetwork"), nullptr);
  EXPECT_EQ(tree.findByCommand(L"PnCsiPipeNetwork", L"PnDeleteNetwork"), node);
  ASSERT_NE(node->parent, nullptr);
  EXPECT_EQ(node->parent->record->path(), L"PnPipeNetwork");
}

TEST(PnCommandSettingsNodes, FourCategoryRootsAndEveryCommandBelowTheNetworkRoot) {
  const PnvSettingsTree tree(moduleRecords());
  std::vector<std::wstring> roots;
  for (const PnvSettingsTree::Node* r : tree.roots()) roots.push_back(r->record->path());
  // Comparing vectors checks the order of the roots as well as their names.
  EXPECT_EQ(roots, (std::vector<std::wstring>{L"PnPipeNetworkGraph", L"PnPipe", L"PnPipeNetwork", L"PnPipeStructure"}));
  EXPECT_TRUE(tree.orphans().empty());
  for (const PnvSettingsTree::Node* root : tree.roots()) {
    const bool network = root->record->path() == L"PnPipeNetwork";
    // Four roots plus 85 direct children account for all 89 records, so no command is nested below
    // another command.
    EXPECT_EQ(root->children.size(), network ? 85u : 0u) << root->record->path();
  }
}

TEST(PnCommandSettingsNodes, TheNetworkRootComesAfter66ChildrenAndTheTreeIsAsIfItCameFirst) {
  // One copy is kept for the whole test because the search result is used as an iterator into this
  // same vector.
  const std::vector<const PnvSettingsNodeRecord*> records = moduleRecords();
  const auto root = std::find_if(records.begin(), records.end(),
                                 [](const PnvSettingsNodeRecord* r) { return r->path() == L"PnPipeNetwork"; });
  ASSERT_NE(root, records.end());
  // With a start position of 0, rfind can match only at the beginning of the path, so this is a
  // prefix test. The range stops just before the root, leaving 85 - 66 = 19 children after it.
  const auto childrenBefore =
      std::count_if(records.begin(), root, [](const PnvSettingsNodeRecord* r) { return r->path().rfind(L"PnPipeNetwork\\", 0) == 0; });
  EXPECT_EQ(childrenBefore, 66);

  std::vector<const PnvSettingsNodeRecord*> rootFirst = records;
  // The partition is stable, so the other 88 records keep their relative order and the root's
  // position is the only difference between the two inputs.
  std::stable_partition(rootFirst.begin(), rootFirst.end(),
                        [](const PnvSettingsNodeRecord* r) { return r->path() == L"PnPipeNetwork"; });
  EXPECT_EQ(PnvSettingsTree(records).outline(), PnvSettingsTree(rootFirst).outline());
  // Reversing puts the 19 later children ahead of the root and the other 66 behind it, and linking
  // parents must still work.
  std::vector<const PnvSettingsNodeRecord*> reversed(records.rbegin(), records.rend());
  EXPECT_EQ(PnvSettingsTree(reversed).size(), 89u);
  EXPECT_EQ(PnvSettingsTree(reversed).findByPath(L"PnPipeNetwork\\PnAddLateral")->parent->record->path(),
            L"PnPipeNetwork");
}

TEST(PnCommandSettingsNodes, NodesWithTheirOwnInitializer) {
  // The first fourteen rows have an initializer of their own, some sharing a function; the last
  // three are samples of nodes that use the plain accepting one.
  const struct {
    const wchar_t* command;
    PnvSettingsInitializer initializer;
  } cases[] = {
      {L"PnAddNetworkPartsToProf", &ensurePipeNetworkBandStyleForCommand},
      {L"PnEditParentPartProperties", &ensurePipeNetworkBandStyleForCommand},
      {L"PnEditProfileNetworkProps", &ensurePipeNetworkBandStyleForCommand},
      {L"PnAddNetworkPipeTable", &initPipeTableSettings},
      {L"PnAddNetworkStructTable", &initStructureTableSettings},
      {L"PnAnalyzeNetwork", &initAnalyzeNetworkSettings},
      {L"PnCreateAlignFromNetwork", &initAlignFromNetworkSettings},
      {L"PnCreateInterferenceCheck", &initInterferenceCheckSettings},
      {L"PnEditInterferenceChkProps", &initInterferenceCheckSettings},
      {L"PnCreateNetwork", &initCreateNetworkSettings},
      {L"PnEditNetwork", &initEditNetworkSettings},
      {L"PnPipeNetworkGraph", &ensurePipeNetworkBandStyleForGraph},
      {L"PnPipeNetwork", &initPipeNetworkSettings},
      {L"PnPipeStructure", &initPipeStructureSettings},
      {L"PnPipe", &acceptSettingsNode},
      {L"PnAddLateral", &acceptSettingsNode},
      {L"PnDeleteNetwork", &acceptSettingsNode},
  };
  for (const auto& c : cases) {
    const PnvSettingsNodeRecord* r = recordOfCommand(c.command);
    ASSERT_NE(r, nullptr) << c.command;
    EXPECT_EQ(r->initializer(), c.initializer) << c.command;
  }
  std::size_t own = 0;
  for (const PnvSettingsNodeRecord* r : moduleRecords())
    if (r->initializer() != &acceptSettingsNode) ++own;
  // Together with the fourteen rows above, this total shows that no other node has its own
  // initializer. A new one needs both a row and a higher count.
  EXPECT_EQ(own, 14u);
}

TEST(PnCommandSettingsNodes, AGetterAnswersOneObjectOnEveryCall) {
  for (PnvSettingsEntryGetter getter : {&getPipeNetworkSettingsEntry, &getPipeSettingsEntry,
                                        &getPipeStructureSettingsEntry, &getPipeNetworkGraphSettingsEntry}) {
    // Callers may compare or keep the pointer, since a second call has to return the same object
    // and not a fresh one.
    PnvSettingsEntry* first = getter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getter(), first);
  }
  EXPECT_NE(getPipeSettingsEntry(), getPipeStructureSettingsEntry());
}

namespace {

// The slots hold plain function pointers, which cannot carry captured state, so the stub's call
// count and its answer live in globals.
int g_initializerCalls = 0;
bool g_initializerAnswer = true;
bool countingInitializer(OxDbObject*) {
  ++g_initializerCalls;
  return g_initializerAnswer;
}

using Initializer = bool (*)(OxDbObject*);

// Each initializer that forwards to a slot of its own, with that slot.
struct OwnInitializer {
  const char* name;
  Initializer initializer;
  // A pointer to member names the slot without binding it to an object; the test applies it to the
  // live callbacks.
  Initializer PnFrameCallbacks::*slot;
};

const OwnInitializer kOwnInitializers[] = {
    {"ensurePipeNetworkBandStyleForGraph", &ensurePipeNetworkBandStyleForGraph,
     &PnFrameCallbacks::ensurePipeNetworkBandStyleForGraph},
    {"ensurePipeNetworkBandStyleForCommand", &ensurePipeNetworkBandStyleForCommand,
     &PnFrameCallbacks::ensurePipeNetworkBandStyleForCommand},
};

// The initializers that write their node's defaults themselves.
struct FillingInitializer {
  const char* name;
  Initializer initializer;
};
// These have no slot to swap, so the test below only checks what they refuse.
// initInterferenceCheckCriteria is listed here although no node record uses it.
const FillingInitializer kFillingInitializers[] = {
    {"initPipeNetworkSettings", &initPipeNetworkSettings},
    {"initPipeStructureSettings", &initPipeStructureSettings},
    {"initPipeTableSettings", &initPipeTableSettings},
    {"initStructureTableSettings", &initStructureTableSettings},
    {"initAnalyzeNetworkSettings", &initAnalyzeNetworkSettings},
    {"initAlignFromNetworkSettings", &initAlignFromNetworkSettings},
    {"initInterferenceCheckSettings", &initInterferenceCheckSettings},
    {"initInterferenceCheckCriteria", &initInterferenceCheckCriteria},
    {"initCreateNetworkSettings", &initCreateNetworkSettings},
    {"initEditNetworkSettings", &initEditNetworkSettings},
};

}  // namespace

TEST(PnCommandSettingsNodes, InitializersRefuseAMissingObjectOrOneOutsideAnyDrawing) {
  EXPECT_FALSE(acceptSettingsNode(nullptr));
  // A dictionary on the stack that was never added to a database stands for an object outside any
  // drawing.
  OxDbDictionary loose;
  EXPECT_FALSE(acceptSettingsNode(&loose));
  for (const OwnInitializer& c : kOwnInitializers) {
    EXPECT_FALSE(c.initializer(nullptr)) << c.name;
    EXPECT_FALSE(c.initializer(&loose)) << c.name;
  }
  for (const FillingInitializer& c : kFillingInitializers) {
    EXPECT_FALSE(c.initializer(nullptr)) << c.name;
    EXPECT_FALSE(c.initializer(&loose)) << c.name;
  }

  OxDbDatabase db;
  OxDbObjectId id;
  auto* node = new OxDbDictionary;
  // Adding the node to the named objects makes it resident in the database, which is the only
  // difference from the loose dictionary refused above.
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"settings", node, id), Oxad::eOk);
  EXPECT_TRUE(acceptSettingsNode(node));
}

TEST(PnCommandSettingsNodes, AnInitializerWhoseSlotIsEmptyPreparedNothingAndAnswersFalse) {
  OxDbDatabase db;
  OxDbObjectId id;
  auto* node = new OxDbDictionary;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"settings", node, id), Oxad::eOk);
  PnFrameCallbacks& slots = pnFrameCallbacks();
  for (const OwnInitializer& c : kOwnInitializers) {
    // The callbacks are shared beyond this test, so the slot's value is saved first and put back
    // at the end of each round. The checks in between are EXPECT, not ASSERT, because an early
    // return would leave the slot changed for later tests.
    const Initializer saved = slots.*c.slot;
    slots.*c.slot = nullptr;
    EXPECT_FALSE(c.initializer(node)) << c.name;

    // A filled slot prepares the node, and its answer is the initializer's.
    slots.*c.slot = &countingInitializer;
    // Reset for each initializer so that the count below covers this round only.
    g_initializerCalls = 0;
    for (const bool answer : {true, false}) {
      g_initializerAnswer = answer;
      EXPECT_EQ(c.initializer(node), answer) << c.name;
    }
    EXPECT_FALSE(c.initializer(nullptr)) << c.name;
    // Two calls come from the true and false answers. The stub is still set to answer false when
    // null is passed, so the return value alone would not show whether it was reached; a count of
    // 3 would.
    EXPECT_EQ(g_initializerCalls, 2) << c.name;
    slots.*c.slot = saved;
  }
  // The loop leaves the answer at false, so the initial value is restored.
  g_initializerAnswer = true;
}
