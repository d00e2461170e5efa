// What the five parts-list objects share: exchange filing, the open helpers, class ids, registration, versions.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "ev/EvObjectVersion.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "support/PnModuleEnvironment.h"
#include "win/WinGuid.h"

namespace {

// Adds nothing to the drawing fixture; it gives these tests a suite name of their own.
class Conventions : public pntest::PartsListDrawing {};

// Each class's exchange filing, called directly.
template <class T>
void expectNoExchangeFile() {
  // Tries both directions on a fresh object: writing must leave the file empty, and reading must
  // fail even though the class's marker is there.
  T object;
  OxDbDxfTextFiler file;
  EXPECT_EQ(object.zexOutFields(&file, object.objectVersion()), Oxad::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  // Gives the reader the right marker to find, so the failure below is a refusal of the class and
  // not the result of an empty file.
  file.writeSubclassMarker(T::kClassName);
  file.reset();
  EXPECT_EQ(object.zexInFields(&file, object.objectVersion()), Oxad::eBadDxfSequence);
  // The failure must show in three places: the returned status, the filer's own status and a
  // message.
  EXPECT_EQ(file.filerStatus(), Oxad::eBadDxfSequence);
  EXPECT_FALSE(file.errorMessage().empty());

  // Other exchange filers carry the base part and the class's marker.
  OxDbDxfBagFiler bag;
  ASSERT_EQ(object.dxfOutFields(&bag), Oxad::eOk);
  // The marker is the last item, so the class itself writes no data after it.
  EXPECT_EQ(std::get<std::wstring>(bag.items().back().value), T::kClassName);
  bag.reset();
  // A second, fresh object reads back what the first one wrote, with the bag set back to its
  // start.
  T read;
  EXPECT_EQ(read.dxfInFields(&bag), Oxad::eOk);
}

TEST_F(Conventions, NothingGoesToOrComesFromAnExchangeFile) {
  expectNoExchangeFile<PnDbPartList>();
  expectNoExchangeFile<PnDbPartFamilyItem>();
  expectNoExchangeFile<PnDbPartSizeFilter>();
  expectNoExchangeFile<PnDbNetworkCatalogDef>();
}

TEST_F(Conventions, ANullIdOpensWithItsStatusAndAnotherClassWithNotThatKindOfClass) {
  // A pointer that is neither null nor usable shows that a failed open sets it to null. It is
  // never dereferenced.
  PnDbPartList* list = reinterpret_cast<PnDbPartList*>(0x1);
  EXPECT_EQ(PnDbPartList::open(list, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(list, nullptr);
  PnDbPartFamilyItem* item = nullptr;
  // The id is valid and its object exists, so the status can only come from the class.
  EXPECT_EQ(PnDbPartFamilyItem::open(item, definitionId, OxDb::kForRead), Oxad::eWrongObjectType);
  // The class check came first: the catalog definition was never opened.
  EXPECT_FALSE(definitionId.stub()->object->isReadEnabled());
  // Opening the same id as its own class succeeds, which shows that the refusal above was not due
  // to the object being unavailable. A plain open is ended by hand with close.
  PnDbNetworkCatalogDef* definition = nullptr;
  ASSERT_EQ(PnDbNetworkCatalogDef::open(definition, definitionId, OxDb::kForRead), Oxad::eOk);
  definition->close();
  // A parts list is a style: opening it as its base class would be fine, as a filter not.
  const OxDbObjectId listId = addList(L"ConventionsTest.List");
  PnDbPartSizeFilter* filter = nullptr;
  EXPECT_EQ(PnDbPartSizeFilter::open(filter, listId, OxDb::kForRead), Oxad::eWrongObjectType);
}

// The class of a proxy is accepted while only its id is looked at, so the object gets opened and
// is refused after that. The caller sees the same status as for any other class and a null
// pointer.
TEST_F(Conventions, AProxyPassesTheClassCheckAndFailsOnceOpen) {
  OxDbObjectId proxyId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"ConventionsTest.Proxy", new OxDbProxyObject, proxyId), Oxad::eOk);
  PnDbPartList* list = nullptr;
  EXPECT_EQ(PnDbPartList::open(list, proxyId, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(list, nullptr);
  // It was opened and closed again.
  EXPECT_FALSE(proxyId.stub()->object->isReadEnabled());
}

TEST_F(Conventions, OpeningInATransactionNeedsTheDrawingsTopTransaction) {
  const OxDbObjectId listId = addList(L"ConventionsTest.InTransaction");
  PnDbPartList* list = nullptr;
  // The object is obtained through this transaction, so there is no close call; ending the
  // transaction closes it.
  db.transactionManager()->startTransaction();
  ASSERT_EQ(PnDbPartList::openInTransaction(list, listId, OxDb::kForWrite), Oxad::eOk);
  EXPECT_TRUE(list->isWriteEnabled());
  list->setDescription(L"in a transaction");
  db.transactionManager()->endTransaction();
  // The pointer may still be asked after the end, since the drawing keeps the object; only the
  // write access is gone.
  EXPECT_FALSE(list->isWriteEnabled());
  // The transaction started above has ended by now, yet the statuses are those of a plain open: a
  // null id and a wrong class are reported as such.
  EXPECT_EQ(PnDbPartList::openInTransaction(list, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(PnDbPartList::openInTransaction(list, definitionId, OxDb::kForRead), Oxad::eWrongObjectType);
}

TEST_F(Conventions, ClassIdsComeFromTheModulesResourcesAndAreTheSameEachTime) {
  WinGuid list;
  WinGuid item;
  WinGuid filter;
  ASSERT_EQ(PnDbPartList().subGetClassID(list), Oxad::eOk);
  ASSERT_EQ(PnDbPartFamilyItem().subGetClassID(item), Oxad::eOk);
  ASSERT_EQ(PnDbPartSizeFilter().subGetClassID(filter), Oxad::eOk);
  EXPECT_FALSE(list.isNull());
  EXPECT_NE(list, item);
  EXPECT_NE(item, filter);
  // Asked of a new object, so equal ids show that the id belongs to the class and not to the
  // instance.
  WinGuid again;
  PnDbPartList().subGetClassID(again);
  EXPECT_EQ(again, list);
}

// Compares three kinds of answer: the catalog definition gives the host's general id, the parts
// list an id of its own, and the property mappings a status without an id.
TEST_F(Conventions, TheCatalogDefinitionAnswersTheHostsClassIdAndThePropertyMappingsNone) {
  // What the host answers for any object whose class names no id of its own.
  WinGuid host;
  ASSERT_EQ(OxDbObject().subGetClassID(host), Oxad::eOk);
  EXPECT_FALSE(host.isNull());
  WinGuid definition;
  ASSERT_EQ(PnDbNetworkCatalogDef().subGetClassID(definition), Oxad::eOk);
  EXPECT_EQ(definition, host);
  // The host asks through its object interface: a class's own id answers there.
  const PnDbPartList list;
  WinGuid own;
  WinGuid asked;
  ASSERT_EQ(list.subGetClassID(own), Oxad::eOk);
  // The call through the base reference must reach the class's own method. Were it only hidden by
  // name instead of overridden, the host's id would come back here.
  ASSERT_EQ(static_cast<const OxDbObject&>(list).subGetClassID(asked), Oxad::eOk);
  EXPECT_EQ(asked, own);
  EXPECT_NE(asked, host);
  // Filled beforehand, so the check below can show that the refused call leaves the output alone.
  WinGuid untouched = host;
  EXPECT_EQ(static_cast<const OxDbObject&>(PnDbPartPropertyMappings()).subGetClassID(untouched),
            Oxad::eNotImplemented);
  EXPECT_EQ(untouched, host);
}

TEST_F(Conventions, TheClassesAreRegisteredWithTheirNamesParentsAndFlags) {
  struct Row {
    OxRxClass* cls;
    const wchar_t* parent;
    const wchar_t* dxfName;
  };
  // The parent is the direct one: the list descends from PnDbStyle, the item and the filter from
  // PnDbXTreeNode, the catalog definition from PnDbTreeNode. The names are written out because
  // stored drawings refer to classes by name.
  for (const Row& row : {Row{PnDbPartList::desc(), L"PnDbStyle", L"PN_NETWORK_PART_LIST"},
                         Row{PnDbPartFamilyItem::desc(), L"PnDbXTreeNode", L"PN_NETWORK_PART_FAMILY_ITEM"},
                         Row{PnDbPartSizeFilter::desc(), L"PnDbXTreeNode", L"PN_PART_SIZE_FILTER"},
                         Row{PnDbNetworkCatalogDef::desc(), L"PnDbTreeNode", L"PN_NETWORK_PART_CATALOG_DEF_NODE"}}) {
    ASSERT_NE(row.cls, nullptr);
    EXPECT_EQ(row.cls->myParent()->name(), row.parent);
    EXPECT_EQ(row.cls->dxfName(), row.dxfName);
    EXPECT_EQ(row.cls->proxyFlags(), 129);
  }
  // The tree of bases down to the host's object.
  EXPECT_TRUE(PnDbPartList::desc()->isDerivedFrom(PnDbXTreeNode::desc()));
  EXPECT_TRUE(PnDbXTreeNode::desc()->isDerivedFrom(PnDbTreeNode::desc()));
}

// No class has a version of its own. Each takes the framework's, and the profile label is included
// to show that this holds beyond the parts-list objects.
TEST_F(Conventions, EveryClassFilesAtTheFrameworksCurrentVersion) {
  const std::int16_t current = evCurrentObjectVersion();
  EXPECT_EQ(PnDbPartList::getCurrentVersion(), current);
  EXPECT_EQ(PnDbPartFamilyItem::getCurrentVersion(), current);
  EXPECT_EQ(PnDbPartSizeFilter::getCurrentVersion(), current);
  EXPECT_EQ(PnDbNetworkCatalogDef::getCurrentVersion(), current);
  EXPECT_EQ(PnDbSpanningPipeProfileLabel::getCurrentVersion(), current);
}

TEST(PartsListConventionsDeathTest, ASecondDescriptorUnderTheListsNameAborts) {
  // The statement runs in a child process, so the unloading and the foreign descriptor do not
  // reach the other tests. The list's name is taken by a descriptor with another parent first, and
  // the class's own registration must then abort with this text on the error output.
  EXPECT_DEATH(
      {
        pntest::PnModuleEnvironment::unload();
        newOxRxClass(L"PnDbPartList", L"OxRxObject");
        PnDbPartList::createRuntimeClass();
      },
      "Class mismatch");
}

}  // namespace
