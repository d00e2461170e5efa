// The catchments that drain to a structure: their aggregated values, the read-only state they give, the stored values without them, and the drawing's structures.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "siblings/PnDbCatchment.h"
#include "structure/PnStructureAttributeIds.h"

namespace {

namespace Attr = PnStructureAttributeId;

// Fixture with one network and one structure, to which tests attach catchments. value, set and
// readOnly each open the structure and close it again before returning, so a read and a write can
// follow one another without the structure still being open.
class StructureCatchmentsTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    structure = addStructureTo(network, L"MH 1", 100.0);
  }
  OxDbObjectId addCatchment(double area, double coefficient, double time, const OxDbObjectId& drainsTo) {
    auto* catchment = new PnDbCatchment;
    EXPECT_EQ(catchment->setValues(area, coefficient, time, drainsTo), Oxad::eOk);
    OxDbObjectId id;
    // Each catchment is stored under its own numbered key, so that a later one does not meet the
    // key of an earlier one. The link to the structure is the id held in the catchment.
    EXPECT_EQ(oxdbAddToNamedObjects(&db, L"CATCHMENT " + std::to_wstring(++m_catchments), catchment, id), Oxad::eOk);
    return id;
  }
  double value(std::uint32_t id) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnAttribute read(id);
    EXPECT_EQ(s->getAttribute(read, nullptr), 1);
    return read.realValue();
  }
  int set(std::uint32_t id, double real) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute written(id);
    written.setRealValue(real);
    // Returns the result unchecked, because tests expect both outcomes: 1 when the value is
    // accepted and 0 when it is refused.
    return s->setAttribute(written, nullptr);
  }
  bool readOnly(std::uint32_t id) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    return s->getAttributeTypeInfo(id)->isReadOnly();
  }

  OxDbObjectId network;
  OxDbObjectId structure;

private:
  int m_catchments = 0;
};

}  // namespace

TEST_F(StructureCatchmentsTest, AreasAddUpTheLongestTimeWinsAndTheCoefficientIsAreaWeighted) {
  addCatchment(1.0, 0.9, 5.0, structure);
  addCatchment(3.0, 0.5, 12.0, structure);
  // One that drains to another structure, and one erased, are not counted.
  addCatchment(50.0, 0.1, 90.0, addStructureTo(network, L"MH 2", 99.0, 10.0));
  const OxDbObjectId erased = addCatchment(7.0, 1.0, 60.0, structure);
  erase(erased);
  // Areas add up to 1 + 3 = 4. The coefficient is (1 x 0.9 + 3 x 0.5) / 4 = 0.6, where a plain
  // average would give 0.7. The time is the larger of 5 and 12.
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentArea), 4.0);
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentRunoffCoefficient), 0.6);
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentTimeOfConcentration), 12.0);
  std::vector<OxDbObjectId> ids;
  EXPECT_TRUE(PnDbStructure::getCatchmentIds(structure, ids, &db));
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(StructureCatchmentsTest, AZeroAreaGivesACoefficientOfZero) {
  addCatchment(0.0, 0.8, 3.0, structure);
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentArea), 0.0);
  // Weighting by area would divide 0 by 0 here, so the result must be a plain 0 and not the
  // catchment's own 0.8.
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentRunoffCoefficient), 0.0);
}

TEST_F(StructureCatchmentsTest, DrainingCatchmentsMakeTheValuesReadOnlyAndRefuseWrites) {
  for (const std::uint32_t id : {Attr::kStructureCatchmentArea, Attr::kStructureCatchmentTimeOfConcentration,
                                 Attr::kStructureCatchmentRunoffCoefficient})
    EXPECT_FALSE(readOnly(id));
  // A single draining catchment is enough to lock all three values.
  addCatchment(2.0, 0.5, 10.0, structure);
  for (const std::uint32_t id : {Attr::kStructureCatchmentArea, Attr::kStructureCatchmentTimeOfConcentration,
                                 Attr::kStructureCatchmentRunoffCoefficient}) {
    EXPECT_TRUE(readOnly(id));
    EXPECT_EQ(set(id, 1.0), 0);
  }
  // The refused write of 1.0 left the aggregated area in place.
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentArea), 2.0);
}

TEST_F(StructureCatchmentsTest, WithoutCatchmentsTheStoredValuesAnswerAndTheSameValueRecordsNoChange) {
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentArea), 0.0);
  EXPECT_EQ(set(Attr::kStructureCatchmentArea, 2.5), 1);
  EXPECT_DOUBLE_EQ(value(Attr::kStructureCatchmentArea), 2.5);
  // Reads the live object through its stub without opening it, so that set can open the structure
  // for writing while the counter is being watched.
  const auto* entity = PnDbStructure::cast(structure.stub()->object);
  const std::uint32_t changes = entity->describedChangeCount();
  // Writing the value already stored still reports success but leaves the change count alone; the
  // different value after it adds exactly one.
  EXPECT_EQ(set(Attr::kStructureCatchmentArea, 2.5), 1);
  EXPECT_EQ(entity->describedChangeCount(), changes);
  EXPECT_EQ(set(Attr::kStructureCatchmentArea, 3.0), 1);
  EXPECT_EQ(entity->describedChangeCount(), changes + 1);
}

TEST_F(StructureCatchmentsTest, OnePassGivesEveryDrainedStructureTheValuesOfItsOwnSearch) {
  const OxDbObjectId second = addStructureTo(network, L"MH 2", 99.0, 10.0);
  addCatchment(1.0, 0.9, 5.0, structure);
  addCatchment(3.0, 0.5, 12.0, structure);
  addCatchment(2.0, 0.4, 8.0, second);
  std::map<OxDbObjectId, PnDbStructure::CatchmentValues> values;
  // The count returned is the number of structures drained to, 2, not the number of catchments, 3.
  EXPECT_EQ(PnDbStructure::getCatchmentValuesOfDrawing(&db, values), 2u);
  for (const OxDbObjectId& id : {structure, second}) {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
    double area = 0.0, time = 0.0, coefficient = 0.0;
    // The single pass must match what each structure finds by its own search: area 4, time 12 and
    // coefficient 0.6 for the first, and 2, 8 and 0.4 for the second.
    ASSERT_TRUE(imp(*s)->getCatchmentValues(area, time, coefficient));
    EXPECT_DOUBLE_EQ(values.at(id).area, area);
    EXPECT_DOUBLE_EQ(values.at(id).timeOfConcentration, time);
    EXPECT_DOUBLE_EQ(values.at(id).runoffCoefficient, coefficient);
  }
}

TEST_F(StructureCatchmentsTest, TheDrawingsStructuresAreListedAndVisited) {
  addStructureTo(network, L"MH 2", 99.0, 10.0);
  // The visitor keeps what it is handed, so the test can check both the drawing given to reset and
  // the names in the order visited.
  struct Visitor : PnStructureVisitor {
    OxDbDatabase* db = nullptr;
    std::vector<std::wstring> names;
    void reset(OxDbDatabase* drawing) override { db = drawing; }
    void visit(const EvRmCString& name, const OxDbObjectId&) override { names.emplace_back(name); }
  } visitor;
  EXPECT_TRUE(PnDbStructure::visitAllStructures(visitor, &db));
  EXPECT_EQ(visitor.db, &db);
  // The comparison includes the order: the structure from SetUp comes before the one added here.
  EXPECT_EQ(visitor.names, (std::vector<std::wstring>{L"MH 1", L"MH 2"}));
}
