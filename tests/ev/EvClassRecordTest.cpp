// EvClassRecordTest.cpp — the framework's class records: creation parents first, deletion at unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvClassRecord.h"
#include "ox/OxRxClass.h"

namespace {

// A module of three classes recorded child first: Leaf derives from Middle from Base.
void* g_testModule = nullptr;
// Filled by the create functions, so it shows the order they really ran in; SetUp empties it
// before each test.
std::vector<std::wstring> g_creationOrder;

// Each N is a type of its own with its own cache, which lets typeid tell the three classes apart.
// desc() gives null until the matching create function has run.
template <int N>
struct TestClass {
  static OxRxClass* cache;
  static OxRxClass* desc() { return cache; }
};
template <int N>
OxRxClass* TestClass<N>::cache = nullptr;
using Base = TestClass<0>;
using Middle = TestClass<1>;
using Leaf = TestClass<2>;

OxRxClass* createBase() {
  g_creationOrder.push_back(L"Base");
  return Base::cache = newOxRxClass(L"EvTestBase", L"OxRxObject");
}
// Names its parent by text; a test checks that the link leads to the very class createBase made.
OxRxClass* createMiddle() {
  g_creationOrder.push_back(L"Middle");
  return Middle::cache = newOxRxClass(L"EvTestMiddle", L"EvTestBase");
}
OxRxClass* createLeaf() {
  g_creationOrder.push_back(L"Leaf");
  return Leaf::cache = newOxRxClass(L"EvTestLeaf", L"EvTestMiddle");
}

// Objects in one source file are constructed from top to bottom, so running the create functions
// in record order would make Leaf before its parents. g_testModule is still null at this point, so
// a record must look at the variable later instead of keeping its present value.
const EvClassRecord g_leaf(typeid(Leaf), typeid(Middle), &createLeaf, &Leaf::desc, g_testModule, 7, 8, &Leaf::cache);
const EvClassRecord g_middle(typeid(Middle), typeid(Base), &createMiddle, &Middle::desc, g_testModule, -1, -1,
                             &Middle::cache);
const EvClassRecord g_base(typeid(Base), typeid(OxRxObject), &createBase, &Base::desc, g_testModule, -1, -1,
                           &Base::cache);

// Only the address matters: it serves as a unique, non-null module handle.
int g_moduleTag = 0;

class EvClassRecordTest : public ::testing::Test {
protected:
  // The module's handle is set after its records were made, as at library attach.
  void SetUp() override {
    g_testModule = &g_moduleTag;
    g_creationOrder.clear();
  }
  void TearDown() override {
    // Must come before the handle is cleared. The records are matched through g_testModule, so
    // once it is null this call would no longer find them and the classes would stay for the next
    // test.
    EvClassRecord::deleteModuleClasses(g_testModule);
    g_testModule = nullptr;
  }
};

}  // namespace

TEST_F(EvClassRecordTest, RecordsReadTheModuleHandleWhenAsked) {
  const std::vector<const EvClassRecord*> records = EvClassRecord::recordsOf(&g_moduleTag);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], &g_leaf);
  EXPECT_EQ(g_leaf.valueA(), 7);
  EXPECT_EQ(g_leaf.valueB(), 8);
  // Other records may belong to a null handle, so the list need not be empty; it just must not
  // begin with g_leaf.
  EXPECT_TRUE(EvClassRecord::recordsOf(nullptr).empty() || EvClassRecord::recordsOf(nullptr)[0] != &g_leaf);
}

TEST_F(EvClassRecordTest, CreatesParentsBeforeTheirChildrenWhateverTheRecordOrder) {
  EXPECT_EQ(EvClassRecord::createModuleClasses(g_testModule), 3u);
  EXPECT_EQ(g_creationOrder, (std::vector<std::wstring>{L"Base", L"Middle", L"Leaf"}));
  EXPECT_EQ(g_leaf.createdClass(), oxrxFindOxRxClass(L"EvTestLeaf"));
  EXPECT_EQ(g_leaf.createdClass()->myParent(), g_middle.createdClass());
  // A second run creates nothing.
  EXPECT_EQ(EvClassRecord::createModuleClasses(g_testModule), 0u);
  EXPECT_EQ(g_creationOrder.size(), 3u);
}

TEST_F(EvClassRecordTest, DeletingTheModulesClassesClearsTheirCachesSoTheyCanBeMadeAgain) {
  EvClassRecord::createModuleClasses(g_testModule);
  EvClassRecord::deleteModuleClasses(g_testModule);
  EXPECT_EQ(oxrxFindOxRxClass(L"EvTestBase"), nullptr);
  EXPECT_EQ(oxrxFindOxRxClass(L"EvTestLeaf"), nullptr);
  EXPECT_EQ(Leaf::cache, nullptr);
  EXPECT_EQ(g_base.createdClass(), nullptr);
  // All three are created again, which needs the caches emptied: a class still cached would not
  // count as new.
  EXPECT_EQ(EvClassRecord::createModuleClasses(g_testModule), 3u);
  EXPECT_NE(oxrxFindOxRxClass(L"EvTestLeaf"), nullptr);
}

TEST_F(EvClassRecordTest, AClassTheHostAlreadyDroppedIsOnlyForgotten) {
  EvClassRecord::createModuleClasses(g_testModule);
  OxRxClass* leaf = g_leaf.createdClass();
  // Removes the class directly, behind its record's back.
  deleteOxRxClass(leaf);
  EvClassRecord::deleteModuleClasses(g_testModule);  // must not delete it a second time
  EXPECT_EQ(oxrxFindOxRxClass(L"EvTestMiddle"), nullptr);
}
