// The base record of geometric implementations: drawing-file and exchange forms, copies, audit forwarding.
#include <gtest/gtest.h>

#include "ev/PnDbGeo.h"
#include "ev/PnImpGeo.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"

namespace {

// An implementation that counts its audits, behind an entity of the split.
class CountingImp : public PnImpGeo {
public:
  // Counts the call, then lets the base do its real work, so the result the entity sees is the
  // base's own.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override {
    ++audits;
    return PnImpGeo::audit(info);
  }
  int audits = 0;
};

class CountingGeo : public PnDbGeo {
public:
  // The cast holds because newImplementation below makes nothing but a CountingImp.
  CountingImp* imp() const { return static_cast<CountingImp*>(implementation()); }

protected:
  PnImpObj* newImplementation() const override { return new CountingImp; }
};

}  // namespace

TEST(PnImpGeo, DescriptionSurvivesTheDrawingRecordAndTheExchangeForm) {
  PnImpGeo source;
  source.setDescription(L"Trunk line \u00e9");
  OxDbMemoryFiler filer;
  ASSERT_EQ(source.vexOutFields(&filer, 1214), Oxad::eOk);
  filer.reset();
  PnImpGeo read;
  // Gives the reader a text of its own, to show that reading replaces it.
  read.setDescription(L"replaced");
  ASSERT_EQ(read.vexInFields(&filer, 1214), Oxad::eOk);
  // The reader has to consume exactly what the writer put out; a leftover would shift whatever is
  // read next from the same filer.
  EXPECT_TRUE(filer.atEnd());
  EXPECT_EQ(read.description(), source.description());

  OxDbDxfBagFiler bag;
  ASSERT_EQ(source.zexOutFields(&bag, 1214), Oxad::eOk);
  ASSERT_EQ(bag.items().size(), 2u);
  EXPECT_EQ(bag.items()[0].groupCode, kOxDxfSubclassMarker);
  EXPECT_EQ(std::get<std::wstring>(bag.items()[0].value), L"PnImpGeo");
  bag.reset();
  PnImpGeo fromBag;
  ASSERT_EQ(fromBag.zexInFields(&bag, 1214), Oxad::eOk);
  EXPECT_EQ(fromBag.description(), source.description());
}

TEST(PnImpGeo, StoredAttributeValuesGoWithTheRecordAndOlderRecordsHaveNone) {
  PnImpGeo source;
  PnAttribute value(0x0205D132);
  value.setRealValue(2.5);
  // obtain makes the bin when there is none, whereas of only looks and gives null for an object
  // without values.
  PnAttributeBin::obtain(&source)->setAttribute(value);
  OxDbMemoryFiler filer;
  ASSERT_EQ(source.vexOutFields(&filer, 1214), Oxad::eOk);
  filer.reset();
  PnImpGeo read;
  ASSERT_EQ(read.vexInFields(&filer, 1214), Oxad::eOk);
  PnAttribute back(0x0205D132);
  ASSERT_NE(PnAttributeBin::of(&read), nullptr);
  ASSERT_TRUE(PnAttributeBin::of(&read)->getAttribute(back));
  EXPECT_EQ(back.realValue(), 2.5);

  // A record without values empties the object's; a record of version 1 has none to read.
  PnImpGeo empty;
  OxDbMemoryFiler emptied;
  ASSERT_EQ(empty.vexOutFields(&emptied, 1214), Oxad::eOk);
  emptied.reset();
  // An empty record is a statement, not a gap: the value of 2.5 that the object held is removed
  // along with its bin.
  ASSERT_EQ(read.vexInFields(&emptied, 1214), Oxad::eOk);
  EXPECT_EQ(PnAttributeBin::of(&read), nullptr);
  OxDbMemoryFiler first;
  // Builds a version 1 record by hand: the version number and the description, and nothing after
  // them.
  first.writeUInt16(1);
  first.writeString(L"first version");
  first.reset();
  // The read above removed the bin, so it is filled again to see whether the old record leaves it
  // alone.
  PnAttributeBin::obtain(&read)->setAttribute(value);
  ASSERT_EQ(read.vexInFields(&first, 1214), Oxad::eOk);
  EXPECT_TRUE(first.atEnd());
  EXPECT_EQ(read.description(), L"first version");
  EXPECT_NE(PnAttributeBin::of(&read), nullptr) << "an old record leaves the values as they are";
}

TEST(PnImpGeo, RefusesALaterBaseRecordAndAMissingMarker) {
  OxDbMemoryFiler later;
  // One past the newest known version. The record is refused before its description is taken, so
  // the object keeps "kept".
  later.writeUInt16(PnImpGeo::kBaseRecordVersion + 1);
  later.writeString(L"from the future");
  later.reset();
  PnImpGeo read;
  read.setDescription(L"kept");
  EXPECT_EQ(read.vexInFields(&later, 1214), Oxad::eUnsupportedVersion);
  EXPECT_EQ(read.description(), L"kept");

  OxDbDxfBagFiler bag;
  // The data belongs to another class. The error is returned and also left on the filer, where its
  // next user can see it.
  bag.writeSubclassMarker(L"PnImpOther");
  bag.writeString(PnImpGeo::kDescriptionGroupCode, L"text");
  bag.reset();
  EXPECT_EQ(read.zexInFields(&bag, 1214), Oxad::eBadDxfSequence);
  EXPECT_EQ(bag.filerStatus(), Oxad::eBadDxfSequence);
  EXPECT_EQ(read.description(), L"kept");
}

TEST(PnImpGeo, CopiesOnlyFromAnotherGeometricImplementation) {
  PnImpGeo source;
  source.setDescription(L"source");
  PnImpGeo target;
  EXPECT_EQ(target.copyFrom(&source), Oxad::eOk);
  EXPECT_EQ(target.description(), L"source");
  // An implementation, but not a geometric one. It is refused just as null is, and the earlier
  // copy stays intact.
  PnImpEnt other;
  EXPECT_EQ(target.copyFrom(&other), Oxad::eInvalidInput);
  EXPECT_EQ(target.copyFrom(nullptr), Oxad::eInvalidInput);
  EXPECT_EQ(target.description(), L"source");
}

TEST(PnImpGeo, TheEntityAuditReachesTheImplementation) {
  CountingGeo entity;
  OxDbAuditInfo info;
  EXPECT_EQ(entity.audit(&info), Oxad::eOk);
  EXPECT_EQ(entity.imp()->audits, 1);
  // The entity turns a null info away itself, so the implementation is not called and its count
  // stays at 1.
  EXPECT_EQ(entity.audit(nullptr), Oxad::eInvalidInput);
  EXPECT_EQ(entity.imp()->audits, 1);
}

TEST(PnImpGeo, TheFlagByteGoesWithTheBaseRecordFromVersionThree) {
  PnImpGeo source;
  // Any value but 0 serves here, so that the 0 read from the older record below is seen to replace
  // it.
  source.setFlagByte(0x42);
  OxDbMemoryFiler filer;
  ASSERT_EQ(source.vexOutFields(&filer, 1214), Oxad::eOk);
  filer.reset();
  PnImpGeo read;
  ASSERT_EQ(read.vexInFields(&filer, 1214), Oxad::eOk);
  EXPECT_EQ(read.flagByte(), 0x42);

  // A version-2 record has none: the byte reads as 0.
  OxDbMemoryFiler second;
  // A version 2 record holds the version, the description and a boolean, with no flag byte behind
  // them. The object still has 0x42 from the first read, so the byte must be reset and not just
  // skipped.
  second.writeUInt16(2);
  second.writeString(L"second version");
  second.writeBool(false);
  second.reset();
  ASSERT_EQ(read.vexInFields(&second, 1214), Oxad::eOk);
  EXPECT_TRUE(second.atEnd());
  EXPECT_EQ(read.flagByte(), 0);
}
