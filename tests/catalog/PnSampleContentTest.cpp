// The sample content folder, reached through the stand-in's default preferences: catalogs, configuration, tables.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "com/ComXmlNodeList.h"
#include "ox/OxHostContentSetup.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"
#include "win/WinNoCase.h"

using namespace catalogtest;

namespace {

// Runs against the sample content as a fresh installation would find it, with the default registry
// root and default preferences in place of the base fixture's own.
class PnSampleContent : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    // The store is emptied first because installing keeps preferences that already exist; values
    // left by the base fixture would otherwise survive. The root key is set before installing so
    // that the preferences are written where the services read them.
    WinRegistryStore::resetProcess();
    services()->setUserRegistryProductRootKey(OxDbHostApplicationServices::defaultUserRegistryProductRootKey());
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
    // half-installed content.
    ASSERT_TRUE(OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder()));
  }
};

}  // namespace

TEST_F(PnSampleContent, TheDefaultPreferencesPointTheMetricCatalogAtTheSampleContent) {
  EXPECT_EQ(OxHostContentSetup::defaultContentFolder(), winFromUtf8(PN_SAMPLES_DIR "/content"));
  PnPartCatalogId id;
  // The id object is filled by the inner call and used again below, where its pipe and structure
  // ids are compared with those in the catalog files themselves.
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(catalog->getRawTableCacheSize(), 20);
  EXPECT_EQ(catalog->getTableHandler().getTableExpandMode(), 1);

  EvRmCString fileId;
  EXPECT_TRUE(fileExists(catalog->getCatalogFileForDomain(1)));
  // The id read from the catalog file is compared without regard to case, so a difference in
  // letter case between file and current id is no error.
  EXPECT_TRUE(WinNoCase::equals(catalog->getDomainCatalogId(fileId, 1), id.getPipeCatalogId()));
  EXPECT_TRUE(WinNoCase::equals(catalog->getDomainCatalogId(fileId, 2), id.getStructureCatalogId()));
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(fileExists(catalog->getSharedContentPath() + L"PnPartParamCfg.xml"));

  ComXmlDocument parameters;
  EXPECT_TRUE(loadPartParamConfigDocument(parameters));
  // Loading alone would not show that the right file was read; a parameter declaration must be in
  // it.
  EXPECT_FALSE(parameters.selectSingleNode(L"//PnParamDeclaration").isNull());

  // Installing again keeps what is there.
  setPreference(L"SharedContentPath", L"/elsewhere");
  // A second install succeeds even though a preference now holds a different path.
  EXPECT_TRUE(OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder()));
}

TEST_F(PnSampleContent, EveryPartEntryNamesAnExistingFamilyTableWithColumnsOfEveryKind) {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  int families = 0;
  for (std::int32_t domain : {1, 2}) {
    const EvRmCString file = catalog->getCatalogFileForDomain(domain);
    const EvRmCString catalogFolder = PnCatalogUtils::getFolderOfFile(file);
    ComXmlDocument document;
    ComXmlElement root;
    ComXmlElement rules;
    ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, file));
    // The double slash finds parts at any depth, so entries nested in chapters are included.
    for (const ComXmlNode& part : root.selectNodes(L"//Part")) {
      ++families;
      const ComXmlNode url = part.selectSingleNode(L".//TableRef//URL[@xlink:href]");
      ASSERT_FALSE(url.isNull());
      // The table URL is relative to the folder of its catalog file, so the two are joined to get
      // a path that can be opened.
      const EvRmCString table = catalogFolder + *url.getAttribute(L"xlink:href");
      ComXmlDocument tableDocument;
      ASSERT_TRUE(createXmlDomDocument(tableDocument, table)) << winToUtf8(table);
      // XPath matches whole element names, so //Column is not satisfied by a ColumnConst. Each of
      // the five kinds must really occur in the table.
      for (const wchar_t* section : {L"//ColumnUnique", L"//Column", L"//ColumnConst", L"//ColumnCalc",
                                     L"//ColumnConstView"})
        EXPECT_FALSE(tableDocument.selectSingleNode(section).isNull()) << winToUtf8(table) << winToUtf8(section);
      // The family's own id column agrees with its part entry.
      const ComXmlNode partId = tableDocument.selectSingleNode(L"//ColumnConst[@context = 'Catalog_PartID']");
      ASSERT_FALSE(partId.isNull());
      // The id is compared exactly, including case. The two files would otherwise disagree about
      // which family the table belongs to.
      EXPECT_EQ(partId.text(), *part.getAttribute(L"id"));
    }
    // Chapters are the folders of the catalog.
    PnvIdNameList folders;
    ASSERT_TRUE(catalog->getXmlReader().listSubfolders(catalogFolder, folders));
    // Without slashes the path selects only direct children of the root, so top-level chapters are
    // set against the folders beside the catalog file.
    EXPECT_EQ(folders.count(), root.selectNodes(L"Chapter").length());
  }
  // Two pipe families and three structure families. The count also keeps the loop from passing
  // when no part was found.
  EXPECT_EQ(families, 5);
}

TEST_F(PnSampleContent, TheSearchFindsEverySampleFamilyAndEachLoadsWithItsSizeRows) {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  struct Expected {
    std::int32_t domain;
    std::vector<std::wstring> names;
  };
  // The names are listed in the order the search must return them, as they are compared position
  // by position.
  const Expected expected[] = {
      {1, {L"Concrete Circular Pipe", L"Concrete Elliptical Pipe"}},
      {2, {L"Concentric Cylindrical Structure", L"Rectangular Structure", L"Null Structure"}},
  };
  for (const Expected& e : expected) {
    // Nothing but the domain is set, so the query does not narrow the result and each family of
    // that domain is expected.
    PnDataQuery query;
    query.setDomain(e.domain);
    PnDataPartsList list;
    ASSERT_TRUE(catalog->runQuery(&query, &list)) << e.domain;
    // Fatal on purpose: the loop indexes the expected names by the list's positions, and a longer
    // list would read past their end.
    ASSERT_EQ(list.getCount(), static_cast<int>(e.names.size()));
    for (int i = 0; i < list.getCount(); ++i) {
      const PnDataPartLookup* hit = list.getAt(i);
      EXPECT_EQ(hit->getName(), e.names[static_cast<std::size_t>(i)]);
      PnDataPartLookup found;
      // The lookup by id is a second way to the same entry, so its table URL has to agree with the
      // one the search returned.
      ASSERT_TRUE(catalog->findPartFamily(e.domain, hit->getPartFamilyId(), found));
      EXPECT_EQ(found.getTableUrl(), hit->getTableUrl());
      PnDataPartFamily family;
      // The catalog file goes along with the URL, which is relative to it. The loaded table must
      // then repeat the name and domain of the catalog entry.
      ASSERT_TRUE(catalog->loadPartFamily(hit->getTableUrl(), catalog->getCatalogFileForDomain(e.domain), family))
          << winToUtf8(hit->getTableUrl()) << " " << getCatalogLastError();
      EXPECT_EQ(family.getPartName(), hit->getName());
      EXPECT_EQ(family.getDomain(), e.domain);
      EXPECT_GT(family.getTable()->getRowCount(), 0);
    }
  }
}

TEST_F(PnSampleContent, EverySampleFamilyListsItsSizesByEvaluatedSizeName) {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  // One family with several sizes and one with a single row. The pipe names contain the diameter,
  // as in 300 mm to 900 mm, so they differ from row to row.
  const struct {
    std::int32_t domain;
    const wchar_t* familyId;
    std::vector<std::wstring> sizeNames;
  } expected[] = {
      {1, L"26023F0C-F8AF-40FD-B66E-0FFB17A46DD8",
       {L"300 mm Concrete Pipe", L"450 mm Concrete Pipe", L"600 mm Concrete Pipe", L"900 mm Concrete Pipe"}},
      {2, L"D45435F0-874A-4754-BF5E-FE9D18BE870F", {L"Null Structure"}},
  };
  for (const auto& e : expected) {
    PnDataPartLookup found;
    ASSERT_TRUE(catalog->findPartFamily(e.domain, e.familyId, found));
    PnDataPartFamily family;
    ASSERT_TRUE(catalog->loadPartFamily(found.getTableUrl(), catalog->getCatalogFileForDomain(e.domain), family));
    // Starts at a value that the call has to replace, so an untouched status is not taken for
    // success.
    int status = -1;
    PnDataSortedSizeTable* sizes = nullptr;
    family.getSizeList(status, sizes, true, false);
    EXPECT_EQ(status, eCatOk) << winToUtf8(found.getName());
    std::vector<std::wstring> names;
    for (const PnDataRecordDfExt* record : sizes->rows()) {
      // The name is looked up by context id, not by column position. A row without the field still
      // adds an element, so the list stays one name per row and the comparison shows the gap.
      const PnDataField* name = findFieldByContextId(*record, PnContextId::ePartSizeName);
      names.push_back(name != nullptr ? name->getStringValue() : L"");
    }
    // Order counts as well as content: the rows must come back sorted by size.
    EXPECT_EQ(names, e.sizeNames);
  }
}
