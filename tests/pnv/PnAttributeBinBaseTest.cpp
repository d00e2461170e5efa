// Attribute values and bins of the base module: requested kinds, value objects, stored references, type
// information forms, reference locks and the actions run at command end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ev/PnDbObject.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEditor.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeBinBase.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvReferenceLock.h"

namespace {

// Exercises attribute values, the bins that store them, type information, reference locks and the
// queue of actions run at command end. BinObject stands in for a real object: it is filed in a
// drawing under a key, found again by its id, and keeps a list of the actions it is asked to do. A
// value can be read while its holder is open and set while it is open for write, and a stored
// reference makes the holder a dependent of the object it names. The queue tests send the editor's
// command notices themselves, so the moment at which actions run is under their control.
constexpr std::uint32_t kRealId = 0x0205D132;
constexpr std::uint32_t kReferenceId = 0x1005C10C;
constexpr std::uint32_t kOtherReferenceId = 0x1005C10D;

// A value object that computes the same number every time, so that two instances are equal in
// value but not in identity.
class Half : public PnAttributeValueObject {
public:
  bool getReal(double& value) const override {
    value = 0.5;
    return true;
  }
};

// A framework object with a bin of stored values that records its numbered actions.
class BinObject : public PnDbObject, public PnAttributeBinBase {
public:
  void doAttributeAction(int action) override { actions.push_back(action); }
  std::vector<int> actions;

protected:
  // Joins the two bases: the bin base works on the implementation object that the framework base
  // holds.
  PnImpObj* attributeImplementation() const override { return implementation(); }
};

OxDbObjectId addBinObject(OxDbDatabase& db, const wchar_t* key) {
  OxDbObjectId id;
  EXPECT_EQ(oxdbAddToNamedObjects(&db, key, new BinObject, id), Oxad::eOk);
  return id;
}

// Goes through the id's stub without opening the object, so it also reaches objects that are
// closed or erased. The result is null if the object is of another type.
BinObject* objectOf(const OxDbObjectId& id) { return dynamic_cast<BinObject*>(id.stub()->object); }

// Returns what setAttribute returns, 1 when the value was taken. The holder is closed again before
// the return, so each call can open it anew. A null id as the referenced object clears the
// reference.
int storeReference(const OxDbObjectId& holder, std::uint32_t attributeId, const OxDbObjectId& referenced) {
  OxDbObject* opened = nullptr;
  EXPECT_EQ(oxdbOpenObject(opened, holder, OxDb::kForWrite), Oxad::eOk);
  PnAttribute reference(attributeId);
  reference.setObjectIdValue(referenced);
  const int handled = objectOf(holder)->setAttribute(reference, nullptr);
  opened->close();
  return handled;
}

// The dependency is recorded on the referenced object, as a persistent reactor naming the
// dependent.
bool dependsOn(const OxDbObjectId& dependent, const OxDbObjectId& referenced) {
  return referenced.stub()->object->hasPersistentReactor(dependent);
}

TEST(PnAttribute, AnAttributeMadeForAKindKeepsItWhenGivenItsId) {
  PnAttribute asText = PnAttribute::forKind(PnAttribute::eString);
  // The id by itself would mean a real number, but the kind asked for beforehand wins. The
  // constructor that takes only an id uses the id's own kind.
  asText.setId(kRealId);
  EXPECT_EQ(asText.kind(), PnAttribute::eString);
  EXPECT_EQ(PnAttribute(kRealId).kind(), PnAttribute::eReal);

  PnAttribute computed(kRealId);
  auto half = std::make_shared<Half>();
  computed.setValueObject(half);
  EXPECT_TRUE(computed.computeRealIntoCache());
  EXPECT_EQ(*computed.realCacheSlot(), 0.5);
  PnAttribute same(kRealId);
  same.setValueObject(half);
  EXPECT_TRUE(computed.hasSameValue(same));
  // This one would also compute 0.5, yet the values count as different: attributes with value
  // objects are compared by whether they share the same object.
  same.setValueObject(std::make_shared<Half>());
  EXPECT_FALSE(computed.hasSameValue(same)) << "another value object";
  computed.freeContents();
  EXPECT_FALSE(computed.hasValueObject());
  // With the value object gone there is nothing to compute from, so the call fails.
  EXPECT_FALSE(computed.computeRealIntoCache());
}

TEST(PnAttributeBinBase, StoredValuesNeedTheirOpeningsAndReferencesMakeDependents) {
  OxDbDatabase db;
  const OxDbObjectId holder = addBinObject(db, L"holder");
  const OxDbObjectId first = addBinObject(db, L"first");
  const OxDbObjectId second = addBinObject(db, L"second");
  PnAttribute read(kReferenceId);
  EXPECT_EQ(objectOf(holder)->getAttribute(read, nullptr), 0) << "not open";
  PnAttribute value(kReferenceId);
  EXPECT_EQ(objectOf(holder)->setAttribute(value, nullptr), 0) << "not open for write";

  ASSERT_EQ(storeReference(holder, kReferenceId, first), 1);
  EXPECT_TRUE(dependsOn(holder, first));
  // Another value naming the same object keeps the dependency when the first moves on.
  ASSERT_EQ(storeReference(holder, kOtherReferenceId, first), 1);
  ASSERT_EQ(storeReference(holder, kReferenceId, second), 1);
  EXPECT_TRUE(dependsOn(holder, first));
  EXPECT_TRUE(dependsOn(holder, second));
  // This was the last value naming the first object, so the dependency goes with it.
  ASSERT_EQ(storeReference(holder, kOtherReferenceId, OxDbObjectId::kNull), 1);
  EXPECT_FALSE(dependsOn(holder, first));

  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, holder, OxDb::kForRead), Oxad::eOk);
  // Opening for read is enough here, and the attribute that got no answer from the closed holder
  // is now filled.
  EXPECT_EQ(objectOf(holder)->getAttribute(read, nullptr), 1);
  EXPECT_EQ(read.objectIdValue(), second);
  opened->close();
}

TEST(PnAttributeBinBase, TypeInformationIsACopyOfTheRegistrysEntry) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  constexpr std::uint32_t kId = 0x04FFEE01;
  registry.registerTypeInfo(kId, PnAttributeTypeInfo::makeString(PnAttributeTypeInfo::kEntryList));
  // Made outside any drawing, as type information is looked up by attribute id and needs no open
  // object.
  BinObject object;
  std::unique_ptr<PnAttributeTypeInfo> info = object.getAttributeTypeInfo(kId);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->entryMode(), PnAttributeTypeInfo::kEntryList);
  info->setReadOnly(true);
  // The change was made to the caller's copy, so the entry that everyone shares keeps its setting.
  EXPECT_FALSE(registry.getTypeInfo(kId)->isReadOnly());
  EXPECT_EQ(object.getAttributeTypeInfo(0x04FFEE02), nullptr);
  // The registry is one instance shared by the whole process, so the entry made here is taken out
  // again.
  registry.removeAttribute(kId);

  EXPECT_EQ(PnAttributeTypeInfo::makeObjectId()->kind(), PnAttributeTypeInfo::Kind::eObjectId);
  EXPECT_EQ(PnAttributeTypeInfo::makeEntityId()->kind(), PnAttributeTypeInfo::Kind::eEntityId);
  EXPECT_EQ(PnAttributeTypeInfo::makeReal(3)->parameter(), 3);
}

TEST(PnvReferenceLock, MarksAreKeptPerDrawing) {
  OxDbDatabase db;
  const OxDbObjectId id = addBinObject(db, L"copy");
  EXPECT_FALSE(PnvReferenceLock::isLocked(id));
  // The result tells whether the mark could be set, not its new state: clearing it below also
  // returns true, while a null id gives false.
  EXPECT_TRUE(PnvReferenceLock::setLocked(id, true));
  EXPECT_TRUE(PnvReferenceLock::isLocked(objectOf(id)));
  EXPECT_TRUE(PnvReferenceLock::setLocked(id, false));
  EXPECT_FALSE(PnvReferenceLock::isLocked(id));
  EXPECT_FALSE(PnvReferenceLock::setLocked(OxDbObjectId::kNull, true));
  BinObject outside;
  // An object that is in no drawing has nowhere to keep a mark and counts as unlocked.
  EXPECT_FALSE(PnvReferenceLock::isLocked(&outside));
}

TEST(PnBaseServices, QueuedActionsRunOnceEachWhenACommandEnds) {
  PnBaseServices services;
  OxDbDatabase db;
  const OxDbObjectId a = addBinObject(db, L"a");
  const OxDbObjectId b = addBinObject(db, L"b");
  oxedEditor()->commandWillStart(L"EDIT");
  services.queueAction(a, 100);
  services.queueAction(a, 100);
  services.queueAction(b, 5);
  services.queueAction(a, 7);
  services.queueAction(OxDbObjectId::kNull, 1);
  // Five calls leave three entries: the repeat of action 100 for a is dropped and the null id is
  // ignored. An entry is the pair of object and action, so 7 for a is kept beside 100.
  EXPECT_EQ(services.pendingActionCount(), 3u);
  EXPECT_TRUE(services.isActionQueued(b, 5));
  {
    OxDbObject* opened = nullptr;
    ASSERT_EQ(oxdbOpenObject(opened, b, OxDb::kForWrite), Oxad::eOk);
    opened->erase();
    opened->close();
  }
  oxedEditor()->commandEnded(L"EDIT");
  // The actions run in the order they were queued, each once.
  EXPECT_EQ(objectOf(a)->actions, (std::vector<int>{100, 7}));
  EXPECT_TRUE(objectOf(b)->actions.empty()) << "an erased object is skipped";
  EXPECT_EQ(services.pendingActionCount(), 0u);
  // Whatever the services opened to run the actions must be closed again afterwards.
  EXPECT_FALSE(objectOf(a)->isWriteEnabled());
}

TEST(PnBaseServices, TheActionsOfADrawingGoWithIt) {
  // Declared outside the block so that it outlives the drawing, which is destroyed when the block
  // ends.
  PnBaseServices services;
  {
    OxDbDatabase db;
    services.queueAction(addBinObject(db, L"gone"), 100);
    EXPECT_EQ(services.pendingActionCount(), 1u);
  }
  EXPECT_EQ(services.pendingActionCount(), 0u);
  // A further command is started and cancelled to show that nothing left in the queue reaches for
  // the destroyed drawing.
  oxedEditor()->commandWillStart(L"EDIT");
  oxedEditor()->commandCancelled(L"EDIT");
}

}  // namespace

namespace {

TEST(PnAttributeBin, StoredValuesAreFiledWithoutTheirValueObjects) {
  PnAttributeBin written(nullptr);
  PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
  // Text under an id whose own kind is real: the kind has to be filed with the value, or it would
  // come back as a real.
  text.setId(kRealId);
  text.setText(L"kept as text");
  written.setAttribute(text);
  PnAttribute computed(0x0205D133);
  computed.setValueObject(std::make_shared<Half>());
  written.setAttribute(computed);
  OxDbUndoFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Oxad::eOk);
  // Goes back to the start of what was written, so that the second bin reads it from the
  // beginning.
  filer.reset();
  PnAttributeBin read(nullptr);
  // A value put in beforehand, which reading must discard. The single value left is the text, as
  // the one that had only a value object is not filed.
  read.setAttribute(PnAttribute(0x0105D134));
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.size(), 1u) << "the record replaces the values";
  PnAttribute back(kRealId);
  ASSERT_TRUE(read.getAttribute(back));
  EXPECT_EQ(back.kind(), PnAttribute::eString);
  EXPECT_EQ(back.text(), L"kept as text");
}

TEST(PnAttributeBin, ADamagedCountFailsAndKeepsTheValues) {
  OxDbUndoFiler filer;
  // The record claims 0x7FFFFFFF values, but just one more number follows. Reading must fail
  // without first emptying the bin, so the value stored below is still there afterwards.
  filer.writeUInt32(0x7FFFFFFF);
  filer.writeUInt32(1);
  filer.reset();
  PnAttributeBin bin(nullptr);
  bin.setAttribute(PnAttribute(0x0105D134));
  EXPECT_EQ(bin.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_EQ(bin.size(), 1u);
}

}  // namespace
