// PnPartRecordRefresh.cpp — rebuilding a part's records from a fresh catalog query.
#include "parts/PnPartRecordRefresh.h"

#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataHolder.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartModelSlots.h"

namespace {

// Replaces a part's definition record and the fields of its own data record with those of one
// catalog query. Both slot functions run and the new definition record is built before anything is
// opened for write, so a refusal there costs nothing. The definition is replaced first and the
// part's own fields last.
bool isRuntimeAppend(const PnDataField& field) {
  const PnDataFieldHeader* header = field.getHeader();
  return header != nullptr && header->getDataSource() == PnDataSource::eRuntimeAppend;
}

}  // namespace

int refreshPartRecordsFromCatalog(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId) {
  const PnPartModelSlots& slots = pnPartModelSlots();
  if (slots.partSizeRecordDiffersFromFilter == nullptr || slots.queryPartRecord == nullptr) return 0;
  if (slots.partSizeRecordDiffersFromFilter(partId, sizeFilterId) == 0) return 0;

  PnDataRecord firstRow;
  PnDataRecord catalogRecord;
  if (!slots.queryPartRecord(partId, sizeFilterId, firstRow, catalogRecord)) return 0;
  auto definitionRecord = std::make_unique<PnNetworkPartRecord>();
  // A field without a header does not count as a runtime append, so it is copied too.
  for (const PnDataField* field : firstRow.fields())
    if (field != nullptr && !isRuntimeAppend(*field)) definitionRecord->addDataField(*field);

  EvWriteScope<PnDbNetworkPart> part(partId);
  // A null part gives a null cast, so the test below covers it as well as a part of another kind.
  auto* holder = dynamic_cast<PnPartDataHolder*>(part.get());
  if (holder == nullptr) return 0;
  EvWriteScope<PnDbNetworkPartDef> definition(holder->getPartDefId());
  if (definition.get() == nullptr) return 0;
  // Until this succeeds the unique_ptr still owns the record and frees it on return, and the
  // part's own fields are untouched.
  if (definition.get()->setPartRecord(definitionRecord.get()) != Oxad::eOk) return 0;
  definitionRecord.release();  // the definition owns it now

  if (PnNetworkPartRecord* own = holder->getPartDataRecord()) own->removeAllFields();
  for (const PnDataField* field : catalogRecord.fields())
    if (field != nullptr) holder->setRuntimePartDataField(*field);
  return 1;
}
