// PnPartsListServices.cpp — what the parts lists give the catalog, the part model and pipes through their slots.
//
// The catalog looks a placed part's size row up with the fields of its size filter, the
// part model asks whether a part's size record still has the shape of its size filter's
// record and for a fresh catalog query of the two, the catalog's field definitions
// resolve the attribute keys a drawing's catalog definition stores, and pipes read and
// write the drawing's return period in the catalog definition's storm-sewer settings,
// which also hold the unit flag networks read.
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogSizeRowSource.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartSizeRow.h"
#include "ev/EvOpenScope.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnNetworkPartCatalogInfo.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartModelSlots.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "pipe/PnPipeSlots.h"

namespace {

// A size filter open for read, as the catalog reads its fields.
class SizeFilterFields : public PnCatalogSizeFilterFields {
public:
  explicit SizeFilterFields(const PnDbPartSizeFilter& filter) : m_filter(filter) {}
  int getCatalogFieldCount() const override { return m_filter.getCatalogFieldCount(); }
  void getCatalogField(int& status, int position, PnDataField& field) const override {
    m_filter.getCatalogField(status, position, field);
  }

private:
  const PnDbPartSizeFilter& m_filter;
};

bool withPartAndSizeFilter(
    const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId,
    const std::function<bool(const PnCatalogSizedPart& part, const PnCatalogSizeFilterFields& filter)>& use) {
  const EvReadScope<PnDbNetworkPartBase> part(partId);
  const EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  if (!part.isOpen() || !filter.isOpen()) return false;
  return use(PnNetworkPartCatalogInfo(*part.get()), SizeFilterFields(*filter.get()));
}

// The part model's check, answered as 0 or 1.
int partSizeRecordDiffersFromFilter(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId) {
  return PnNetworkUtils::partDiffersFromSizeFilter(partId, sizeFilterId) ? 1 : 0;
}

bool queryPartRecord(const OxDbObjectId& partId, const OxDbObjectId& sizeFilterId, PnDataRecord& firstSizeRow,
                     PnDataRecord& catalogRecord) {
  PnDataExpandedTable sizes;
  if (!findPartSizeRow(partId, sizeFilterId, sizes, &catalogRecord)) return false;
  const PnDataRecord* row = sizes.getRowAt(0);
  return row != nullptr && row->copyTo(&firstSizeRow);
}

// The context name the drawing's catalog definition stores for an attribute key.
bool contextNameOf(OxDbDatabase* database, std::uint32_t key, EvRmCString& contextName) {
  const EvReadScope<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(database, false));
  return definition.isOpen() && definition->findStringPair(key, contextName);
}

Oxad::ErrorStatus settingsOf(const OxDbObject* object, PnStormSewerSettings& settings) {
  const PnDbNetworkCatalogDef* definition = PnDbNetworkCatalogDef::cast(object);
  return definition ? definition->getFileInterpreterSettings(settings) : Oxad::eWrongObjectType;
}

Oxad::ErrorStatus replaceSettingsOf(OxDbObject* object, const PnStormSewerSettings& settings) {
  PnDbNetworkCatalogDef* definition = PnDbNetworkCatalogDef::cast(object);
  return definition ? definition->setFileInterpreterSettings(settings) : Oxad::eWrongObjectType;
}

// The settings flag of the drawing's catalog definition (made when missing); 0 when there
// is none to be had.
std::uint8_t catalogUnitFlagOf(OxDbDatabase* db) {
  const EvReadScope<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(db, true));
  return definition.isOpen() ? definition->getSettingsFlag() : 0;
}

const bool g_slotsFilled = [] {
  pnCatalogServiceSlots().withPartAndSizeFilter = &withPartAndSizeFilter;
  pnPartModelSlots().partSizeRecordDiffersFromFilter = &partSizeRecordDiffersFromFilter;
  pnPartModelSlots().queryPartRecord = &queryPartRecord;
  PnNetworkCatDef::setContextNameLookup(&contextNameOf);
  PnPipeSlots& pipeSlots = pnPipeSlots();
  pipeSlots.getCatalogDefId = &PnDbNetworkCatalogDef::getCatalogDefId;
  pipeSlots.getFileInterpreterSettings = &settingsOf;
  pipeSlots.setFileInterpreterSettings = &replaceSettingsOf;
  pnNetworkSlots().catalogUnitFlag = &catalogUnitFlagOf;
  return true;
}();

}  // namespace
