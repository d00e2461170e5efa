// Related-object notification to dependents, and clone fix-ups after the translation of copied data.
#include <gtest/gtest.h>

#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

namespace {

// Records what it is told about the objects it depends on.
class TestDependent : public OxDbObject {
  OX_DECLARE_MEMBERS(TestDependent)
public:
  // One notice with its arguments as they came. The pointers are kept as given, so what they point
  // to is not preserved here.
  struct Heard {
    const OxDbObject* related;
    int kind;
    std::uint32_t description;
    const void* data;
  };
  static OxRxObject* create() { return new TestDependent; }
  // Appends without filtering, so the size of the list is the number of notices and its order is
  // their order.
  void handleRelatedObject(const OxDbObject* related, int kind, std::uint32_t description, const void* data) override {
    heard.push_back({related, kind, description, data});
  }
  std::vector<Heard> heard;
};

// A node that gives each of its clones the value 99 once the clone's data is in.
class FixedUpNode : public TestNode {
  OX_DECLARE_MEMBERS(FixedUpNode)
public:
  static OxRxObject* create() { return new FixedUpNode; }
  // The base class makes the clone first; a fix-up is registered only if that succeeded and gave a
  // clone, since it is keyed by the clone's id. The value is not set here because the source's
  // data may still be read into the clone afterwards and replace it.
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary) const override {
    const Oxad::ErrorStatus es = TestNode::deepClone(owner, clone, map, isPrimary);
    if (es == Oxad::eOk && clone != nullptr)
      map.addCloneFixUp(clone->objectId(), [](OxDbObject& copied) { static_cast<FixedUpNode&>(copied).value = 99; });
    return es;
  }
};

}  // namespace

OX_DEFINE_MEMBERS_EX(TestDependent, OxDbObject, 25, 0, 0x81, &TestDependent::create, L"TEST_DEPENDENT", L"OxTest")
OX_DEFINE_MEMBERS_EX(FixedUpNode, TestNode, 25, 0, 0x81, &FixedUpNode::create, L"TEST_FIXED_UP_NODE", L"OxTest")

namespace {

// Two dependents hear the first notice; one is then erased, and only the other hears the second.
// The counts therefore end at 2 and 1.
TEST(OxDbRelatedObjects, DependentsHearTheKindAndDescriptionAndErasedOnesAreLeftOut) {
  OxDbDatabase db;
  OxDbObjectId relatedId;
  OxDbObjectId firstId;
  OxDbObjectId secondId;
  oxdbAddToNamedObjects(&db, L"related", new TestNode, relatedId);
  oxdbAddToNamedObjects(&db, L"first", new TestDependent, firstId);
  oxdbAddToNamedObjects(&db, L"second", new TestDependent, secondId);
  TestNode* related = nullptr;
  ASSERT_EQ(oxdbOpenObject(related, relatedId, OxDb::kForWrite), Oxad::eOk);
  related->addPersistentReactor(firstId);
  related->addPersistentReactor(secondId);
  related->notifyDependents(2, 0x4);
  {
    // The dependent is erased and closed again before the next notice goes out, while the related
    // object stays open for write.
    OxDbObject* second = nullptr;
    ASSERT_EQ(oxdbOpenObject(second, secondId, OxDb::kForWrite), Oxad::eOk);
    second->erase();
    second->close();
  }
  related->notifyDependents(1, 0x1);
  related->close();

  // Taken straight from the stubs, without opening, so the check on isReadEnabled below sees the
  // state the notices left behind.
  auto* first = TestDependent::cast(firstId.stub()->object);
  auto* second = TestDependent::cast(secondId.stub()->object);
  ASSERT_EQ(first->heard.size(), 2u);
  EXPECT_EQ(first->heard[0].related, related);
  EXPECT_EQ(first->heard[0].kind, 2);
  EXPECT_EQ(first->heard[0].description, 0x4u);
  // notifyDependents was called without a data argument, and the dependent sees null.
  EXPECT_EQ(first->heard[0].data, nullptr);
  EXPECT_EQ(first->heard[1].kind, 1);
  EXPECT_EQ(second->heard.size(), 1u) << "an erased dependent hears nothing";
  EXPECT_FALSE(first->isReadEnabled()) << "each dependent is closed after it was told";
}

TEST(OxDbIdMapping, AFixUpRunsAfterTheClonesDataIsReadIn) {
  OxDbDatabase db;
  OxDbObjectId sourceId;
  auto* source = new FixedUpNode;
  source->value = 7;
  oxdbAddToNamedObjects(&db, L"source", source, sourceId);
  OxDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({sourceId}, db.namedObjectsDictionaryId(), map), Oxad::eOk);
  // The pair goes in with the source's id as key; compute fills in the clone's id as its value.
  OxDbIdPair pair(sourceId);
  ASSERT_TRUE(map.compute(pair));
  // The filed value 7 was copied first and then replaced by the fix-up; the source keeps its 7.
  EXPECT_EQ(FixedUpNode::cast(pair.value().stub()->object)->value, 99);
  EXPECT_EQ(FixedUpNode::cast(sourceId.stub()->object)->value, 7);
  // A clone that waits for nothing is fixed up at once.
  map.addCloneFixUp(sourceId, [](OxDbObject& object) { static_cast<FixedUpNode&>(object).value = 8; });
  // The source is no clone awaiting data, so its value is already 8 when addCloneFixUp returns.
  EXPECT_EQ(FixedUpNode::cast(sourceId.stub()->object)->value, 8);
}

}  // namespace
