// The part-data vocabularies: listing order, lookups, built-in entries, dynamic entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartDataMap.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "pnv/PnEnumItemList.h"
#include "support/PnModuleEnvironment.h"
#include "win/WinText.h"

namespace {

using Mgr = PnNetworkPartEnumMapMgr;
using Ext = PnNetworkPartExtensibleDataMgr;

// Tests on this fixture share the process-wide vocabularies, including any dynamic entries added
// earlier in the same process.
class VocabularyTest : public ::testing::Test {
protected:
  // Runs before every test; filling again is harmless because it neither doubles the built-in
  // entries nor drops the dynamic ones.
  void SetUp() override {
    Mgr::initFixedMaps();
    Mgr::initExtensibleMaps();
  }
};

TEST_F(VocabularyTest, ListingFollowsTheVocabularysOwnBucketOrder) {
  std::vector<int> ids;
  EXPECT_TRUE(Mgr::getBoundingShapeIds(ids));
  // The order follows the bucket, 11 * id mod 17: id 0 lies in bucket 0, 2 in 5 (22 - 17), 1 in 11
  // and 3 in 16 (33 - 17).
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 1, 3}));
  // The ids are appended to what the vector holds, so a caller who wants only the listing must
  // clear it first.
  ids = {7};
  EXPECT_TRUE(Mgr::getBoundingShapeIds(ids));
  EXPECT_EQ(ids, (std::vector<int>{7, 0, 2, 1, 3}));

  PnEnumItemList list;
  // The second argument is the lowest id to list, so shape 1 is left out. The buckets are 4 for id
  // 5, 5 for 2, 9 for 7, 10 for 4, 15 for 6 and 16 for 3, which gives the order below.
  EXPECT_TRUE(Mgr::getSweptShapeEntriesFrom(list, 2));
  std::vector<int> listed;
  for (const PnEnumItem& item : list) listed.push_back(item.id);
  EXPECT_EQ(listed, (std::vector<int>{5, 2, 7, 4, 6, 3}));
  EXPECT_EQ(list.getAt(1).name, L"SweptShape_Circular");
  EXPECT_EQ(list.getAt(1).displayName, Mgr::getSweptShapeDisplayName(2));

  PnEnumItemList none;
  // No connection type has an id of 1 or more here, and a listing that adds nothing answers false.
  EXPECT_FALSE(Mgr::getConnectionTypeEntriesFrom(none, 1));
}

TEST(VocabularyMap, LaterAdditionsComeFirstInsideABucket) {
  PnNetworkPartDataMap map;
  std::vector<int> ids;
  // An empty map also answers false, so the result tells whether any id was added.
  EXPECT_FALSE(map.getIds(ids));
  // 17 and 34 share bucket 0 with 0 (11 * id mod 17); 1 lies in bucket 11.
  map.add(0, L"Zero", L"zero");
  map.add(1, L"One", L"one");
  map.add(17, L"Seventeen", L"same");
  map.add(34, L"ThirtyFour", L"same");
  // In bucket 0 the latest addition leads: 34, then 17, then 0. Id 1 follows from its later bucket
  // although it was added second.
  EXPECT_TRUE(map.getIds(ids));
  EXPECT_EQ(ids, (std::vector<int>{34, 17, 0, 1}));
  // The first display-name match in listing order; exact comparison.
  EXPECT_EQ(map.getIdFromDisplayName(L"same"), 34);
  EXPECT_EQ(map.getIdFromDisplayName(L"SAME"), PnNetworkPartDataMap::kUnknownId);
  // Overwriting keeps the entry's place.
  map.add(17, L"Seventeen", L"renamed");
  ids.clear();
  map.getIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{34, 17, 0, 1}));
  EXPECT_EQ(map.getCount(), 4);
  // Either a taken name, compared without regard to case, or a taken id is enough to refuse an
  // addition.
  EXPECT_FALSE(map.canAdd(2, L"ZERO"));
  EXPECT_FALSE(map.canAdd(17, L"New"));
  EXPECT_TRUE(map.canAdd(2, L"New"));
  // Large and negative ids take the generator's full form.
  map.add(200000, L"Big", L"big");
  map.add(-5, L"Negative", L"neg");
  EXPECT_EQ(map.getId(L"big"), 200000);
  EXPECT_EQ(map.getName(-5), L"Negative");
}

TEST_F(VocabularyTest, NameLookupsIgnoreCaseAndAnswerMinusHundredForUnknownNames) {
  // Names match in any case but only as a whole: "Pipes" is unknown although "Pipe" exists.
  EXPECT_EQ(Mgr::getPartTypeId(L"PIPE"), 10);
  EXPECT_EQ(Mgr::getPartTypeId(L"pipe"), 10);
  EXPECT_EQ(Mgr::getPartTypeId(L"Pipes"), -100);
  EXPECT_TRUE(Mgr::hasPartTypeName(L"STRUCT_NULL"));
  EXPECT_TRUE(Mgr::hasPartTypeId(202));
  EXPECT_EQ(Mgr::getContextId(L"catalog_partsizename"), 204);
  EXPECT_EQ(Mgr::getDomainId(L"structure_domain"), 2);
  EXPECT_EQ(Mgr::getBoundingShapeName(2), L"BoundingShape_Box");
  EXPECT_EQ(Mgr::getFlowDirectionId(L"flowout"), 2);
  // The display text is fetched first and then looked up, so the check does not depend on the
  // wording of the text.
  EXPECT_EQ(Mgr::getDataTypeIdFromDisplayName(Mgr::getDataTypeDisplayName(4)), 4);
  EXPECT_EQ(Mgr::getDomainIdFromDisplayName(L"no such text"), -100);
}

TEST_F(VocabularyTest, ANameGivenAsUtf8FindsWhatItsWideFormFinds) {
  const PnNetworkPartDataMap& contexts = Mgr::contextMap();
  // ASCII of any case, a name longer than the short form, a name that is not one, and
  // names with characters beyond ASCII (which take the wide lookup).
  for (const char* name : {"Catalog_PartSizeName", "catalog_partsizename", "PIPEINNERDIAMETER", "PipeInnerDiameter",
                           "NoSuchContext", "", "Pipe\xC3\xA9", "\xC3\x89tat",
                           "AVeryLongNameThatIsCertainlyNotAContextOfTheVocabularyAtAllAndGoesOnAndOn"}) {
    // Adds the name to any failure message, as the loop would not otherwise show which one failed.
    SCOPED_TRACE(name);
    // The wide lookup serves as the reference, so unknown names must agree as well, each lookup
    // answering the unknown id.
    EXPECT_EQ(contexts.getIdFromUtf8(name), contexts.getId(winFromUtf8(name)));
  }
  // Fixed answers are needed too, since the loop above would also pass if both lookups failed in
  // the same way.
  EXPECT_EQ(contexts.getIdFromUtf8("catalog_PARTSIZENAME"), 204);
  // One letter short of a known name: the comparison must not accept a mere beginning.
  EXPECT_EQ(contexts.getIdFromUtf8("Catalog_PartSizeNam"), PnNetworkPartDataMap::kUnknownId);
}

TEST_F(VocabularyTest, ContextDisplayNamesIncludeALiteralAndAnEmptyText) {
  EXPECT_EQ(Mgr::getContextDisplayName(125), L"GeometryEngine");
  // Context 732 exists but has an empty display name, while 5000 does not exist and gives the same
  // empty text. Only hasContextId can tell them apart.
  EXPECT_EQ(Mgr::getContextDisplayName(732), L"");
  EXPECT_TRUE(Mgr::hasContextId(732));
  EXPECT_EQ(Mgr::getContextName(5000), L"");
  EXPECT_EQ(Mgr::getContextDisplayName(5000), L"");
  // Two contexts can share a display name, so a search by display name cannot always lead back to
  // the id it came from.
  EXPECT_EQ(Mgr::getContextDisplayName(729), Mgr::getContextDisplayName(301));
  EXPECT_FALSE(Mgr::getContextDisplayName(204).isEmpty());
  EXPECT_EQ(Mgr::getContextName(701), L"PRESSURE_PART_TYPE");
}

TEST_F(VocabularyTest, BuiltInEntriesOfEveryVocabulary) {
  struct Case {
    const char* vocabulary;
    // A reference to the live vocabulary, so the counts below are those of the shared map and not
    // of a copy.
    PnNetworkPartDataMap& map;
    int count;
  };
  const Case cases[] = {
      {"Context", Mgr::contextMap(), 169},        {"PartType", Mgr::partTypeMap(), 22},
      {"SweptShape", Mgr::sweptShapeMap(), 7},    {"ConnectionType", Mgr::connectionTypeMap(), 1},
      {"BoundingShape", Mgr::boundingShapeMap(), 4}, {"DataSource", Mgr::dataSourceMap(), 8},
      {"DataType", Mgr::dataTypeMap(), 5},        {"ContentType", Mgr::contentTypeMap(), 5},
      {"FlowDirection", Mgr::flowDirectionMap(), 4}, {"Domain", Mgr::domainMap(), 6},
      {"System", Mgr::systemMap(), 4},            {"Usage", Mgr::usageMap(), 23},
  };
  for (const Case& c : cases) {
    // Dynamic entries of other tests may have joined the extensible vocabularies.
    EXPECT_GE(c.map.getCount(), c.count) << c.vocabulary;
    std::vector<int> ids;
    c.map.getIds(ids);
    for (int id : ids) {
      // Dynamic part types, swept shapes and connection types are numbered from 500 and contexts
      // from 1000, so this leaves out whatever other tests have added.
      if (id >= 500) continue;
      EXPECT_FALSE(c.map.getName(id).isEmpty()) << c.vocabulary << " " << id;
      if (id != 732 && id != 125) {
        EXPECT_FALSE(c.map.getDisplayName(id).isEmpty()) << c.vocabulary << " " << id;
      }
    }
  }
  std::vector<int> usages;
  Mgr::getUsageIds(usages);
  // Unlike the lower bounds in the loop, this count is exact; usages are among the fixed
  // vocabularies.
  EXPECT_EQ(usages.size(), 23u);
  EXPECT_EQ(std::count(usages.begin(), usages.end(), 502), 1);
  // Display names come from the module's string resources, so the expected text is loaded the same
  // way.
  EXPECT_EQ(Mgr::getDomainDisplayName(1), loadModuleString(2174));
}

// The checks below need the state of a process that has done nothing yet, so each runs
// in a child process that re-executes this program for the one test (the death-test
// machinery's "threadsafe" style) without loading the module (the module's start-up fills
// the vocabularies); the child reports the first failed check on stderr.
#define FRESH_CHECK(cond)                                       \
  do {                                                          \
    if (!(cond)) {                                              \
      std::fprintf(stderr, "failed: %s\n", #cond);              \
      std::exit(1);                                             \
    }                                                           \
  } while (0)

// The vocabularies are not filled here, as the numbering does not need them. "x" is refused with
// -1 because it differs from "X" only in case, and the next addition gets 501, so a refusal uses
// up no number.
TEST(FreshProcessVocabulary, DynamicPartTypesStartAt500AndRefusedNamesKeepTheCounter) {
  // Googletest restores its flags after each test, so every one of these tests has to set the
  // style again.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Must be in place before the child is started and stay so until it has ended.
  const pntest::FreshProcessScope fresh;
  // The child proves success by its exit code alone: FRESH_CHECK leaves with 1 at the first
  // failure, and only the end of the block is reached with 0. The empty pattern accepts any text
  // on stderr.
  EXPECT_EXIT(
      {
        FRESH_CHECK(Ext::addPartType(L"X", L"X part") == 500);
        FRESH_CHECK(Ext::addPartType(L"x", L"again") == -1);
        FRESH_CHECK(Ext::addPartType(L"Y", L"Y part") == 501);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Both fills come first, because a built-in name can be refused only once it is in the vocabulary.
// Two refusals in different cases precede the addition, and it still gets 1000, the first dynamic
// context id.
TEST(FreshProcessVocabulary, KnownContextNamesAreRefusedAndTheFirstDynamicContextIs1000) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // The last check in the child finds the new context under a name in another case, so dynamic
  // names follow the same lookup rule as built-in ones.
  EXPECT_EXIT(
      {
        Mgr::initFixedMaps();
        Mgr::initExtensibleMaps();
        FRESH_CHECK(Ext::addContext(L"catalog_parttype", L"Part Type") == -1);
        FRESH_CHECK(Ext::addContext(L"CATALOG_PARTTYPE", L"Part Type") == -1);
        FRESH_CHECK(Ext::addContext(L"MyContext", L"Mine") == 1000);
        FRESH_CHECK(Mgr::getContextId(L"mycontext") == 1000);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A second fill must neither double nor drop anything. The contexts go from 169 to 170 with
// "Between" and stay there, the swept shapes from 7 to 8 with "Oval". "After" then gets 1001, so
// the fill does not set the counter back either.
TEST(FreshProcessVocabulary, FillingTwiceKeepsBuiltInAndDynamicEntries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const pntest::FreshProcessScope fresh;
  // The counts can be exact here, unlike in the test over all vocabularies, because a new process
  // holds no entries from other tests; the two zero counts at the start confirm that.
  EXPECT_EXIT(
      {
        FRESH_CHECK(Mgr::contextMap().getCount() == 0);
        FRESH_CHECK(Mgr::usageMap().getCount() == 0);
        FRESH_CHECK(Mgr::initFixedMaps());
        FRESH_CHECK(Mgr::initExtensibleMaps());
        FRESH_CHECK(Mgr::contextMap().getCount() == 169);
        FRESH_CHECK(Mgr::partTypeMap().getCount() == 22);
        FRESH_CHECK(Mgr::sweptShapeMap().getCount() == 7);
        FRESH_CHECK(Mgr::connectionTypeMap().getCount() == 1);
        FRESH_CHECK(Mgr::boundingShapeMap().getCount() == 4);
        FRESH_CHECK(Mgr::dataSourceMap().getCount() == 8);
        FRESH_CHECK(Mgr::dataTypeMap().getCount() == 5);
        FRESH_CHECK(Mgr::contentTypeMap().getCount() == 5);
        FRESH_CHECK(Mgr::flowDirectionMap().getCount() == 4);
        FRESH_CHECK(Mgr::domainMap().getCount() == 6);
        FRESH_CHECK(Mgr::systemMap().getCount() == 4);
        FRESH_CHECK(Mgr::usageMap().getCount() == 23);

        FRESH_CHECK(Ext::addContext(L"Between", L"Between fills") == 1000);
        FRESH_CHECK(Ext::addSweptShape(L"Oval", L"Oval") == 500);
        FRESH_CHECK(Ext::addConnectionType(L"Bell", L"Bell") == 500);
        FRESH_CHECK(Mgr::initFixedMaps());
        FRESH_CHECK(Mgr::initExtensibleMaps());
        FRESH_CHECK(Mgr::contextMap().getCount() == 170);
        FRESH_CHECK(Mgr::getContextName(1000) == L"Between");
        FRESH_CHECK(Ext::addContext(L"After", L"After fills") == 1001);
        FRESH_CHECK(Mgr::sweptShapeMap().getCount() == 8);
        FRESH_CHECK(Mgr::usageMap().getCount() == 23);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
