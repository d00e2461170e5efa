// Rebuilding a part's definition record and its own record from a catalog query.
#include <gtest/gtest.h>

#include "PnPartsTestSupport.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataHolder.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnPartRecordRefresh.h"
#include "support/PnModuleEnvironment.h"

namespace {

// A part that keeps its definition id and its own record, as the network part will.
class HoldingPart : public PnDbNetworkPart, public PnPartDataHolder {
public:
  OxDbObjectId getPartDefId() const override { return partDefId; }
  PnNetworkPartRecord* getPartDataRecord() override { return &record; }
  Oxad::ErrorStatus setRuntimePartDataField(const PnDataField& field) override {
    if (field.getHeader()->getDataSource() != PnDataSource::eRuntimeAppend) return Oxad::eInvalidInput;
    record.removeField(field.getContextId(), field.getIndex());
    return record.addDataField(field);
  }
  OxDbObjectId partDefId;
  PnNetworkPartRecord record;
};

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

int differs(const OxDbObjectId&, const OxDbObjectId&) { return Answers::current->differs; }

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
    saved = pnPartModelSlots();
    Answers::current = &answers;
    pnPartModelSlots().partSizeRecordDiffersFromFilter = &differs;
    pnPartModelSlots().queryPartRecord = &query;

    ASSERT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Pipe", defId), Oxad::eOk);
    EvWriteScope<PnDbNetworkPartDef> definition(defId);
    definition->getPartRecordForWrite()->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 0.3));
    part = new HoldingPart;
    part->partDefId = defId;
    part->record.addDataField(withSource(pntest::makeReal(L"PipeInnerWidth", 0, 0.3), PnDataSource::eRuntimeAppend));
    ASSERT_EQ(db.addOxDbObject(partId, part), Oxad::eOk);
    part->close();
  }
  void TearDown() override { pnPartModelSlots() = saved; }

  double definitionDiameter() {
    EvReadScope<PnDbNetworkPartDef> definition(defId);
    const PnNetworkPartRecord* record = definition->getPartRecord();
    return record->getFieldAt(record->findField(401, 0))->getDataField()->getDoubleValue();
  }

  PnPartModelSlots saved;
  Answers answers;
  OxDbDatabase db;
  OxDbObjectId defId;
  OxDbObjectId partId;
  HoldingPart* part = nullptr;
};

TEST_F(RefreshTest, RebuildsTheDefinitionRecordAndOffersTheCatalogValuesToThePart) {
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 1);
  EvReadScope<PnDbNetworkPartDef> definition(defId);
  const PnNetworkPartRecord* record = definition->getPartRecord();
  ASSERT_EQ(record->getFieldCount(), 1);  // the run-time field of the row is not the definition's
  EXPECT_DOUBLE_EQ(record->getFieldAt(0)->getDataField()->getDoubleValue(), 0.45);
  ASSERT_EQ(part->record.getFieldCount(), 1);  // emptied, then given the run-time field only
  EXPECT_EQ(part->record.findField(301, 0), 0);
  EXPECT_DOUBLE_EQ(part->record.getFieldAt(0)->getDataField()->getDoubleValue(), 0.06);
}

TEST_F(RefreshTest, NothingChangesWhenTheSizeAgreesOrTheQueryFails) {
  answers.differs = 0;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  answers.differs = 1;
  answers.queried = false;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  EXPECT_DOUBLE_EQ(definitionDiameter(), 0.3);
  EXPECT_EQ(part->record.findField(403, 0), 0);
}

TEST_F(RefreshTest, NothingHappensWithoutThePartsListOrCatalogSideOrForAnotherObject) {
  pnPartModelSlots().queryPartRecord = nullptr;
  EXPECT_EQ(refreshPartRecordsFromCatalog(partId, OxDbObjectId()), 0);
  pnPartModelSlots().queryPartRecord = &query;
  EXPECT_EQ(refreshPartRecordsFromCatalog(defId, OxDbObjectId()), 0);
  EXPECT_DOUBLE_EQ(definitionDiameter(), 0.3);
}

}  // namespace
