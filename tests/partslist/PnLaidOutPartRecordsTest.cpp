// Records of laid-out parts: the headers parts of one size share, in-step edits kept apart, the size record for readers.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PnNetworkLayoutTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

using laytest::LayoutDrawing;

class LaidOutPartRecords : public LayoutDrawing {
protected:
  // Structures 0 … count−1 along a line, each joined to the next by a pipe (every pipe
  // sizes the structures at its ends again, and each new part fills its definition).
  void layOut(int count) {
    for (int i = 0; i < count; ++i) {
      OxDbObjectId structure;
      ASSERT_EQ(addStructure({40.0 * i, 0, 10 - 0.1 * i}, structure), Oxad::eOk);
      if (!structures.empty()) {
        OxDbObjectId pipe;
        ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(structures.back(), {40.0 * i - 39, 0, 8 - 0.1 * i}),
                          PnNetworkPartPlacement::atStructure(structure, {40.0 * i - 1, 0, 7.9 - 0.1 * i}), pipe),
                  Oxad::eOk);
        pipes.push_back(pipe);
      }
      structures.push_back(structure);
    }
    commit();
  }

  // The headers of the definition fields the parts keep, and how many fields they are.
  static void cachedHeaders(const std::vector<OxDbObjectId>& parts, std::set<const PnDataFieldHeader*>& headers,
                            std::size_t& fields) {
    for (const OxDbObjectId& id : parts) {
      EvReadScope<PnDbNetworkPart> part(id);
      ASSERT_TRUE(part.isOpen());
      const PnDataRecord& cache = PnImpNetworkPart::cast(part->implementation())->getPartDefRecordCache();
      fields = static_cast<std::size_t>(cache.getFieldCount());
      for (const PnDataField* field : cache.fields()) headers.insert(field->getHeader());
    }
  }

  std::vector<OxDbObjectId> structures;
  std::vector<OxDbObjectId> pipes;
};

}  // namespace

TEST_F(LaidOutPartRecords, PartsOfOneSizeShareTheHeadersOfTheirDefinitionsFields) {
  layOut(6);
  // Each structure keeps the fields of its definition; a header with its texts is several
  // times a field's size, and structures of one size hold the same headers, however many
  // they are and however often their definition was filled again meanwhile.
  std::set<const PnDataFieldHeader*> headers;
  std::size_t fields = 0;
  cachedHeaders(structures, headers, fields);
  ASSERT_GT(fields, 10u);
  EXPECT_LE(headers.size(), 2 * fields) << structures.size() << " structures of " << fields << " fields";
  // The headers are the definition's own, not copies.
  EvReadScope<PnDbNetworkPart> last(structures.back());
  EvReadScope<PnDbNetworkPartDef> definition(last->getPartDefId());
  ASSERT_TRUE(definition.isOpen());
  std::size_t shared = 0;
  const PnNetworkPartRecord* record = definition->getPartRecord();
  for (int i = 0; i < record->getFieldCount(); ++i)
    shared += headers.count(record->getFieldAt(i)->getDataField()->getHeader());
  EXPECT_GT(shared, fields / 2);
}

TEST_F(LaidOutPartRecords, ADefinitionFilledAgainKeepsTheHeadersOfFieldsThatSayTheSame) {
  // Every new part fills the definition of its size again: a field of the new record whose
  // header says what the current field's says takes that header, so most headers outlive
  // the fillings (a few carry marks of the size table's expansion that change between
  // them and get headers of their own).
  layOut(2);
  const auto definitionHeaders = [&](const OxDbObjectId& partId) {
    std::vector<PnDataFieldHeader*> headers;
    EvReadScope<PnDbNetworkPart> part(partId);
    EvReadScope<PnDbNetworkPartDef> definition(part->getPartDefId());
    const PnNetworkPartRecord* record = definition.isOpen() ? definition->getPartRecord() : nullptr;
    for (int i = 0; record != nullptr && i < record->getFieldCount(); ++i)
      headers.push_back(record->getFieldAt(i)->getDataField()->getHeader());
    return headers;
  };
  for (const OxDbObjectId& part : {pipes.front(), structures.front()}) {
    std::vector<PnDataFieldHeader*> before = definitionHeaders(part);
    ASSERT_GT(before.size(), 10u);
    for (PnDataFieldHeader* header : before) header->addRef();  // kept for the comparison
    layOut(2);
    const std::vector<PnDataFieldHeader*> after = definitionHeaders(part);
    ASSERT_EQ(after.size(), before.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < after.size(); ++i) kept += after[i] == before[i];
    EXPECT_GT(kept, after.size() / 2);
    for (PnDataFieldHeader* header : before) {
      header->release();
      if (header->getRefCount() == 0) delete header;
    }
  }
}

TEST_F(LaidOutPartRecords, AnInStepEditOfAnotherTypeLeavesTheDefinitionsHeaderAlone) {
  layOut(2);
  EvWriteScope<PnDbStructure> structure(structures.front());
  ASSERT_TRUE(structure.isOpen());
  auto* imp = PnImpNetworkPart::cast(structure->implementation());
  // A numeric field of the definition the part keeps, given a text of the same context.
  const PnDataField* cached = nullptr;
  for (const PnDataField* field : imp->getPartDefRecordCache().fields())
    if (field->getHeader()->getDataType() == PnDataType::eDouble) cached = field;
  ASSERT_NE(cached, nullptr);
  const int context = cached->getContextId();
  const PnDataFieldHeader* shared = cached->getHeader();
  PnDataField text;
  text.getHeader()->setContextId(context);
  text.getHeader()->setDataType(PnDataType::eString);
  text.setStringValue(L"in step");
  ASSERT_TRUE(imp->setPartDataField(&text));
  PnDataField* edited = nullptr;
  ASSERT_TRUE(imp->getPartDefRecordCache().findFieldByTypeAndIndex(context, 0, edited));
  EXPECT_EQ(edited->getHeader()->getDataType(), PnDataType::eString);
  EXPECT_NE(edited->getHeader(), shared);
  EXPECT_EQ(shared->getDataType(), PnDataType::eDouble) << "the definition's header keeps its type";
}

TEST_F(LaidOutPartRecords, TheSizeRecordForAReaderHoldsWhatThePartsOwnCopyHolds) {
  layOut(2);
  for (const OxDbObjectId& id : {structures.front(), pipes.front()}) {
    EvReadScope<PnDbNetworkPart> part(id);
    ASSERT_TRUE(part.isOpen());
    PnDataRecord record;
    ASSERT_TRUE(part->getPartSizeRecord(record));
    const PnDataRecord* kept = part->getPartSizeRecord();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(record.getFieldCount(), kept->getFieldCount());
    ASSERT_GT(record.getFieldCount(), 0);
    for (int i = 0; i < record.getFieldCount(); ++i) {
      EXPECT_TRUE(record.getFieldAt(i)->isSameField(kept->getFieldAt(i))) << i;
      EXPECT_EQ(record.getFieldAt(i)->getHeader()->getDataSource(), kept->getFieldAt(i)->getHeader()->getDataSource());
    }
  }
}
