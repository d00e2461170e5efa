// Parts lists by name: the default list with its null structure, lists made anew, the generic list and ".apc" catalogs.
#include <gtest/gtest.h>

#include "PnPartsListContentFixture.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "ev/EvOpenScope.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnApcCatalogFile.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPartsListCatalog.h"
#include "pnv/PnvNameRegistry.h"
#include "win/WinFile.h"

namespace {

using contenttest::ContentDrawing;
namespace fs = std::filesystem;
using fs::path;

// A drawing that is the working one while the test needs it.
class WorkingDrawing {
public:
  // The previous working drawing is saved before it is replaced, so the destructor can put it
  // back.
  WorkingDrawing() : m_saved(oxdbHostApplicationServices()->workingDatabase()) {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  // The destructor body runs before the member db is destroyed, so the host services do not point
  // at a dead drawing in between.
  ~WorkingDrawing() { oxdbHostApplicationServices()->setWorkingDatabase(m_saved); }
  // A copy would put the working drawing back a second time, possibly while the first object is
  // still in use.
  WorkingDrawing(const WorkingDrawing&) = delete;
  WorkingDrawing& operator=(const WorkingDrawing&) = delete;
  OxDbDatabase db;

private:
  OxDbDatabase* m_saved;
};

using NamedPartsLists = ContentDrawing;

TEST_F(NamedPartsLists, TheDefaultListIsMadeOnceWithTheCatalogsAndANullStructureOfOneSize) {
  WorkingDrawing drawing;
  // The drawing starts without a catalog definition, so the one found further down must come from
  // the creating call.
  ASSERT_TRUE(PnDbPartList::getCatalogDefId(&drawing.db, false).isNull());
  OxDbObjectId id;
  // Without the create flag the call only looks and leaves the id null.
  EXPECT_TRUE(PnDbPartList::getDefaultPartsListId(id, &drawing.db, false).isNull());
  ASSERT_FALSE(PnDbPartList::getDefaultPartsListId(id, &drawing.db, true).isNull());
  EXPECT_FALSE(PnDbPartList::getCatalogDefId(&drawing.db, false).isNull());
  {
    // The scope ends before the list is asked for again below.
    EvReadScope<PnDbPartList> list(id);
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list->getNameId(), 30);
    EXPECT_EQ(list->getCatalogId(1), L"F670B5B9-DA12-476d-B461-4FB5C5650A82");
    EXPECT_EQ(list->getCatalogId(2), L"F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5");
    EXPECT_EQ(list->getCatalogDescription(1), L"Metric pipe catalog of the sample content");
    EXPECT_FALSE(list->getCatalogDescription(2).empty());
    // The null structure, part type 101, is the only family: making the default list does not fill
    // it from the catalog.
    ASSERT_EQ(list->getPartFamilyCount(), 1);
    EvReadScope<PnDbPartFamilyItem> item(list->getPartFamilyAt(0));
    EXPECT_EQ(item->getPartType(), 101);
    EXPECT_EQ(item->getSizeFilterCount(), 1);
    EXPECT_FALSE(list->getNullStructureSizeFilterId().isNull());
  }
  OxDbObjectId again;
  // The second call finds the list by its name and returns the same id, and the definition still
  // has one child.
  EXPECT_EQ(PnDbPartList::getDefaultPartsListId(again, &drawing.db, true), id);
  EvReadScope<PnDbNetworkCatalogDef> definition(PnDbPartList::getCatalogDefId(&drawing.db, false));
  EXPECT_EQ(definition->getChildCount(), 1);
}

TEST_F(NamedPartsLists, AnErasedListIsMadeAnewAndNothingIsMadeWithoutACatalog) {
  OxDbObjectId first;
  const std::int32_t nameId = PnvNameRegistry::instance().idOf(L"Named list");
  ASSERT_FALSE(PnDbPartList::getPartsListId(first, nameId, &db, true, OxDbObjectId::kNull).isNull());
  {
    // The list must be closed again before it is asked for below, so the erase has a scope of its
    // own.
    EvWriteScope<PnDbPartList> list(first);
    ASSERT_EQ(list->erase(), Oxad::eOk);
  }
  OxDbObjectId second;
  ASSERT_FALSE(PnDbPartList::getPartsListId(second, nameId, &db, true, OxDbObjectId::kNull).isNull());
  // The name still led to the erased object, and that id must not be handed out again.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second.isValid());

  // A drawing whose settings name no catalog, with no unit defaults either.
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  const auto defaults = slots.getDefaultCatalogIds;
  // An empty slot is allowed and means there are no default catalogs. It is restored right after
  // the call, before the ASSERT below could leave the test early.
  slots.getDefaultCatalogIds = nullptr;
  WorkingDrawing drawing;
  OxDbObjectId none;
  PnDbPartList::getPartsListId(none, nameId, &drawing.db, true, OxDbObjectId::kNull);
  slots.getDefaultCatalogIds = defaults;
  EXPECT_TRUE(none.isNull());
  EvReadScope<PnDbNetworkCatalogDef> definition(PnDbPartList::getCatalogDefId(&drawing.db, false));
  ASSERT_TRUE(definition.isOpen());
  // The catalog definition is created even though the list is not, so a definition without
  // children is a state callers can meet.
  EXPECT_EQ(definition->getChildCount(), 0);
}

TEST_F(NamedPartsLists, TheGenericListIsOne) {
  OxDbObjectId first;
  OxDbObjectId second;
  ASSERT_FALSE(PnDbPartList::createGenericPartList(first, &db, true).isNull());
  // Unlike the complete list, an existing generic list is answered with its id even when the
  // create flag is set.
  EXPECT_EQ(PnDbPartList::createGenericPartList(second, &db, true), first);
  EvReadScope<PnDbPartList> list(first);
  EXPECT_EQ(list->getName(), L"GenericPartList");
  EXPECT_FALSE(list->getNullStructureSizeFilterId().isNull());
  OxDbObjectId none;
  // A null drawing gives a null id.
  EXPECT_TRUE(PnDbPartList::createGenericPartList(none, nullptr, true).isNull());
}

TEST_F(NamedPartsLists, AMissingPipeFileIsFoundAmongTheApcCatalogsBesideTheContent) {
  const std::wstring pipeGuid = L"F670B5B9-DA12-476d-B461-4FB5C5650A82";
  // The preference points at a file that does not exist, which is what starts the search among the
  // folders.
  ASSERT_TRUE(writeNetworkPreference(1, pipeGuid, winFromUtf8((folder / "gone" / "pipes.xml").string())));
  // Catalogs already loaded would keep their old file path, so they are dropped and the next one
  // is built from the preference just written.
  clearPartCatalogMap(getPartCatalogMap());
  // Listed first, a catalog whose id differs in case does not count; folders without
  // their file are passed over.
  write(folder / "A-upper" / "A-upper.apc", "<SitePart id=\"F670B5B9-DA12-476D-B461-4FB5C5650A82\"/>");
  // The file searched for has the name of its folder, so this folder would need a B-empty.apc to
  // count.
  fs::create_directories(folder / "B-empty");
  // C-pipes and D-later both carry the wanted id, under different root elements. The first match
  // ends the search, so C-pipes is taken.
  write(folder / "C-pipes" / "C-pipes.apc", "<pXML id=\"F670B5B9-DA12-476d-B461-4FB5C5650A82\"/>");
  write(folder / "D-later" / "D-later.apc", "<SitePart id=\"F670B5B9-DA12-476d-B461-4FB5C5650A82\"/>");
  PnPartCatalog* catalog = PnPartsListCatalog::current();
  ASSERT_NE(catalog, nullptr);
  // Loading the catalog does not repair the path; the file is still missing until a list is
  // created.
  ASSERT_FALSE(winFileExists(catalog->getPipeCatalogFile()));
  OxDbObjectId id;
  ASSERT_FALSE(PnDbPartList::createGenericPartList(id, &db, true).isNull());
  // The path found is written back to the preference, and the catalog object already in hand
  // follows it without being loaded again.
  const EvRmCString recorded = readNetworkPreference(1, pipeGuid);
  EXPECT_NE(recorded.find(L"C-pipes.apc"), std::wstring::npos) << winToUtf8(recorded);
  EXPECT_TRUE(winFileExists(catalog->getPipeCatalogFile()));
  EXPECT_NE(catalog->getPipeCatalogFile().find(L"C-pipes.apc"), std::wstring::npos);
}

TEST_F(NamedPartsLists, RefreshedFilesAreQueriedNotTheFamiliesCachedFromTheOldOnes) {
  writeCatalogs({contenttext::numberedPipeFamily("Old", "P-OLD", 2)}, {});
  PnPartCatalog* catalog = PnPartsListCatalog::current();
  ASSERT_NE(catalog, nullptr);
  // Every call makes a new manager on the same catalog, so families remembered between calls are
  // held by the catalog. A failed listing gives no names.
  const auto pipeNames = [catalog] {
    PnDataPartsList hits;
    std::vector<std::wstring> names;
    if (PnPartMgr(catalog).listPipeFamilies(hits))
      for (int i = 0; i < hits.getCount(); ++i) names.push_back(hits.getAt(i)->getName());
    return names;
  };
  // This first query fills the cache; without it the refresh below would have nothing old to
  // discard.
  ASSERT_EQ(pipeNames(), std::vector<std::wstring>{L"Old"});
  // The preference names another file of the same catalog; the catalog follows it once
  // refreshed.
  const fs::path other = contentPath() / "Pipes" / "Other.xml";
  // The new file keeps the catalog id, so only the path and the families change.
  write(other, contenttext::catalog(contenttest::kPipeCatalogId, "other",
                                    {contenttext::numberedPipeFamily("New", "P-NEW", 2)}));
  ASSERT_TRUE(writeNetworkPreference(1, winFromUtf8(contenttest::kPipeCatalogId), winFromUtf8(other.string())));
  catalog->refreshDomainFiles();
  EXPECT_EQ(pipeNames(), std::vector<std::wstring>{L"New"});
  // Refreshed again without a change, the cache stays in use.
  catalog->refreshDomainFiles();
  EXPECT_EQ(pipeNames(), std::vector<std::wstring>{L"New"});
}

// The process id in the folder name keeps test runs at the same time apart, and the folder is
// removed first in case an earlier run left it behind.
TEST(ApcCatalogFiles, NoMatchingFileAnswersFalse) {
  const path folder = fs::temp_directory_path() / ("pn_apc_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  contenttest::writeFile(folder / "X" / "X.apc", "<SitePart id=\"OTHER\"/>");
  // A file that cannot be parsed is passed over like one with another id; it does not end the
  // search with an error.
  contenttest::writeFile(folder / "Y" / "Y.apc", "not xml at all");
  EXPECT_FALSE(findApcCatalogFile(winFromUtf8(folder.string()), L"WANTED"));
  // A folder that does not exist is answered with false too, so callers need not check for it
  // first.
  EXPECT_FALSE(findApcCatalogFile(winFromUtf8((folder / "missing").string()), L"WANTED"));
  fs::remove_all(folder);
}

}  // namespace
