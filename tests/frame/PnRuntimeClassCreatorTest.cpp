// PnRuntimeClassCreatorTest.cpp — the creator and descriptor getter of the module's classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "ev/EvClassRecord.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostHeap.h"
#include "ox/OxRxClass.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyleBase.h"

// Checks how the module's classes are created, cached and deleted. createRuntimeClass looks for a
// class under its name, makes it when there is none and keeps it in gpDesc, which desc() then
// answers; the second form also takes a callback for the application name. Tests on the loaded
// module come first, then those that unload it and create classes by hand, where creating a class
// before the load decides which registration stays. The last tests provoke a disagreement between
// cache and name, which ends the process, and so they run in children.
TEST(PnRuntimeClassCreator, ASecondCallAnswersTheSameClassAndCreatesNothing) {
  OxRxClass* cls = PnDbPipe::desc();
  ASSERT_NE(cls, nullptr);
  const std::size_t classes = oxrxClassCount();
  EXPECT_EQ(PnDbPipe::createRuntimeClass(), cls);
  EXPECT_EQ(PnDbPipe::createRuntimeClass(), cls);
  EXPECT_EQ(oxrxClassCount(), classes);
  EXPECT_EQ(PnDbPipe::gpDesc, cls);
}

TEST(PnRuntimeClassCreator, IsAOfAnObjectIsItsClass) {
  PnDbPipe pipe;
  EXPECT_EQ(pipe.isA(), PnDbPipe::desc());
  EXPECT_TRUE(pipe.isKindOf(oxrxFindOxRxClass(L"PnDbNetworkPart")));
  EXPECT_EQ(PnDbStructure::cast(&pipe), nullptr);
  EXPECT_EQ(PnDbPipe::cast(&pipe), &pipe);
}

TEST(PnRuntimeClassCreator, TheFactoryMakesObjectsFromTheHostsHeapAndNoneWhenItRefuses) {
  struct Case {
    const char* what;
    OxRxClass* cls;
  };
  // A network part and a parts list are both tried, so the heap rule is checked for more than one
  // kind of class.
  const Case cases[] = {{"a network part", PnDbPipe::desc()}, {"a parts list", PnDbPartList::desc()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.cls, nullptr);
    {
      // Allocation is refused for as long as this object lives; the inner braces end it before the
      // create() that has to succeed.
      const OxHostHeap::Refusal refusal;
      EXPECT_EQ(c.cls->create(), nullptr) << "a refused allocation makes nothing";
    }
    OxRxObject* made = c.cls->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), c.cls) << "the object is constructed";
    // The factory hands the object to its caller, which must delete it as long as no drawing holds
    // it.
    delete made;
  }
}

using PnRuntimeClassUnloaded = frametest::UnloadedModuleTest;

TEST_F(PnRuntimeClassUnloaded, UnloadDeletesTheModulesClassesAndClearsTheirCaches) {
  EXPECT_EQ(oxrxFindOxRxClass(L"PnDbPipe"), nullptr);
  EXPECT_EQ(PnDbPipe::gpDesc, nullptr);
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) EXPECT_EQ(r->createdClass(), nullptr);
}

TEST_F(PnRuntimeClassUnloaded, DescIsNullBeforeTheCreatorAndTheClassAfterIt) {
  // desc() only reads the cache and never creates a class, so after an unload it answers null
  // until a creator has run.
  EXPECT_EQ(PnDbPipeStyleBase::desc(), nullptr);
  EXPECT_EQ(PnDbPipeStyleBase::gpDesc, nullptr);
  OxRxClass* cls = PnDbPipeStyleBase::createRuntimeClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(PnDbPipeStyleBase::desc(), cls);
  EXPECT_EQ(cls->name(), L"PnDbPipeStyleBase");
  // The parent is dereferenced at once, so it must exist by now although only this class's creator
  // was called.
  EXPECT_EQ(cls->myParent()->name(), L"PnDbStyle");
}

TEST_F(PnRuntimeClassUnloaded, LoadingAgainCreatesEveryClassParentsFirst) {
  pntest::PnModuleEnvironment::load();
  ASSERT_TRUE(pntest::PnModuleEnvironment::isLoaded());
  EXPECT_EQ(PnDbPipe::desc(), oxrxFindOxRxClass(L"PnDbPipe"));
  // A class holds a pointer to its parent, so the parent must be registered before it; after a
  // reload the pointer must lead to the parent found under the name now.
  EXPECT_EQ(PnDbPipe::desc()->myParent(), oxrxFindOxRxClass(L"PnDbNetworkPart"));
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) EXPECT_NE(r->createdClass(), nullptr);
}

// The callback a caller of the second form hands the host: the name a drawing file of
// that format records for the class.
void nameForFormat(const OxRxClass*, std::wstring& appName, int saveVersion) {
  // The text is appended, so the registered application name stays in front: format 1 adds "
  // (format 1)".
  appName += L" (format " + std::to_wstring(saveVersion) + L")";
}

TEST_F(PnRuntimeClassUnloaded, TheSecondFormsCallbackStaysWithTheClassTheLoadKeepsAndNamesItInDrawingFiles) {
  // This runs while the module is still unloaded, so the class and its callback are registered
  // before the load comes to it.
  OxRxClass* list = PnDbPartList::createRuntimeClass(&nameForFormat);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->dxfName(), L"PN_NETWORK_PART_LIST");
  EXPECT_EQ(list->proxyFlags(), 129);
  EXPECT_EQ(list->appName(), kPnNetworkRegistrationText);
  EXPECT_EQ(PnDbPartList::createRuntimeClass(), list) << "the first form answers the class held";
  // The module is unloaded again when the test ends, so that no other test sees the callback.
  struct Unload {
    // A destructor also runs when a failed ASSERT leaves the test early.
    ~Unload() { pntest::PnModuleEnvironment::unload(); }
  } unloadAtEnd;
  pntest::PnModuleEnvironment::load();
  ASSERT_TRUE(pntest::PnModuleEnvironment::isLoaded());
  EXPECT_EQ(PnDbPartList::desc(), list) << "the load registers each class once and keeps the one held";
  OxRxClass* item = PnDbPartFamilyItem::desc();
  ASSERT_NE(item, nullptr);
  // The load created this class without a callback. Asking again with one answers the class held
  // and does not attach the callback, as the last check on the encoded file confirms.
  EXPECT_EQ(PnDbPartFamilyItem::createRuntimeClass(&nameForFormat), item) << "a class held keeps its registration";

  OxDbDatabase db;
  OxDbObjectId id;
  // One object of each class is added so that the encoder lists both classes in the file.
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"List", new PnDbPartList, id), Oxad::eOk);
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"Item", new PnDbPartFamilyItem, id), Oxad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(OxDbDwgFile::encode(db, bytes), Oxad::eOk);
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  const auto appNameOf = [&](const wchar_t* className) {
    const auto found = std::find_if(info.classes.begin(), info.classes.end(),
                                    [&](const OxDbDwgFile::ClassEntry& e) { return e.className == className; });
    // The fallback text turns a class missing from the file into a readable mismatch instead of a
    // read past the end of the list.
    return found != info.classes.end() ? found->appName : std::wstring(L"(not listed)");
  };
  // The callback is asked while the file is encoded, and the format number it receives there is 1.
  // The other class was registered without it and keeps the plain text.
  EXPECT_EQ(appNameOf(L"PnDbPartList"), std::wstring(kPnNetworkRegistrationText) + L" (format 1)");
  EXPECT_EQ(appNameOf(L"PnDbPartFamilyItem"), kPnNetworkRegistrationText);
}

// The process is stopped, so each case runs in a child process.
TEST(PnRuntimeClassCreatorDeathTest, ACachedClassThatIsNotTheOneUnderItsNameAborts) {
  // Here the cache is filled but disagrees with the class found under the name, and the creator
  // must not answer either of them. The altered cache exists only in the child.
  EXPECT_DEATH(
      {
        // The host holds another class under the name than the one the module cached.
        PnDbPipe::gpDesc = PnDbStructure::desc();
        PnDbPipe::createRuntimeClass();
      },
      "Class mismatch");
}

TEST(PnRuntimeClassCreatorDeathTest, AForeignClassUnderTheNameAbortsTheCreator) {
  // The unload frees the name, so a foreign class can take it. The module's cache is empty this
  // time, and the creator has to notice that the class it finds under the name is not its own.
  EXPECT_DEATH(
      {
        pntest::PnModuleEnvironment::unload();
        newOxRxClass(L"PnDbPipeStyleBase", L"OxRxObject");
        PnDbPipeStyleBase::createRuntimeClass();
      },
      "Class mismatch");
}

TEST(PnRuntimeClassCreatorDeathTest, AForeignClassUnderTheNameAbortsTheSecondFormToo) {
  // The cache is made to point to a different class, as in the first case; the form with a
  // callback makes the same comparison before it registers anything.
  EXPECT_DEATH(
      {
        PnDbPartList::gpDesc = PnDbPartFamilyItem::desc();
        PnDbPartList::createRuntimeClass(&nameForFormat);
      },
      "Class mismatch");
}

TEST(PnRuntimeClassCreatorDeathTest, AForeignApplicationClassAbortsTheLoad) {
  // The load creates the application's class as well, so a foreign class under that name stops the
  // load itself, without a direct call to a creator.
  EXPECT_DEATH(
      {
        pntest::PnModuleEnvironment::unload();
        newOxRxClass(L"PnNetworkApp", L"OxRxObject");
        pntest::PnModuleEnvironment::load();
      },
      "Class mismatch");
}
