// A structure's inlet and hydraulic attributes: which are present by inlet type, location and tailwater condition, their switching with the stash and the settings defaults, part-driven values, junction locations and the bench type.
#include <gtest/gtest.h>

#include <algorithm>

#include "PnStructureTestSupport.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "siblings/PnFiPipeHydraulics.h"
#include "structure/PnInletAttributes.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureStatus.h"

namespace {

namespace A = PnStructureAttr;
using Status = Oxad::ErrorStatus;
using IdList = PnInletAttributes::IdList;

// Checks which inlet attributes a structure has and where their values come from. The inlet type,
// the location and the tailwater condition decide which others are present; values that drop out
// wait in a stash and return when their attribute does. The helpers read, write and list through
// the implementation object, opening the structure for each call. Tests write the inlet type first
// unless the part supplies it, because later writes depend on it. Junctions add two more sources:
// fields of their part, which make values read-only, and the hydraulic records of their outflow
// pipes, which hold the location.
class InletAttributesTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    structure = addStructureTo(network, L"MH 1", 100.0);
  }

  // Goes straight from the id to the object in memory without opening it, so it works while the
  // structure is open elsewhere. The object must be loaded, as the pointer is not checked.
  PnImpStructure& impOf(const OxDbObjectId& id) { return *PnImpStructure::cast(PnDbStructure::cast(id.stub()->object)->implementation()); }
  PnInletAttributes& inlets(const OxDbObjectId& id) { return *impOf(id).inletAttributes(); }

  // Reads and writes as the structure's bin asks them (the part's statuses).
  Status read(PnAttribute& value, const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
    return PnImpStructure::cast(s->implementation())->getInletAttribute(value);
  }
  double readReal(std::uint32_t attribute, const OxDbObjectId& id) {
    PnAttribute value(attribute);
    // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. After
    // a failed read the returned number means nothing.
    EXPECT_EQ(read(value, id), Oxad::eOk) << std::hex << attribute;
    return value.realValue();
  }
  Status write(const PnAttribute& value, const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    return PnImpStructure::cast(s->implementation())->setInletAttribute(value);
  }
  Status writeInt(std::uint32_t attribute, std::int32_t word, const OxDbObjectId& id) {
    PnAttribute value(attribute);
    value.setIntValue(word);
    return write(value, id);
  }
  Status writeReal(std::uint32_t attribute, double real, const OxDbObjectId& id) {
    PnAttribute value(attribute);
    value.setRealValue(real);
    return write(value, id);
  }
  // The mask selects groups by bits. With inlet type 2, for example, 1 gives the type and the curb
  // sizes, 4 gives the bypass target and the location, and 7 gives all three groups.
  IdList listed(std::uint32_t mask, const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
    IdList ids;
    PnImpStructure::cast(s->implementation())->appendInletAttributeIds(ids, mask);
    return ids;
  }
  // Asks the bin directly and not the getter, which tells a stored value from one that the getter
  // supplies itself. A structure without a bin stores nothing and gives false.
  bool inBin(std::uint32_t attribute, const OxDbObjectId& id) {
    PnAttribute value(attribute);
    const PnAttributeBin* bin = PnAttributeBin::of(&impOf(id));
    return bin != nullptr && bin->getAttribute(value);
  }

  // A junction of the network with the fields given (its part type and the fields).
  OxDbObjectId addJunction(const std::wstring& name, std::initializer_list<PnDataField> fields) {
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", L"Struct_Junction", fields);
    // The junction stands at plan position (20, 0), and pipes meant to join it need an end there.
    const OxDbObjectId id = addStructure({20, 0, 0}, 0.0, 90.0, 88.0, definition);
    join(network, id, name, false);
    return id;
  }
  static PnDataField named(const wchar_t* name, double value, const wchar_t* units = L"") {
    PnDataField field = pntest::makeReal(name, 0, value, units);
    field.getHeader()->setCode(name);
    return field;
  }
  // Reads the location from the pipe's own record, past the junction's getter, to show where a
  // write really went.
  static std::int32_t recordLocation(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnFiPipeHydraulics record;
    pipe->getHydraulicRecord(record);
    return record.getInt32(PnFiPipeHydraulics::kInletLocation);
  }

  OxDbObjectId network;
  OxDbObjectId structure;
};

}  // namespace

TEST_F(InletAttributesTest, ACurbInletOnANewStructureTakesTheSettingsDefaultsAndReadsNullTargetAndLocationZero) {
  EXPECT_EQ(inlets(structure).getInletType(), 0);
  // With type 0 there is nothing to list but the type itself.
  EXPECT_EQ(listed(7, structure), (IdList{A::kInletType}));
  ASSERT_EQ(writeInt(A::kInletType, 2, structure), Oxad::eOk);
  // A metric drawing's defaults (the framework's unit query answers false).
  EXPECT_DOUBLE_EQ(readReal(A::kCurbHeight, structure), 0.1);
  EXPECT_DOUBLE_EQ(readReal(A::kCurbLength, structure), 1.2);
  EXPECT_DOUBLE_EQ(readReal(A::kRoadSx, structure), 0.02);
  EXPECT_DOUBLE_EQ(readReal(A::kGutterNValue, structure), 0.013);
  // Type 2 has a gutter but no grate, and the bin holds no value for what the type lacks.
  EXPECT_TRUE(inBin(A::kGutterWidth, structure));
  EXPECT_FALSE(inBin(A::kGrateWidth, structure));
  // The bypass target and location are present without a value of their own.
  EXPECT_FALSE(inBin(A::kBypassTarget, structure));
  PnAttribute target(A::kBypassTarget);
  // The value is preset with a real id, so the null read below proves that the getter wrote it and
  // did not just leave it alone.
  target.setObjectIdValue(structure);
  ASSERT_EQ(read(target, structure), Oxad::eOk);
  EXPECT_TRUE(target.objectIdValue().isNull());
  PnAttribute location(A::kInletLocation);
  // Preset to 7 for the same reason: the 0 has to come from the getter.
  location.setIntValue(7);
  ASSERT_EQ(read(location, structure), Oxad::eOk);
  EXPECT_EQ(location.intValue(), 0);
  // Type 2 at location 0: the curb sizes, then the bypass target and location.
  EXPECT_EQ(listed(1, structure), (IdList{A::kInletType, A::kCurbHeight, A::kCurbLength}));
  EXPECT_EQ(listed(4, structure), (IdList{A::kBypassTarget, A::kInletLocation}));
}

TEST_F(InletAttributesTest, LeavingAttributesAreStashedAndComeBackExactlyWithTheStashEmptied) {
  ASSERT_EQ(writeInt(A::kInletType, 3, structure), Oxad::eOk);
  // The values 0.137 and 2.25 differ from the defaults 0.1 and 1.2, so their return can be told
  // from fresh defaults.
  ASSERT_EQ(writeReal(A::kCurbHeight, 0.137, structure), Oxad::eOk);
  ASSERT_EQ(writeReal(A::kCurbLength, 2.25, structure), Oxad::eOk);
  ASSERT_EQ(writeInt(A::kInletType, 1, structure), Oxad::eOk);
  EXPECT_FALSE(inBin(A::kCurbHeight, structure));
  EXPECT_FALSE(inBin(A::kCurbLength, structure));
  EXPECT_TRUE(inBin(A::kGrateWidth, structure));
  // Going from type 3 to type 1 takes away the curb height and length, and the grate stays. The
  // stash therefore holds two values.
  EXPECT_EQ(inlets(structure).stash().size(), 2u);
  PnAttribute gone(A::kCurbHeight);
  EXPECT_EQ(read(gone, structure), PnStructureStatus::eAttributeNotPresent);
  // The write to an absent attribute is refused and does not reach the stash either: the height
  // that comes back is 0.137 and not 0.5.
  EXPECT_EQ(writeReal(A::kCurbHeight, 0.5, structure), PnStructureStatus::eAttributeNotPresent);
  ASSERT_EQ(writeInt(A::kInletType, 3, structure), Oxad::eOk);
  // Compared for exact equality, as the value is put back unchanged and passes through no
  // conversion.
  EXPECT_EQ(readReal(A::kCurbHeight, structure), 0.137);
  EXPECT_EQ(readReal(A::kCurbLength, structure), 2.25);
  EXPECT_TRUE(inlets(structure).stash().empty());
}

TEST_F(InletAttributesTest, ALocationOffGradeDropsTheBypassTargetAndLongitudinalSlope) {
  ASSERT_EQ(writeInt(A::kInletType, 2, structure), Oxad::eOk);
  // Location 0 is on grade; 1 takes the inlet off it, and a bypass target and a longitudinal slope
  // then have no place.
  ASSERT_EQ(writeInt(A::kInletLocation, 1, structure), Oxad::eOk);
  const IdList ids = listed(7, structure);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), A::kBypassTarget), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), A::kLongitudinalSlope), 0);
  PnAttribute slope(A::kLongitudinalSlope);
  EXPECT_EQ(read(slope, structure), PnStructureStatus::eAttributeNotPresent);
  PnAttribute target(A::kBypassTarget);
  EXPECT_EQ(read(target, structure), PnStructureStatus::eAttributeNotPresent);
  // Back on grade the slope returns from the stash.
  ASSERT_EQ(writeInt(A::kInletLocation, 0, structure), Oxad::eOk);
  EXPECT_DOUBLE_EQ(readReal(A::kLongitudinalSlope, structure), 0.02);
}

TEST_F(InletAttributesTest, AnOutfallHasNoLocationAndItsTailwaterConditionDecidesTheElevation) {
  ASSERT_EQ(writeInt(A::kInletType, 4, structure), Oxad::eOk);
  PnAttribute location(A::kInletLocation);
  // The status differs from that of a dropped attribute: an outfall has no location at all, so
  // reading does not apply and writing is refused.
  EXPECT_EQ(read(location, structure), PnStructureStatus::eAttributeDoesNotApply);
  EXPECT_EQ(writeInt(A::kInletLocation, 1, structure), PnStructureStatus::eAttributeRefused);
  EXPECT_EQ(listed(7, structure), (IdList{A::kInletType, A::kTailwaterCondition, A::kTailwaterElevation}));
  // Condition 2 needs no elevation, so the elevation leaves the list although the inlet type is
  // unchanged.
  ASSERT_EQ(writeInt(A::kTailwaterCondition, 2, structure), Oxad::eOk);
  EXPECT_EQ(listed(7, structure), (IdList{A::kInletType, A::kTailwaterCondition}));
  // A grate inlet has no tailwater condition to read.
  ASSERT_EQ(writeInt(A::kInletType, 1, structure), Oxad::eOk);
  PnAttribute condition(A::kTailwaterCondition);
  EXPECT_EQ(read(condition, structure), PnStructureStatus::eAttributeDoesNotApply);
}

TEST_F(InletAttributesTest, TheBypassTargetMustBeAnotherStructureOfTheSameNetwork) {
  // A new structure has type 0 and no bypass target; type 1 makes it present, so the refusals
  // below concern the target's value.
  ASSERT_EQ(writeInt(A::kInletType, 1, structure), Oxad::eOk);
  const OxDbObjectId other = addStructureTo(network, L"MH 2", 99.0, 10.0);
  const OxDbObjectId pipe = addPipeTo(network, L"P 1");
  const OxDbObjectId elsewhere = addStructureTo(addNetwork(L"Sanitary"), L"MH 9", 99.0, 20.0);
  // Three ways to be wrong: the structure itself, an object of the same network that is no
  // structure, and a structure of another network.
  for (const OxDbObjectId& refused : {structure, pipe, elsewhere}) {
    PnAttribute target(A::kBypassTarget);
    target.setObjectIdValue(refused);
    // A bad target gives the same status as an absent attribute, so the status alone does not tell
    // a caller which of the two it met.
    EXPECT_EQ(write(target, structure), PnStructureStatus::eAttributeNotPresent);
  }
  PnAttribute target(A::kBypassTarget);
  target.setObjectIdValue(other);
  EXPECT_EQ(write(target, structure), Oxad::eOk);
  PnAttribute read_(A::kBypassTarget);
  ASSERT_EQ(read(read_, structure), Oxad::eOk);
  EXPECT_EQ(read_.objectIdValue(), other);
}

TEST_F(InletAttributesTest, AGeometryEngineJunctionWithCurbFieldsDrivesItsTypeAndCurbSizes) {
  const OxDbObjectId junction = addJunction(
      L"Curb inlet", {pntest::textField(L"Geometry_Engine", L"yes"), named(L"SurfaceStructure_InletOpenHeight", 150.0, L"mm"),
                      named(L"SurfaceStructure_InletOpenWidth", 900.0, L"mm")});
  // Nobody wrote the type; the curb fields of the part give 2.
  EXPECT_EQ(inlets(junction).getInletType(), 2);
  EXPECT_EQ(writeInt(A::kInletType, 1, junction), PnStructureStatus::eAttributeRefused);
  EXPECT_EQ(writeReal(A::kCurbHeight, 0.5, junction), PnStructureStatus::eAttributeRefused);
  // The part's lengths carry their units and are converted to metres: 150 mm reads as 0.15 and 900
  // mm as 0.9. The tolerance allows for rounding in the conversion.
  EXPECT_NEAR(readReal(A::kCurbHeight, junction), 0.15, 1e-12);
  EXPECT_NEAR(readReal(A::kCurbLength, junction), 0.9, 1e-12);
  // The part also makes the inlet type and curb sizes read-only.
  PnOpenedObject<PnDbStructure> s(junction, OxDb::kForRead);
  EXPECT_TRUE(s->getAttributeTypeInfo(A::kInletType)->isReadOnly());
  EXPECT_TRUE(s->getAttributeTypeInfo(A::kCurbHeight)->isReadOnly());
  // The road slope does not come from the part, so it stays editable on the same structure.
  EXPECT_FALSE(s->getAttributeTypeInfo(A::kRoadSx)->isReadOnly());
}

TEST_F(InletAttributesTest, AJunctionKeepsItsLocationInEveryOutflowPipeAndReadsTheFirst) {
  const OxDbObjectId junction = addJunction(L"Junction", {});
  ASSERT_EQ(writeInt(A::kInletType, 1, junction), Oxad::eOk);
  // Two pipes leaving the junction (their starts at it, falling away) and one coming in.
  const OxDbObjectId first = addPipeTo(network, L"Out 1", {20, 0, 89}, {40, 0, 88});
  const OxDbObjectId second = addPipeTo(network, L"Out 2", {20, 0, 89}, {20, 20, 87});
  const OxDbObjectId inflow = addPipeTo(network, L"In", {0, 0, 91}, {20, 0, 89.5});
  // The number names the pipe's end at the junction: 1 is the start and 2 the end. The two
  // outflows join by their starts, the inflow by its end.
  joinPipe(first, 1, junction);
  joinPipe(second, 1, junction);
  joinPipe(inflow, 2, junction);
  ASSERT_EQ(writeInt(A::kInletLocation, 1, junction), Oxad::eOk);
  EXPECT_EQ(recordLocation(first), 1);
  EXPECT_EQ(recordLocation(second), 1);
  // The inflow's record is left alone, as the location belongs to the outflows.
  EXPECT_EQ(recordLocation(inflow), 0);
  // The junction keeps no copy in its bin, so the bin and the pipes cannot disagree.
  EXPECT_FALSE(inBin(A::kInletLocation, junction));
  {
    PnOpenedObject<PnDbPipe> pipe(first, OxDb::kForWrite);
    PnFiPipeHydraulics record;
    pipe->getHydraulicRecord(record);
    // Only the first outflow is changed, which leaves the second at 1. Reading 0 afterwards shows
    // that the first one answers. The changed record must be handed back to the pipe to take
    // effect.
    record.setInt32(PnFiPipeHydraulics::kInletLocation, 0);
    pipe->setHydraulicRecord(record);
  }
  PnAttribute location(A::kInletLocation);
  ASSERT_EQ(read(location, junction), Oxad::eOk);
  EXPECT_EQ(location.intValue(), 0);
}

TEST_F(InletAttributesTest, AJunctionPartsBenchNameGivesTheBenchTypeAndRefusesTheSetter) {
  const OxDbObjectId junction = addJunction(L"Benched", {pntest::textField(L"StructBenchType", L"BenchType_Half")});
  PnImpStructure& imp = impOf(junction);
  EXPECT_TRUE(imp.hasPartBenchType());
  // The name BenchType_Half in the part's field gives bench type 2.
  EXPECT_EQ(imp.getBenchType(), 2);
  {
    PnOpenedObject<PnDbStructure> s(junction, OxDb::kForWrite);
    // The structure is open for write here, so the refusal comes from the part's field and not
    // from how it was opened.
    EXPECT_EQ(imp.setBenchType(3), PnStructureStatus::eAttributeRefused);
    EXPECT_TRUE(s->getAttributeTypeInfo(PnStructureAttributeId::kStructureBenchType)->isReadOnly());
  }
  // A name in another case is no bench name; a structure without the field stores its own.
  const OxDbObjectId other = addJunction(L"Odd bench", {pntest::textField(L"StructBenchType", L"benchtype_half")});
  // An unknown name gives 0 and no error, and the comparison respects case.
  EXPECT_EQ(impOf(other).getBenchType(), 0);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
  EXPECT_EQ(impOf(structure).setBenchType(4), Oxad::eOk);
  EXPECT_EQ(impOf(structure).getBenchType(), 4);
}
