// The framework's sub-object list, shape objects, coordinate systems and named dictionaries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ev/EvCoordSystem.h"
#include "ev/EvCurveSet.h"
#include "ev/EvDict.h"
#include "ev/EvImpObjList.h"
#include "ev/PnDbObject.h"
#include "ev/PnImpObj.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbMemoryFiler.h"

namespace {

// A member that files one value and counts its audits.
class Member : public PnImpObj {
public:
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override {
    lastVersion = version;
    return filer->writeInt32(value);
  }
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override {
    lastVersion = version;
    return filer->readInt32(&value);
  }
  // The cast gives null for a null source and for one of another class, so one test covers both,
  // and the value is left as it was.
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override {
    const auto* source = dynamic_cast<const Member*>(other);
    if (source == nullptr) return Oxad::eInvalidInput;
    value = source->value;
    return Oxad::eOk;
  }
  Oxad::ErrorStatus audit(OxDbAuditInfo*) override {
    ++audits;
    return Oxad::eOk;
  }
  std::int32_t value = 0;
  int audits = 0;
  // Mutable because writing is const and still has to note the version the list passed down.
  mutable std::int16_t lastVersion = 0;
};

// Allocated with new and handed out as a raw pointer, because the list takes ownership on append.
Member* member(int value) {
  auto* m = new Member;
  m->value = value;
  return m;
}

TEST(EvImpObjList, OwnsCopiesAuditsAndFilesItsMembersAtTheOwnersVersion) {
  PnImpObj owner;
  EvImpObjList<Member> list(&owner);
  list.append(member(1));
  list.append(member(2));
  list.append(member(3));
  EXPECT_EQ(list.at(0)->ownerImp(), &owner);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  // Removes the member holding 2, so the one holding 3 moves down from index 2 to index 1.
  list.removeAt(1);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.at(1)->value, 3);

  OxDbMemoryFiler filer;
  ASSERT_EQ(list.vexOutFields(&filer, 1100), Oxad::eOk);
  EXPECT_EQ(list.at(0)->lastVersion, 1100);
  // Goes back to the start, so that what was just written can be read.
  filer.reset();
  PnImpObj otherOwner;
  EvImpObjList<Member> read(&otherOwner);
  ASSERT_EQ(read.vexInFields(&filer, 1100), Oxad::eOk);
  ASSERT_EQ(read.count(), 2);
  EXPECT_EQ(read.at(1)->value, 3);
  // Members made while reading belong to the reading list's owner, not to the owner they were
  // written under.
  EXPECT_EQ(read.at(1)->ownerImp(), &otherOwner);

  EvImpObjList<Member> copy(&otherOwner);
  ASSERT_EQ(copy.copyFrom(list), Oxad::eOk);
  ASSERT_EQ(copy.count(), 2);
  // Different addresses show that the members were copied and are not shared between the two
  // lists.
  EXPECT_NE(copy.at(0), list.at(0));
  EXPECT_EQ(copy.at(0)->value, 1);
  EXPECT_EQ(copy.at(0)->ownerImp(), &otherOwner);

  copy.audit(nullptr);
  EXPECT_EQ(copy.at(0)->audits, 1);
  EXPECT_EQ(copy.at(1)->audits, 1);
}

TEST(EvImpObjList, RefusesACountLargerThanTheRecordAndKeepsItsMembers) {
  OxDbMemoryFiler filer;
  // Claims 4294967295 members while a single 32-bit value follows. The list has to refuse the
  // count and keep the member it already holds.
  filer.writeUInt32(0xFFFFFFFFu);
  filer.writeInt32(7);
  filer.reset();
  PnImpObj owner;
  EvImpObjList<Member> list(&owner);
  list.append(member(5));
  EXPECT_EQ(list.vexInFields(&filer, 1214), Oxad::eFilerError);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.at(0)->value, 5);
}

TEST(PnImpObj, SubObjectsReachTheirDatabaseObjectThroughTheOwnerChain) {
  OxDbDatabase db;
  auto* object = new PnDbObject;
  OxDbObjectId id;
  ASSERT_EQ(db.addOxDbObject(id, object), Oxad::eOk);
  // Closed but still valid, since the database now holds it. The open state is what the assert
  // calls below depend on.
  object->close();
  PnImpObj child;
  PnImpObj grandChild;
  child.setOwnerImp(object->implementation());
  // Makes the chain grandChild, child, implementation, object. The questions asked of grandChild
  // below are answered by walking up it.
  grandChild.setOwnerImp(&child);
  EXPECT_EQ(grandChild.ownerObject(), object);
  EXPECT_EQ(grandChild.database(), &db);
  // Closed: neither reading nor writing goes through.
  EXPECT_EQ(grandChild.assertWriteEnabled(), Oxad::eNotOpenForWrite);
  EXPECT_EQ(grandChild.assertReadEnabled(), Oxad::eNotOpenForRead);
  PnImpObj alone;
  // Without an owner there is no database object whose open state could forbid a write, so writing
  // is allowed.
  EXPECT_EQ(alone.assertWriteEnabled(), Oxad::eOk);
  EXPECT_EQ(alone.database(), nullptr);
}

TEST(EvCurveSet, CopiesAreDeepAndTheStreamFormRoundTrips) {
  EvCurveSet set;
  set.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 2, 3}), 100);
  set.addArc(OxGeCircArc3d({1, 1, 0}, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, 2.0, 0.0, 1.5), 7);
  EvCurveSet copy = set;
  // Emptying the source after the copy shows that the copy holds curves of its own.
  set.clear();
  ASSERT_EQ(copy.contentCount(), 2);
  EXPECT_TRUE(copy.isValid());

  OxDbMemoryFiler filer;
  ASSERT_EQ(copy.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  EvCurveSet read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  ASSERT_EQ(read.contentCount(), 2);
  EXPECT_EQ(read.kindAt(0), EvCurveSet::Kind::eLine);
  EXPECT_EQ(read.colorAt(0), 100);
  EXPECT_EQ(read.kindAt(1), EvCurveSet::Kind::eArc);
  // The downcast relies on the kind just read: eArc goes with a circular arc.
  const auto& arc = static_cast<const OxGeCircArc3d&>(read.curveAt(1));
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
  EXPECT_DOUBLE_EQ(arc.endAng(), 1.5);
}

TEST(EvCurveSet, DegenerateCurvesAreInvalidAndOversizedCountsRefused) {
  EvCurveSet set;
  set.addLine(OxGeLineSeg3d({1, 1, 1}, {1, 1, 1}), 1);
  // Both ends are (1, 1, 1), so the line has no length. One such curve spoils the whole set, while
  // an empty set counts as valid.
  EXPECT_FALSE(set.isValid());
  EXPECT_TRUE(EvCurveSet().isValid());

  OxDbMemoryFiler filer;
  // A count of 1000 with no curve data behind it. The read fails before the set's own line is
  // given up.
  filer.writeUInt32(1000);
  filer.reset();
  EvCurveSet read;
  read.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 0, 0}), 1);
  EXPECT_EQ(read.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_EQ(read.contentCount(), 1);
}

// When a normal's x and y are both under 1/64, the X axis is world Y crossed with the normal;
// otherwise it is world Z crossed with it. For (0, 0, -1) this gives (0, 1, 0) x (0, 0, -1) = (-1,
// 0, 0), and for (1, 0, 0) it gives (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
TEST(EvCoordSystem, ArbitraryAxisRuleAndRotationAboutTheNormal) {
  struct Case {
    OxGeVector3d z;
    OxGeVector3d expectedX;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{0.01, 0, 1}, OxGeVector3d(1, 0, -0.01).normal()},  // within 1/64 of the Z axis
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    const OxGeVector3d x = EvCoordSystem::arbitraryXAxis(c.z);
    EXPECT_TRUE(x.isEqualTo(c.expectedX, OxGeTol(1e-9, 1e-9))) << c.z.x << " " << c.z.y << " " << c.z.z;
    EXPECT_NEAR(x.dotProduct(c.z.normal()), 0.0, 1e-12);
  }
  // A zero normal has no direction to work from; the answer is a zero vector, which callers can
  // test for.
  EXPECT_TRUE(EvCoordSystem::arbitraryXAxis({}).isZeroLength());
  EXPECT_NEAR(EvCoordSystem::rotationAbout({0, 0, 1}, {0, 1, 0}), std::numbers::pi / 2, 1e-12);
  // The angle runs counter-clockwise from the arbitrary X axis and is not negative: -Y gives three
  // quarters of a turn, not minus one quarter.
  EXPECT_NEAR(EvCoordSystem::rotationAbout({0, 0, 1}, {0, -1, 0}), 3 * std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(EvCoordSystem::rotationAbout({0, 0, 1}, {1, 0, 0}), 0.0, 1e-12);

  EvCoordSystem cs;
  cs.set({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  OxGePoint3d origin;
  OxGeVector3d x, y, z;
  cs.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo({1, 2, 3}));
  EXPECT_TRUE(x.isEqualTo({0, 1, 0}));
  // Local (1, 0, 0) is one step along the system's X axis, which is world Y here: (1, 2, 3) + (0,
  // 1, 0) = (1, 3, 3).
  EXPECT_TRUE((cs.matrix() * OxGePoint3d(1, 0, 0)).isEqualTo({1, 3, 3}));
}

TEST(EvDict, MakesTheDictionaryOnFirstUseFindsAndAddsRecordsByName) {
  OxDbDatabase db;
  const EvDict readOnly(L"TEST_RECORDS", PnDbObject::desc(), nullptr, EvDict::kNone, &db);
  OxDbObjectId id;
  // Without the create flag a missing dictionary is reported and not made, and the id stays null.
  EXPECT_EQ(readOnly.open(id), Oxad::eKeyNotFound);
  EXPECT_TRUE(id.isNull());

  const EvDict dict(L"TEST_RECORDS", PnDbObject::desc(), nullptr, EvDict::kCreateWhenMissing, &db);
  OxDbObjectId dictionaryId;
  ASSERT_EQ(dict.open(dictionaryId), Oxad::eOk);
  OxDbObjectId again;
  ASSERT_EQ(dict.open(again), Oxad::eOk);
  // The second open finds the dictionary the first one made and does not add another.
  EXPECT_EQ(again, dictionaryId);

  auto* record = new PnDbObject;
  OxDbObjectId recordId;
  ASSERT_EQ(dict.addRecord(L"First", record, recordId), Oxad::eOk);
  EXPECT_FALSE(record->isWriteEnabled());  // added and closed
  OxDbObjectId found;
  ASSERT_EQ(dict.findRecord(L"FIRST", found), Oxad::eOk);
  EXPECT_EQ(found, recordId);
  EXPECT_EQ(dict.findRecord(L"Second", found), Oxad::eKeyNotFound);

  // This record and wrongClass live on the stack. That works because a refused add leaves the
  // object with its caller, outside the database.
  PnDbObject second;
  EXPECT_EQ(dict.addRecord(L"first", &second, found), Oxad::eDuplicateRecordName);
  EXPECT_FALSE(second.isDatabaseResident());
  OxDbDictionary wrongClass;
  EXPECT_EQ(dict.addRecord(L"Other", &wrongClass, found), Oxad::eWrongObjectType);
  EXPECT_EQ(EvDict(L"X", nullptr, nullptr, EvDict::kCreateWhenMissing, nullptr).open(found), Oxad::eNoDatabase);
}

}  // namespace
