// The exported catalog members for content paths, catalog files, part types and categories.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnCatalogWriteFixture.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {


class PnCatalogContentMembers : public PipeCatalogFixture {};

}  // namespace

TEST_F(PnCatalogContentMembers, ContentIsPresentWithTheSharedFolderAndBothCatalogFiles) {
  EXPECT_TRUE(catalog->checkContentPresent());
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // Losing one of the two catalog files is enough to fail the check, even though pipes.xml is
  // still there.
  std::filesystem::remove(folder.path() / "structures.xml");
  EXPECT_FALSE(catalog->checkContentPresent());
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
  // structures.xml is still missing at this point, so both errors would apply. The missing shared
  // folder is the one reported.
  setPreference(L"SharedContentPath", folder.wide("gone"));
  EXPECT_FALSE(catalog->checkContentPresent());
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);

  // The setters write the preferences; an empty folder writes nothing.
  catalog->setSharedContentPath(L"");
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  EXPECT_EQ(preference(L"SharedContentPath"), folder.wide("gone"));
  catalog->setSharedContentPath(folder.wide());
  EXPECT_EQ(preference(L"SharedContentPath"), folder.wide());
  EXPECT_TRUE(catalog->storeDomainContentPath(PnDomain::ePipe));
  EXPECT_EQ(preference(L"PipeContentPath"), pipes());
  // 4 is not accepted as a domain here: the call returns false and sets the bad argument error.
  EXPECT_FALSE(catalog->storeDomainContentPath(4));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
}

TEST_F(PnCatalogContentMembers, FileDomainsComeFromTheDomainSet) {
  EXPECT_EQ(catalog->getCatalogFileDomain(pipes()), static_cast<int>(PnDomain::ePipe));
  EXPECT_TRUE(catalog->isCatalogFileOfDomain(pipes(), PnDomain::ePipe));
  EXPECT_FALSE(catalog->isCatalogFileOfDomain(pipes(), PnDomain::eStructure));
  // A family table has no rules: no domain.
  folder.writeText("Small.xml", pipeTable("Small", "S-1", {300}));
  EXPECT_EQ(catalog->getCatalogFileDomain(folder.wide("Small.xml")), 0);
  // 0 stands for "no domain" and is no domain of its own. Asking whether a file without domain
  // belongs to domain 0 gives false, even though the two numbers are equal.
  EXPECT_FALSE(catalog->isCatalogFileOfDomain(folder.wide("Small.xml"), 0));
  EXPECT_EQ(catalog->getDomainRelativePathPreference(PnDomain::ePipe), 1);

  EvRmCString path;
  // The path is the catalog's folder joined to the chapter name with a forward slash, and it is
  // returned as well as written to the argument.
  EXPECT_EQ(catalog->getDomainCatalogSubfolder(path, PnDomain::ePipe, L"Main"), folder.wide() + L"/Main");
}

TEST_F(PnCatalogContentMembers, PartTypesComeFromTheTypeSetElseFromTheConfiguration) {
  PnvIdNameList types;
  ASSERT_TRUE(catalog->getDomainPartTypeNames(PnDomain::ePipe, types));
  ASSERT_EQ(types.count(), 1);
  EXPECT_EQ(types.getAt(0).id, static_cast<int>(PnPartTypeId::ePipe));
  EXPECT_EQ(types.getAt(0).name, L"Pipe");
  EXPECT_FALSE(types.getAt(0).displayName.isEmpty());

  // The structure file of the fixture has no type set: the configuration's types of the domain.
  writeConfiguration("<PnPartCfgSet><PnPartCfg><PnDomainEnum>Structure_Domain</PnDomainEnum><PnPartTypeSet>"
                     "<PartTypeEnum>Struct_Junction</PartTypeEnum><PartTypeEnum>Struct_Null</PartTypeEnum>"
                     "</PnPartTypeSet></PnPartCfg></PnPartCfgSet>");
  // The ids come back in the order of the configuration's elements, so Struct_Junction is at index
  // 0 and Struct_Null at 1.
  PnvIdNameList structures;
  ASSERT_TRUE(catalog->getDomainPartTypeNames(PnDomain::eStructure, structures));
  ASSERT_EQ(structures.count(), 2);
  EXPECT_EQ(structures.getAt(0).id, static_cast<int>(PnPartTypeId::eStructJunction));
  EXPECT_EQ(structures.getAt(1).id, static_cast<int>(PnPartTypeId::eStructNull));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // With the configuration gone, the structure domain has neither a type set nor a fallback, so
  // the same call that just succeeded now fails.
  std::filesystem::remove(folder.path() / "PnCatCfg.xml");
  EXPECT_FALSE(catalog->getDomainPartTypeNames(PnDomain::eStructure, structures));
  // An empty catalog path fails too. The error checked next is the one standing after this second
  // call.
  EXPECT_FALSE(catalog->getPartTypeNames(L"", structures));
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);

  // Subtypes are numbered by position; hierarchy types can leave the built-ins out.
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  PnvIdNameList subtypes;
  ASSERT_TRUE(catalog->getDomainPartSubTypeNames(&query, &subtypes));
  ASSERT_EQ(subtypes.count(), 1);
  EXPECT_EQ(subtypes.getAt(0).id, 0);
  EXPECT_EQ(subtypes.getAt(0).displayName, L"Concrete");
  // A null query is refused with an error code instead of being dereferenced, so the filled list
  // can be passed along without a valid query.
  EXPECT_FALSE(catalog->getDomainPartSubTypeNames(nullptr, &subtypes));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  PnvIdNameList hierarchy;
  // Without the built-ins the domain's only type is left out; the list of nodes was not empty.
  EXPECT_TRUE(catalog->getDomainHierarchyTypeNames(PnDomain::ePipe, hierarchy, false));
  // The call succeeded and still gave no types. Callers have to look at the count, since the
  // result alone does not say that the list holds anything.
  EXPECT_EQ(hierarchy.count(), 0);
  ASSERT_TRUE(catalog->getDomainHierarchyTypeNames(PnDomain::ePipe, hierarchy, true));
  // Asked with the built-ins, the same domain gives its pipe type again, so the flag was what
  // emptied the list before.
  EXPECT_EQ(hierarchy.getAt(0).id, static_cast<int>(PnPartTypeId::ePipe));
}

TEST_F(PnCatalogContentMembers, FieldCategoriesNameOnlyThePartName) {
  EvRmCString text;
  // The function is static and needs no loaded catalog. The size name context and the bare numbers
  // 999 and 0 all get "General", so a number without a category of its own still yields a usable
  // text.
  EXPECT_EQ(PnPartCatalog::getFieldCategoryName(text, PnContextId::eCatalogPartName), L"Part Name");
  for (int context : {static_cast<int>(PnContextId::ePartSizeName), 999, 0})
    EXPECT_EQ(PnPartCatalog::getFieldCategoryName(text, context), L"General");
}
