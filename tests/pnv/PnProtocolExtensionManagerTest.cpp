// PnProtocolExtensionManagerTest.cpp — attaching protocol extensions and publishing dynamic properties.
#include <gtest/gtest.h>

#include "ox/OxRxClass.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"
#include "pnv/PnvBaseModule.h"
#include "pnv/PnvManagerRegistry.h"

namespace {

// A host class whose runtime class a test creates and deletes at will.
struct TestHost {
  // The managers reach the host class through desc(), which answers null until createHost has run.
  // A manager can therefore be built, and even added, before its class exists.
  static OxRxClass* cls;
  static OxRxClass* desc() { return cls; }
};
OxRxClass* TestHost::cls = nullptr;

// Both counters are set to zero before each test, so they tell how many extension objects that
// test made and how many were freed.
int g_made = 0;
int g_deleted = 0;
class TestExtension : public OxRxObject {
public:
  TestExtension() { ++g_made; }
  ~TestExtension() override { ++g_deleted; }
};

using Manager = PnProtocolExtensionManagerT<PnBaseProtocols, TestExtension, TestHost>;

class PnProtocolExtensionManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    PnBaseProtocols::desc();
    g_made = g_deleted = 0;
  }
  // Runs after the managers local to the test body are gone. The pointer is static and must go
  // back to null, or the next test would start with a deleted class.
  void TearDown() override {
    if (TestHost::cls != nullptr) deleteOxRxClass(TestHost::cls);
    TestHost::cls = nullptr;
  }
  static void createHost() { TestHost::cls = newOxRxClass(L"PnTestManagerHost", L"OxRxObject"); }
};

}  // namespace

TEST_F(PnProtocolExtensionManagerTest, AddingTwiceAttachesOneObject) {
  createHost();
  Manager manager(L"PnTestGroup");
  manager.add();
  manager.add();
  EXPECT_TRUE(manager.isAttached());
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(TestHost::cls->protocolExtensionCount(), 1u);
  EXPECT_NE(dynamic_cast<TestExtension*>(TestHost::cls->getX(PnBaseProtocols::desc())), nullptr);
  // Removing both detaches the object and deletes it, as the counter shows; the host class then
  // has nothing under this protocol.
  manager.remove();
  EXPECT_FALSE(manager.isAttached());
  EXPECT_EQ(g_deleted, 1);
  EXPECT_EQ(TestHost::cls->getX(PnBaseProtocols::desc()), nullptr);
}

TEST_F(PnProtocolExtensionManagerTest, RemovingWithoutAddLeavesTheHostClassAlone) {
  createHost();
  auto* foreign = new TestExtension;
  TestHost::cls->addX(PnBaseProtocols::desc(), foreign);
  Manager manager(L"PnTestGroup");
  // This manager has attached nothing, so its remove must not touch an object that somebody else
  // put under the same protocol.
  manager.remove();
  EXPECT_EQ(TestHost::cls->getX(PnBaseProtocols::desc()), foreign);
  EXPECT_EQ(g_deleted, 0);
}

TEST_F(PnProtocolExtensionManagerTest, AMissingHostClassLeavesTheManagerDetachedUntilALaterAdd) {
  Manager manager(L"PnTestGroup");
  manager.add();
  EXPECT_FALSE(manager.isAttached());
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(g_deleted, 1);  // the object made for nothing is freed
  createHost();
  // The first object is already deleted, so this add has to look the class up again and make a new
  // one.
  manager.add();
  EXPECT_TRUE(manager.isAttached());
  EXPECT_NE(TestHost::cls->getX(PnBaseProtocols::desc()), nullptr);
  manager.remove();
}

TEST_F(PnProtocolExtensionManagerTest, ManagersAreKeptByGroupAndStartedWithTheirGroup) {
  createHost();
  Manager mine(L"PnTestGroupA");
  Manager other(L"PnTestGroupB");
  // Neither manager has been added yet, so construction alone files it under its group name.
  EXPECT_EQ(PnvManagerRegistry::protocolExtensionManagers(L"PnTestGroupA"),
            std::vector<PnProtocolExtensionManager*>{&mine});
  // Registering the group attaches its managers without a call to add; the manager of the other
  // group stays detached.
  PnvBaseModule::instance().registerGroupName(L"PnTestGroupA");
  EXPECT_TRUE(mine.isAttached());
  EXPECT_FALSE(other.isAttached());
  mine.remove();
}

TEST_F(PnProtocolExtensionManagerTest, DynamicPropertiesAnswerTheBaseModulesResult) {
  PnDynamicPropertiesManagerT<TestHost, PnAttrPropertySource> manager(L"PnTestGroup", L"PnTestCategory");
  EXPECT_EQ(manager.add(), Oxad::eInvalidInput);  // no host class yet
  EXPECT_EQ(manager.remove(), Oxad::eKeyNotFound);
  createHost();
  // The earlier failure leaves nothing behind: the same manager asks for the host class again and
  // now succeeds.
  EXPECT_EQ(manager.add(), Oxad::eOk);
  EXPECT_EQ(PnvBaseModule::instance().propertyCategory(TestHost::cls), L"PnTestCategory");
  EXPECT_NE(PnvBaseModule::instance().propertySource(TestHost::cls), nullptr);
  EXPECT_EQ(manager.remove(), Oxad::eOk);
  EXPECT_EQ(PnvBaseModule::instance().propertySource(TestHost::cls), nullptr);
}

namespace {

// An implementation whose maker cannot make one.
struct UnmadeExtension {};

}  // namespace

// UnmadeExtension is not an OxRxObject, so it needs this maker of its own. The specialisation must
// come before the manager type below is instantiated with it.
template <>
struct PnProtocolExtensionFactory<UnmadeExtension> {
  static OxRxObject* create() { return nullptr; }
};

TEST_F(PnProtocolExtensionManagerTest, AMakerThatMakesNothingLeavesTheManagerDetached) {
  createHost();
  PnProtocolExtensionManagerT<PnBaseProtocols, UnmadeExtension, TestHost> manager(L"PnTestGroup");
  manager.add();
  EXPECT_FALSE(manager.isAttached());
  EXPECT_EQ(TestHost::cls->getX(PnBaseProtocols::desc()), nullptr);
  // The count shows that no empty entry was attached; a null answer from getX alone would not tell
  // the two cases apart.
  EXPECT_EQ(TestHost::cls->protocolExtensionCount(), 0u);
}
