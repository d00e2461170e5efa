// EvDbSplitTest.cpp — the database object checks access and hands filing to its implementation.
#include <gtest/gtest.h>

#include "ev/EvObjectVersion.h"
#include "ev/PnDbObject.h"
#include "ev/PnImpObj.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

namespace {

// An implementation with one field, filed from version 1214 on.
class TestImp : public PnImpObj {
public:
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override {
    lastVersion = version;
    return filer->writeInt32(value);
  }
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override {
    lastVersion = version;
    return filer->readInt32(&value);
  }
  // Uses group code 90, which zexInFields must ask for as well.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override {
    return filer->writeInt32(90, value);
  }
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override {
    lastVersion = version;
    return filer->readInt32(90, &value);
  }
  std::int32_t value = 0;
  // Mutable because the const out-filing notes the version it was called with.
  mutable std::int16_t lastVersion = 0;
};

class TestObject : public PnDbObject {
public:
  // impForWrite does the access check: when it gives null, the reason is in es and the value stays
  // untouched.
  Oxad::ErrorStatus setValue(std::int32_t v) {
    Oxad::ErrorStatus es = Oxad::eOk;
    TestImp* imp = impForWrite<TestImp>(&es);
    if (imp == nullptr) return es;
    imp->value = v;
    return Oxad::eOk;
  }
  Oxad::ErrorStatus value(std::int32_t& v) const {
    Oxad::ErrorStatus es = Oxad::eOk;
    const TestImp* imp = impForRead<TestImp>(&es);
    if (imp == nullptr) return es;
    v = imp->value;
    return Oxad::eOk;
  }
  // Goes round the access checks so that tests can look inside a closed object. The cast holds
  // because newImplementation makes a TestImp.
  TestImp* imp() const { return static_cast<TestImp*>(implementation()); }

protected:
  PnImpObj* newImplementation() const override { return new TestImp; }
};

}  // namespace

TEST(EvDbSplit, EditsGoThroughTheOpenProtocol) {
  OxDbDatabase db;
  auto* object = new TestObject;
  EXPECT_EQ(object->setValue(5), Oxad::eOk);  // a new object is writable
  OxDbObjectId id;
  // Adding the object to the drawing leaves it closed, so the read and the write that follow are
  // both refused.
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"test", object, id), Oxad::eOk);
  std::int32_t v = 0;
  EXPECT_EQ(object->value(v), Oxad::eNotOpenForRead);
  EXPECT_EQ(object->setValue(6), Oxad::eNotOpenForWrite);
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForRead), Oxad::eOk);
  // Reads through the original pointer: the opening belongs to the object itself, not to the
  // pointer that oxdbOpenObject filled.
  EXPECT_EQ(object->value(v), Oxad::eOk);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(object->setValue(6), Oxad::eNotOpenForWrite);
  opened->close();
  EXPECT_EQ(object->imp()->owner(), object);
}

TEST(EvDbSplit, FilesItsImplementationAtTheRecordsVersion) {
  TestObject source;
  source.setValue(42);
  EXPECT_EQ(source.objectVersion(), kEvCurrentObjectVersion);
  OxDbMemoryFiler filer;
  filer.setObjectVersion(source.objectVersion());
  ASSERT_EQ(source.dwgOutFields(&filer), Oxad::eOk);
  EXPECT_EQ(source.imp()->lastVersion, 1214);
  filer.reset();
  // Only the version is changed, not the stored data. The implementation must be told 1000, the
  // version of the record being read, and not the current 1214.
  filer.setObjectVersion(1000);
  TestObject copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(copy.imp()->value, 42);
  EXPECT_EQ(copy.imp()->lastVersion, 1000);
}

TEST(EvDbSplit, ExchangeFilingCarriesTheVersionAndRefusesAnotherSubclass) {
  TestObject source;
  source.setValue(7);
  OxDbDxfBagFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Oxad::eOk);
  filer.reset();
  TestObject copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Oxad::eOk);
  EXPECT_EQ(copy.imp()->value, 7);
  // The test sets no version on this filer, unlike the binary case above.
  EXPECT_EQ(copy.imp()->lastVersion, 1214);

  OxDbDxfBagFiler other;
  // The first marker names another subclass, so reading must stop there with an error instead of
  // taking the data as its own.
  other.writeSubclassMarker(L"SomethingElse");
  other.reset();
  EXPECT_EQ(copy.dxfInFields(&other), Oxad::eBadDxfSequence);
}
