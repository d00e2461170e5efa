// Runtime classes: registration, type tests, protocol extensions.
#include <gtest/gtest.h>

#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxSystem.h"

namespace {

// Supplies a class descriptor to serve as the key under which the test attaches its extensions.
class TestProtocol : public OxRxObject {
  OX_DECLARE_MEMBERS(TestProtocol)
};
OX_DEFINE_MEMBERS(TestProtocol, OxRxObject)

OxRxObject* makeObject() { return new OxRxObject; }

}  // namespace

TEST(OxRxClass, FindsClassesByNameAndWalksParents) {
  OxRxClass* base = newOxRxClass(L"TestBaseA", L"OxRxObject");
  // The parent is given by name, and myParent() below must resolve that name to the very object
  // returned for the base.
  OxRxClass* child = newOxRxClass(L"TestChildA", L"TestBaseA", 25, 0, 0x81, &makeObject,
                                  L"TEST_CHILD_A", L"TestApp");
  EXPECT_EQ(oxrxFindOxRxClass(L"TestChildA"), child);
  EXPECT_EQ(oxrxFindOxRxClassByDxfName(L"TEST_CHILD_A"), child);
  EXPECT_EQ(child->myParent(), base);
  EXPECT_TRUE(child->isDerivedFrom(OxRxObject::desc()));
  EXPECT_FALSE(base->isDerivedFrom(child));
  EXPECT_EQ(child->proxyFlags(), 0x81);
  EXPECT_EQ(child->dwgVersion(), 25);
  // Registering the same class again answers the existing one.
  EXPECT_EQ(newOxRxClass(L"TestChildA", L"TestBaseA", 25, 0, 0x81, &makeObject, L"TEST_CHILD_A",
                         L"TestApp"),
            child);
  // The child goes first, so that no registered class is left with a deleted parent. Deleting both
  // also frees the names in the registry, which outlives the test.
  deleteOxRxClass(child);
  deleteOxRxClass(base);
  EXPECT_EQ(oxrxFindOxRxClass(L"TestChildA"), nullptr);
}

TEST(OxRxClassDeathTest, DifferentClassUnderExistingNameAborts) {
  newOxRxClass(L"TestClashA", L"OxRxObject");
  OxRxClass::desc();
  // The name is the same and the parent differs, which is enough to abort. The death test runs the
  // call in a child process, so the abort does not end the test run.
  EXPECT_DEATH(newOxRxClass(L"TestClashA", L"OxRxClass"), "Class mismatch");
}

TEST(OxRxClass, ProtocolExtensionAttachedOnceAndReplacedWithHandBack) {
  OxRxClass* cls = newOxRxClass(L"TestHostB", L"OxRxObject");
  auto* first = new TestProtocol;
  EXPECT_EQ(cls->addX(TestProtocol::desc(), first), nullptr);
  // Attaching the object that is already there answers null, not the object. A caller who deletes
  // what is handed back would otherwise destroy an extension still in use.
  EXPECT_EQ(cls->addX(TestProtocol::desc(), first), nullptr);
  EXPECT_EQ(cls->protocolExtensionCount(), 1u);
  auto* second = new TestProtocol;
  // The replaced extension returns to the caller, who must delete it.
  EXPECT_EQ(cls->addX(TestProtocol::desc(), second), first);
  delete first;
  OxRxClass* sub = newOxRxClass(L"TestSubB", L"TestHostB");
  // The subclass has no extension of its own and finds the one attached to its parent, so removing
  // it there takes it from both.
  EXPECT_EQ(sub->queryX(TestProtocol::desc()), second);
  EXPECT_EQ(cls->delX(TestProtocol::desc()), second);
  EXPECT_EQ(sub->queryX(TestProtocol::desc()), nullptr);
  delete second;
  deleteOxRxClass(sub);
  deleteOxRxClass(cls);
}

TEST(OxRxDictionary, IdsStayWithTheirKeyAndAreNeverGivenToAnother) {
  OxRxDictionary dict;
  OxRxObject a, b, c;
  std::uint32_t idA = 0;
  dict.atPut(L"a", &a, &idA);
  dict.atPut(L"b", &b);
  EXPECT_EQ(dict.at(idA), &a);
  // Removal hands the object back. Afterwards the old id answers null and idAt answers 0, the
  // value for a key that is not present.
  EXPECT_EQ(dict.remove(L"a"), &a);
  EXPECT_EQ(dict.at(idA), nullptr);
  EXPECT_EQ(dict.idAt(L"a"), 0u);
  EXPECT_EQ(dict.remove(L"a"), nullptr);
  EXPECT_EQ(dict.numEntries(), 1u);
  std::uint32_t idC = 0;
  dict.atPut(L"c", &c, &idC);
  // The id freed by the removal must not go to the new key, or a cached id for the first key would
  // find a different object.
  EXPECT_NE(idC, idA);
  // The same key put again comes back under its old id: a cached id finds it.
  std::uint32_t idA2 = 0;
  EXPECT_EQ(dict.atPut(L"a", &a, &idA2), nullptr);
  EXPECT_EQ(idA, idA2);
  EXPECT_EQ(dict.at(idA), &a);
  EXPECT_EQ(dict.numEntries(), 3u);
  // The first key leads again although it was put back last, so the list does not follow the order
  // of the puts.
  EXPECT_EQ(dict.keys(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(OxRxSystem, RegistryHoldsServiceDictionary) {
  EXPECT_NE(OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)), nullptr);
}
