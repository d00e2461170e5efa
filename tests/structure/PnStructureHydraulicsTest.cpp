// A structure's junction grade lines, known capacity and bypass target name, read from and written to its pipes' hydraulic records.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "siblings/PnFiPipeHydraulics.h"
#include "structure/PnStructureAttributeIds.h"

namespace {

namespace Attr = PnStructureAttributeId;
using Record = PnFiPipeHydraulics;

// Checks how a structure answers for its junction values from the hydraulic records of the pipes
// joined to it, and where a written value ends up. The fixture builds a network with one bare
// structure; a test then joins pipes to it, seeds their records, goes through the structure's
// attributes and looks at the records again. Values pass through the attribute calls on one side
// and straight into the pipe records on the other, so the two can be compared. Each helper opens
// its object for its own duration, which lets the helpers follow one another without holding
// anything open.
class StructureHydraulicsTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    structure = addStructureTo(network, L"MH 1", 100.0);
  }
  // A pipe that leaves the structure (its start at the structure, falling away) or comes in.
  OxDbObjectId outflow(const std::wstring& name, double x = 10.0) {
    const OxDbObjectId id = addPipeTo(network, name, {0, 0, 95}, {x, 5, 94});
    joinPipe(id, 1, structure);
    return id;
  }
  OxDbObjectId inflow(const std::wstring& name) {
    const OxDbObjectId id = addPipeTo(network, name, {-10, 0, 97}, {0, 0, 96});
    // Joined by end 2, the end point at the structure. The pipe falls from 97 to 96 towards it, so
    // the joined end and the slope both say that it comes in.
    joinPipe(id, 2, structure);
    return id;
  }
  static void put(const OxDbObjectId& pipeId, std::size_t offset, double value) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    Record record;
    // The whole record is read before one field changes, because the write below puts back a whole
    // record; starting from an empty one would lose what earlier calls stored.
    pipe->getHydraulicRecord(record);
    record.setDouble(offset, value);
    ASSERT_EQ(pipe->setHydraulicRecord(record), Oxad::eOk);
  }
  static double at(const OxDbObjectId& pipeId, std::size_t offset) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    Record record;
    pipe->getHydraulicRecord(record);
    return record.getDouble(offset);
  }
  double readValue(std::uint32_t id) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnAttribute value(id);
    // An answer of 1 means that the attribute gave a value. A failed expectation does not stop the
    // helper, so the caller still gets a number to compare.
    EXPECT_EQ(s->getAttribute(value, nullptr), 1) << std::hex << id;
    return value.realValue();
  }
  int writeValue(std::uint32_t id, double real) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute value(id);
    value.setRealValue(real);
    return s->setAttribute(value, nullptr);
  }
  bool networkFlag() {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    return opened->getFlag();
  }
  void setNetworkFlag(bool flag) {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    ASSERT_EQ(opened->setFlag(flag), Oxad::eOk);
  }
  // Goes through the id's stub without opening the structure, so the member can be seen without
  // another attribute read.
  PnImpStructure& structureImp() { return *imp(*PnDbStructure::cast(structure.stub()->object)); }

  OxDbObjectId network;
  OxDbObjectId structure;
};

}  // namespace

TEST_F(StructureHydraulicsTest, TheOutflowPipesJunctionValueIsTakenAndKeptInTheMember) {
  const OxDbObjectId out = outflow(L"Out");
  inflow(L"In");
  put(out, Record::kJunctionEgl, 7.4);
  EXPECT_DOUBLE_EQ(readValue(Attr::kStructureEGLJunction), 7.4);
  EXPECT_DOUBLE_EQ(structureImp().getEglJunction(), 7.4);
}

TEST_F(StructureHydraulicsTest, TheHighestOutflowCapacityIsTheStructuresAndInflowsDoNotCount) {
  put(outflow(L"Out 1"), Record::kKnownCapacity, 3.1);
  put(outflow(L"Out 2", 12.0), Record::kKnownCapacity, 2.9);
  // The inflow holds the largest number on purpose: 9.0 would win over 3.1 and 2.9 if pipes coming
  // in were counted.
  put(inflow(L"In"), Record::kKnownCapacity, 9.0);
  EXPECT_DOUBLE_EQ(readValue(Attr::kStructureKnownCapacity), 3.1);
}

TEST_F(StructureHydraulicsTest, AnOutfallTakesItsSingleInflowsDownstreamValueAndAStructureWithoutPipesItsMember) {
  const OxDbObjectId lonely = addStructureTo(network, L"MH 9", 90.0, 50.0);
  {
    PnOpenedObject<PnDbStructure> s(lonely, OxDb::kForWrite);
    // No pipe is joined to this structure, so the read below can get its 12.0 from nowhere but the
    // member.
    imp(*s)->setJunctionValues(12.0, 12.0, 0.0);
  }
  {
    PnOpenedObject<PnDbStructure> s(lonely, OxDb::kForRead);
    PnAttribute value(Attr::kStructureHGLJunction);
    ASSERT_EQ(s->getAttribute(value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.realValue(), 12.0);
  }
  // The value goes into the downstream field, not the junction field, since the one pipe here ends
  // at the structure.
  put(inflow(L"In"), Record::kEglDown, 55.5);
  EXPECT_DOUBLE_EQ(readValue(Attr::kStructureEGLJunction), 55.5);
}

TEST_F(StructureHydraulicsTest, SettingAGradeLineWritesTheOutflowsJunctionFieldOnlyAndLeavesPipesThatHoldIt) {
  const OxDbObjectId out = outflow(L"Out");
  const OxDbObjectId in = inflow(L"In");
  // A start value other than 0 shows that the inflow's junction field is left alone, not merely
  // cleared.
  put(in, Record::kJunctionHgl, 1.0);
  ASSERT_EQ(writeValue(Attr::kStructureHGLJunction, 11.2), 1);
  EXPECT_DOUBLE_EQ(at(out, Record::kJunctionHgl), 11.2);
  EXPECT_DOUBLE_EQ(at(in, Record::kJunctionHgl), 1.0);
  EXPECT_DOUBLE_EQ(at(in, Record::kHglDown), 0.0);
  EXPECT_TRUE(networkFlag());
  // Writing the value the pipe holds touches no pipe and raises no network flag.
  setNetworkFlag(false);
  ASSERT_EQ(writeValue(Attr::kStructureHGLJunction, 11.2), 1);
  EXPECT_FALSE(networkFlag());
}

TEST_F(StructureHydraulicsTest, ALonePipeIsWrittenAtItsDownstreamFieldWhenItDoesNotLeave) {
  const OxDbObjectId in = inflow(L"In");
  ASSERT_EQ(writeValue(Attr::kStructureEGLJunction, 4.5), 1);
  EXPECT_DOUBLE_EQ(at(in, Record::kEglDown), 4.5);
  // The junction field stays 0: with no outflow joined, the value goes to the inflow's lower end
  // instead.
  EXPECT_DOUBLE_EQ(at(in, Record::kJunctionEgl), 0.0);
}

TEST_F(StructureHydraulicsTest, TheBypassTargetNameIsTheTargetsElseTheFirstOutflowRecordsText) {
  PnAttribute name(Attr::kStructureBypassTargetName);
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    // With neither a target nor an outflow there is no name to give, and the answer is 0.
    EXPECT_EQ(s->getAttribute(name, nullptr), 0);
  }
  const OxDbObjectId out = outflow(L"Out");
  {
    PnOpenedObject<PnDbPipe> pipe(out, OxDb::kForWrite);
    Record record;
    pipe->getHydraulicRecord(record);
    record.setText(L"Inlet 12");
    pipe->setHydraulicRecord(record);
  }
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    ASSERT_EQ(s->getAttribute(name, nullptr), 1);
    EXPECT_EQ(name.text(), L"Inlet 12");
  }
  // A target of its own wins.
  const OxDbObjectId target = addStructureTo(network, L"MH 2", 99.0, 20.0);
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute type(PnStructureAttr::kInletType);
    type.setIntValue(1);
    ASSERT_EQ(s->setAttribute(type, nullptr), 1);
    PnAttribute bypass(PnStructureAttr::kBypassTarget);
    // The pipe's record still says "Inlet 12" at this point, so reading "MH 2" below proves which
    // source comes first.
    bypass.setObjectIdValue(target);
    ASSERT_EQ(s->setAttribute(bypass, nullptr), 1);
  }
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  ASSERT_EQ(s->getAttribute(name, nullptr), 1);
  EXPECT_EQ(name.text(), L"MH 2");
}
