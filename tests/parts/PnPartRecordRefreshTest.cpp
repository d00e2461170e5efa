// Rebuilding a part's definition record and its own record from a catalog query.
#include <gtest/gtest.h>

#include "PnPartsTestSupport.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnPartRecordRefresh.h"
#include "support/PnModuleEnvironment.h"

namespace {

// Exercises refreshPartRecordsFromCatalog with stubs in place of the parts list and the catalog.
// The fixture puts two stub functions into the shared slot table, then builds a definition with an
// inner diameter of 0.3 and a part that refers to it and holds a width field of its own. Each test
// sets what the stubs answer, calls the refresh with an object id, and reads both records back
// through read scopes to see which values were replaced and which were kept.
PnDataField withSource(PnDataField field, std::uint32_t source) {
  field.getHeader()->setDataSource(source);
  return field;
}

// What the parts list and the catalog answer in these tests.
struct Answers {
  int differs = 1;
  bool queried = true;
  static inline Answers* current = nullptr;
};

// The stubs are free functions and get no fixture, so they reach the running test's answers
// through the static pointer that SetUp sets.
int differs(const OxDbObjectId&, const OxDbObjectId&) { return Answers::current->differs; }

// A failed query returns before either record is touched. Both records carry a WallThickness
// marked as run-time, 0.9 in the row and 0.06 in the catalog record, so the value that reaches the
// part shows which record it came from.
bool query(const OxDbObjectId&, const OxDbObjectId&, PnDataRecord& firstRow, PnDataRecord& catalogRecord) {
  if (!Answers::current->queried) return false;
  firstRow.appendField(new PnDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 0.45)));
  firstRow.appendField(new PnDataField(withSource(pntest::makeReal(L"WallThickness", 0, 0.9), PnDataSource::eRuntimeAppend)));
  catalogRecord.appendField(new PnDataField(withSource(pntest::makeReal(L"WallThickness", 0, 0.06), PnDataSource::eRuntimeAppend)));
  catalogRecord.appendField(new PnDataField(pntest::makeReal(L"PipeInnerHeight", 0, 0.45)));
  return true;
}

class RefreshTest : public ::testing::Test {
protected:
  void SetUp() override {
    pntest::fillVocabularies();
    // The whole slot table is copied before the stubs go in, because TearDown writes this copy
    // back for the tests that follow.
    saved = pnPartModelSlots();
    Answers::current = &answers;
    pnPartModelSlots().partSizeRecordDiffersFromFilter = &differs;
    pnPartModelSlots().queryPartRecord = &query;

    ASSERT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Pipe", defId), Oxad::eOk);
    EvWriteScope<PnDbNetworkPartDef> definition(defId);
    definition->getPartRecordForWrite()->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 0.3));
    auto* part = new PnDbNetworkPart;
    ASSERT_EQ(db.addOxDbObject(partId, part), Oxad::eOk);
    ASSERT_EQ(part->setPartDefinition(defId), Oxad::eOk);
    ASSERT_EQ(part->setRuntimePartDataField(withSource(pntest::makeReal(L"PipeInnerWidth", 0, 0.3),
                                                       PnDataSource::eRuntimeAppend)),
              Oxad::eOk);
    part->close();
  }
  void TearDown() override { pnPartModelSlots() = saved; }

  double definitionDiameter() {
    EvReadScope<PnDbNetworkPartDef> definition(defId);
    const PnNetworkPartRecord* record = definition->getPartRecord();
    // The found position is used directly as an index, so the definition must still hold a field
    // of context 401.
    return record->getFieldAt(record->findField(401, 0))->getDataField()->getDoubleValue();
  }

  // The part's own record, read while the part is open.
  int ownFieldCount() {
    EvReadScope<PnDbNetworkPart> part(partId);
    return PnImpNetworkPart::cast(part->implementation())->getPartDataRecord()->getFieldCount();
  }
  int ownFieldPosition(int contextId) {
    EvReadScope<PnDbNetworkPart> part(partId);
    // Returns a position, not a value: 0 is a hit on the first field.
    return PnImpNetworkPart::cast(part->implementation())->getPartDataRecord()->findField(contextId, 0);
  }
  double ownRealAt(int position) {
    EvReadScope<PnDbNetworkPart> part(partId);
    const PnNetworkPartRecord* record = PnImpNetworkPart::cast(part->implementation())->getPartDataRecord();
    return record->getFieldAt(position)->getDataField()->getDoubleValue();
  }

  PnPartModelSlots saved;
  Answers answers;
  OxDbDatabase db;
  OxDbObjectId defId;
  OxDbObjectId partId;
};

TEST_F(RefreshTest, RebuildsTheDefinitionRecordAndOffersTheCatalogValuesToThePart) {
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 1);
  EvReadScope<PnDbNetworkPartDef> definition(defId);
  const PnNetworkPartRecord* record = definition->getPartRecord();
  ASSERT_EQ(record->getFieldCount(), 1);  // the run-time field of the row is not the definition's
  EXPECT_DOUBLE_EQ(record->getFieldAt(0)->getDataField()->getDoubleValue(), 0.45);
  ASSERT_EQ(ownFieldCount(), 1);  // emptied, then given the run-time field only
  EXPECT_EQ(ownFieldPosition(301), 0);
  EXPECT_DOUBLE_EQ(ownRealAt(0), 0.06);
}

TEST_F(RefreshTest, NothingChangesWhenTheSizeAgreesOrTheQueryFails) {
  // The query would still succeed here, so the 0 can only come from the size comparison.
  answers.differs = 0;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  answers.differs = 1;
  answers.queried = false;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  EXPECT_DOUBLE_EQ(definitionDiameter(), 0.3);
  // The width given to the part in SetUp is still its first field.
  EXPECT_EQ(ownFieldPosition(403), 0);
}

TEST_F(RefreshTest, NothingHappensWithoutThePartsListOrCatalogSideOrForAnotherObject) {
  pnPartModelSlots().queryPartRecord = nullptr;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  // The query stub goes back in first, so the next 0 is due to the definition's id being passed in
  // place of a part's.
  pnPartModelSlots().queryPartRecord = &query;
  EXPECT_EQ(refreshPartRecordsFromCatalog(defId, OxDbObjectId()), 0);
  EXPECT_DOUBLE_EQ(definitionDiameter(), 0.3);
}

}  // namespace
