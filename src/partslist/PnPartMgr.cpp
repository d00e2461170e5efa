// PnPartMgr.cpp — the part manager's catalog, family loading, search records and size searches.
#include "partslist/PnPartMgr.h"

#include <algorithm>
#include <limits>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "win/WinFile.h"
#include "win/WinNoCase.h"

// Holds one catalog and, for pipes and structures separately, a chosen family, its raw table and
// the sizes found in it. Choosing a family loads its table through the catalog; a search then
// matches a query against that table and leaves the result in the side's size table, from which
// the row getters read. Structure criteria gather in the shared m_query, while a pipe search gets
// its query from the caller, so criteria set earlier affect structure searches only. Loading a
// family drops earlier results, hence family first, criteria next, search last. The null structure
// has no table and is served by a record built here.
const EvRmCString PnPartMgr::kNullStructureFamilyId = PnDbNetworkPart::kNullStructurePartId;

namespace {

// The caller owns the copy. The records below keep such copies, so they do not depend on how long
// the source field lives.
PnDataField* deepCopy(const PnDataField* field) {
  auto* copy = new PnDataField;
  field->copyTo(copy);
  return copy;
}

// A field without a header counts as not appended at run time.
bool isRuntimeAppend(const PnDataField* field) {
  return field->getHeader() != nullptr && field->getHeader()->getDataSource() == PnDataSource::eRuntimeAppend;
}

// The double values a column of the table holds: every row's field of a basic column,
// every element of a list or range column, a constant or calculated field itself.
void columnDoubles(const PnDataRawTable& table, int contextId, std::vector<double>& values) {
  // Earlier content is dropped first, so a column that is not found gives an empty list.
  values.clear();
  auto take = [&](const PnDataField* field) {
    // Fields of another data type are skipped rather than converted, so a text column adds no
    // numbers.
    if (field != nullptr && field->getHeader() != nullptr && field->getHeader()->getDataType() == PnDataType::eDouble)
      values.push_back(field->getDoubleValue());
  };
  PnDataField* column = nullptr;
  switch (table.findColumnField(contextId, column)) {
    case PnDataRawTable::eBasicColumn:
      for (int row = 0; row < table.getRowCount(); ++row) {
        // A row that lacks the field adds nothing, so there can be fewer values than rows.
        PnDataField* field = nullptr;
        if (const PnDataRecord* record = table.getRowAt(row); record && record->findFieldByType(contextId, field))
          take(field);
      }
      break;
    case PnDataRawTable::eConstListColumn:
    case PnDataRawTable::eRangeColumn: {
      PnDataList* list = nullptr;
      // Both lookups fill the same pointer, and the second runs only when the first finds nothing.
      if (table.findConstListColumn(contextId, list) || table.findRangeColumn(contextId, list))
        for (const PnDataField* element : list->elements()) take(element);
      break;
    }
    case PnDataRawTable::eCalcColumn:
    case PnDataRawTable::eConstantColumn:
      // The column field itself carries the value, so these kinds give at most one number.
      take(column);
      break;
    default:
      break;
  }
}

}  // namespace

// --- Construction and catalog. ---------------------------------------------------------------

PnPartMgr::PnPartMgr(PnPartCatalog* catalog) : m_catalog(catalog) { resetStructureQuery(); }

// Delegates with a null catalog first, which prepares the query; when the id leads to no catalog
// the manager simply stays without one.
PnPartMgr::PnPartMgr(const PnPartCatalogId& id) : PnPartMgr(static_cast<PnPartCatalog*>(nullptr)) { setCatalog(id); }

PnPartMgr::PnPartMgr() : PnPartMgr(static_cast<PnPartCatalog*>(nullptr)) {
  PnPartCatalogId id;
  setCatalog(getCurrentPartCatalogId(id));
}

PnPartMgr::~PnPartMgr() = default;

// Null is ignored, not stored: a lookup that yields nothing keeps the catalog in use.
void PnPartMgr::setCatalog(PnPartCatalog* catalog) {
  if (catalog != nullptr) m_catalog = catalog;
}

// The lookup uses an upper-case copy, the same form getCatalogId returns, so the spelling the
// caller uses does not matter.
void PnPartMgr::setCatalog(const PnPartCatalogId& id) {
  PnPartCatalogId upper = id;
  upper.makeUpper();
  setCatalog(::getPartCatalog(getPartCatalogMap(), upper));
}

// Cleared first, so without a catalog the caller gets an empty id and not its old text.
EvRmCString& PnPartMgr::queryPipeCatalogFile(EvRmCString& id) const {
  id.clear();
  if (m_catalog != nullptr) m_catalog->queryDomainCatalog(id, PnDomain::ePipe);
  return id;
}

EvRmCString& PnPartMgr::queryStructureCatalogFile(EvRmCString& id) const {
  id.clear();
  if (m_catalog != nullptr) m_catalog->queryDomainCatalog(id, PnDomain::eStructure);
  return id;
}

EvRmCString PnPartMgr::getPipeCatalogId() const {
  EvRmCString id;
  return queryPipeCatalogFile(id);
}

EvRmCString PnPartMgr::getStructureCatalogId() const {
  EvRmCString id;
  return queryStructureCatalogFile(id);
}

PnPartCatalog*& PnPartMgr::getCatalogRef(PnPartCatalog*& catalog) const {
  catalog = m_catalog;
  return catalog;
}

// The structure id goes first and the pipe id second; the two setters below pass them in the same
// order.
PnPartCatalogId PnPartMgr::getCatalogId() const {
  if (m_catalog == nullptr) return PnPartCatalogId();
  PnPartCatalogId id(getStructureCatalogId(), getPipeCatalogId());
  id.makeUpper();
  return id;
}

PnPartCatalogId& PnPartMgr::getPartCatalogId(PnPartCatalogId& id) const { return id = getCatalogId(); }

// A catalog is identified by the pair of ids, so changing one side looks up a catalog with the
// other side's present id.
void PnPartMgr::setPipeCatalog(const EvRmCString& pipeCatalogId) {
  setCatalog(PnPartCatalogId(getStructureCatalogId(), pipeCatalogId));
}

void PnPartMgr::setStructureCatalog(const EvRmCString& structureCatalogId) {
  setCatalog(PnPartCatalogId(structureCatalogId, getPipeCatalogId()));
}

// Zero is accepted. A negative length is refused and the stored one stays.
void PnPartMgr::setCallerLength(int& status, double length) {
  status = 0;
  if (length < 0.0) {
    status = eValueOutOfRange;
    return;
  }
  m_callerLength = length;
}

// --- Families. -----------------------------------------------------------------------------------

bool PnPartMgr::catalogUsable() {
  // Both domain files must exist even when only one side is about to be loaded, so a missing
  // structure file also stops pipe families.
  if (m_catalog == nullptr) return false;
  const EvRmCString content = m_catalog->getSharedContentPath();
  return !content.empty() && winIsDirectory(content) &&
         winFileExists(m_catalog->getCatalogFileForDomain(PnDomain::ePipe)) &&
         winFileExists(m_catalog->getCatalogFileForDomain(PnDomain::eStructure));
}

// Uses m_catalog without a test; callers must have passed catalogUsable first. The old table is
// replaced before the lookup, so a failed load leaves none.
bool PnPartMgr::loadFamilyTable(std::int32_t domain, const EvRmCString& familyId,
                                std::unique_ptr<PnDataRawTable>& table) {
  table = std::make_unique<PnDataRawTable>();
  // Every new part makes a manager of its own: the catalog's cache spares each a file read.
  if (lookupCatalogPartFamily(*m_catalog, domain, familyId, *table, true)) return true;
  // A table that did not load is no family: both tables of the side go.
  table.reset();
  return false;
}

// Returns true when the family was loaded now or its table could be reused. An empty family id
// returns at once and changes nothing.
bool PnPartMgr::loadPipeFamily(bool reload) {
  if (m_pipeFamilyId.empty()) return false;
  bool loaded = false;
  if (catalogUsable()) {
    // Without reload the table is kept and only the results are renewed, which spares a lookup
    // when the same family is set again.
    if (m_pipeFamilyTable != nullptr && !reload)
      loaded = true;
    else
      loaded = loadFamilyTable(PnDomain::ePipe, m_pipeFamilyId, m_pipeFamilyTable);
  }
  if (m_pipeFamilyTable != nullptr) {
    PnDataField* column = nullptr;
    // Decides which column stands for the pipe's size in all later searches: inner diameter if the
    // family has such a column, otherwise inner width.
    m_pipeSizedByDiameter = m_pipeFamilyTable->findColumnField(PnContextId::ePipeInnerDiameter, column) != 0;
  }
  if (loaded) {
    // Old results go with the old size table, and -1 marks that no row is current until a search
    // succeeds.
    m_pipeSizeTable = std::make_unique<PnDataExpandedTable>();
    m_currentPipeRow = -1;
  } else if (m_pipeFamilyTable == nullptr) {
    m_pipeSizeTable.reset();
    m_currentPipeRow = -1;
  }
  // Cleared whether or not the load succeeded, so run-time fields have to be added after this
  // call.
  m_pipeRuntimeRecord.clear();
  return loaded;
}

bool PnPartMgr::loadStructureFamily(bool reload) {
  if (m_structureFamilyId.empty()) return false;
  // The null structure needs no catalog, so it is handled before catalogUsable is asked.
  if (isNullStructureFamily()) {
    resetStructureQuery();
    m_structureRuntimeRecord.clear();
    return buildNullStructureRecord();
  }
  bool loaded = false;
  if (catalogUsable()) {
    if (m_structureFamilyTable != nullptr && !reload)
      loaded = true;
    else
      loaded = loadFamilyTable(PnDomain::eStructure, m_structureFamilyId, m_structureFamilyTable);
    // A new size table is made even when the family table is reused, so rows of an earlier search
    // do not survive. Without a family table there is no size table either.
    m_structureSizeTable = m_structureFamilyTable ? std::make_unique<PnDataExpandedTable>() : nullptr;
    resetStructureQuery();
  }
  if (loaded && m_structureFamilyTable != nullptr) {
    const PnDataRawTable& table = *m_structureFamilyTable;
    PnDataField* column = nullptr;
    int partType = 0;
    if (table.findColumnField(PnContextId::eCatalogPartType, column) != 0 && column != nullptr)
      partType = PnNetworkPartEnumMapMgr::getPartTypeId(column->getStringValue());
    m_structureHeightAdjustable = false;
    OxDbDatabase* db = m_database;
    // Reads a value only from a constant column, where it holds for every size of the family, and
    // converts it to drawing units: 6 with a scale of 2 gives 12. On false the target keeps its
    // value.
    auto scaledConstant = [&](int contextId, double& value) {
      PnDataField* field = nullptr;
      if (table.findColumnField(contextId, field) != PnDataRawTable::eConstantColumn || field == nullptr) return false;
      const double scale = PnNetworkUtils::getUnitsScaleToDrawing(db, field);
      // A scale of practically zero would turn any clearance into zero, so it is treated as no
      // value at all.
      if (std::abs(scale) <= OxGeContext::gTol.equalPoint()) return false;
      value = field->getDoubleValue() * scale;
      return true;
    };
    if (partType != PnPartTypeId::eStructJunction) {
      // Outside junctions the height can be adjusted only if it is a range column; a fixed list or
      // a constant does not count.
      m_structureHeightAdjustable = table.findColumnField(PnContextId::eStructHeight, column) == PnDataRawTable::eRangeColumn;
    } else {
      PnDataField* wall = nullptr;
      // A junction must have a wall thickness of type double. Without it the function returns
      // false, although the tables stay in place.
      if (table.findColumnField(PnContextId::eWallThickness, wall) == 0 || wall == nullptr ||
          wall->getHeader()->getDataType() != PnDataType::eDouble)
        loaded = false;
      m_verticalPipeClearance = 0.0;
      // For junctions the mere presence of a barrel height column is enough, whatever its kind.
      m_structureHeightAdjustable = table.findColumnField(PnContextId::eStructBarrelHeight, column) != 0;
      m_barrelPipeClearance = 0.0;
      double barrel = 0.0;
      // The barrel clearance also serves as the vertical one until a constant of its own replaces
      // it below: barrel 2 alone gives 2 and 2, barrel 2 with vertical 3 gives 2 and 3.
      if (scaledConstant(PnContextId::eStructBarrelPipeClearance, barrel))
        m_barrelPipeClearance = m_verticalPipeClearance = barrel;
    }
    double vertical = 0.0;
    if (scaledConstant(PnContextId::eStructVertPipeClearance, vertical)) m_verticalPipeClearance = vertical;
    PnDataField* verticalColumn = nullptr;
    // The units are taken from a column of any kind, while the clearance value above needs a
    // constant column.
    if (table.findColumnField(PnContextId::eStructVertPipeClearance, verticalColumn) != 0 && verticalColumn != nullptr)
      m_structureSizeUnits = verticalColumn->getHeader()->getUnits();
  }
  m_structureRuntimeRecord.clear();
  return loaded;
}

bool PnPartMgr::setPipeFamily(const EvRmCString& familyId) {
  // Compared before the id is overwritten. Only another family forces a reload; the same id in
  // different case reuses the table.
  const bool changed = !WinNoCase::equals(familyId, m_pipeFamilyId);
  m_pipeFamilyId = familyId;
  return loadPipeFamily(changed);
}

bool PnPartMgr::setStructureFamily(const EvRmCString& familyId) {
  // Same rule as for pipes: the comparison must come before the assignment, or a new family would
  // never be reloaded.
  const bool changed = !WinNoCase::equals(familyId, m_structureFamilyId);
  m_structureFamilyId = familyId;
  return loadStructureFamily(changed);
}

bool PnPartMgr::isNullStructureFamily() const { return WinNoCase::equals(m_structureFamilyId, kNullStructureFamilyId); }

// Turns a stored size filter into the structure query. The family and filter ids are stored before
// the filter is opened, so they stay set even if it cannot be opened and false is returned.
bool PnPartMgr::setStructureSizeFilter(const EvRmCString& familyId, const OxDbObjectId& sizeFilterId) {
  const bool changed = !WinNoCase::equals(familyId, m_structureFamilyId);
  m_structureFamilyId = familyId;
  m_structureFamilyKey = familyId;
  m_structureSizeFilterId = sizeFilterId;
  const EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  if (!filter.isOpen()) return false;
  const bool loaded = loadStructureFamily(changed);
  // loadStructureFamily resets the query only when the catalog is usable, so it is reset here as
  // well before the filter's fields go in.
  resetStructureQuery();
  if (!loaded || isNullStructureFamily()) return loaded;
  const PnNetworkPartRecord* record = filter->getPartDataRecord();
  for (int i = 0; record != nullptr && i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* entry = record->fieldAt(i);
    const PnDataField* field = entry ? entry->getDataField() : nullptr;
    if (field == nullptr) continue;
    // Run-time fields are no columns of the family, so they go to the separate record; as search
    // criteria they would take part in the match.
    if (isRuntimeAppend(field)) {
      addStructureRuntimeField(field);
    } else {
      // A status per field, not passed on: one refused field does not stop the others.
      int status = 0;
      setSearchField(status, field);
    }
  }
  return loaded;
}

// Takes no family id and searches the pipe family already set. The result tells whether a size was
// found, not just whether the filter could be read.
bool PnPartMgr::setPipeSizeFilter(const OxDbObjectId& sizeFilterId) {
  m_pipeSizeFilterId = sizeFilterId;
  const EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  if (!filter.isOpen()) return false;
  PnDataQuery query;
  // Holds borrowed pointers into the filter's record. They stay good because the filter remains
  // open until the end, after addPipeRuntimeField has copied the fields.
  std::vector<const PnDataField*> runtime;
  const PnNetworkPartRecord* record = filter->getPartDataRecord();
  for (int i = 0; record != nullptr && i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* entry = record->fieldAt(i);
    const PnDataField* field = entry ? entry->getDataField() : nullptr;
    if (field == nullptr) continue;
    if (isRuntimeAppend(field))
      runtime.push_back(field);
    else
      query.addSearchField(field);
  }
  const bool found = findPipeSizes(query);
  // The search may have loaded the family, which clears the run-time record: fill it after.
  for (const PnDataField* field : runtime) addPipeRuntimeField(field);
  return found;
}

// Takes over the structure's family and those size fields that identify its catalog size. A null
// structure changes nothing and reports success.
void PnPartMgr::setFromStructure(int& status, PnDbStructure* structure) {
  status = 0;
  if (structure == nullptr) return;
  // Must precede the family load, which scales the clearances to the units of this database.
  m_database = structure->database();
  if (!setStructureFamily(structure->getCatalogPartId())) {
    status = eFamilyNotLoadable;
    return;
  }
  resetStructureQuery();
  PnDataRecord record;
  // A structure without a size record still leaves its family loaded, with an empty query and
  // status 0.
  if (!structure->getPartSizeRecord(record)) return;
  for (const PnDataField* field : record.fields()) {
    if (field == nullptr || field->getHeader() == nullptr) continue;
    const std::uint32_t source = field->getHeader()->getDataSource();
    const int context = field->getContextId();
    // These heights may differ between structures of one size, so a value from a range list is not
    // made a criterion.
    const bool freeHeight = context == PnContextId::eStructHeight || context == PnContextId::eStructRimToSumpHeight ||
                            context == PnContextId::eStructBarrelHeight;
    // For example, a diameter from a range list is used, a rim to sump height from a range list is
    // not, but the same height from a fixed list is. The row id counts only if it comes from the
    // basic table.
    if (source == PnDataSource::eFixedList || (source == PnDataSource::eRangeList && !freeHeight) ||
        (context == PnContextId::eBasicTableRowId && source == PnDataSource::eBasicTable)) {
      int fieldStatus = 0;
      setSearchField(fieldStatus, field);
    }
  }
}

void PnPartMgr::setFromStructureId(int& status, const OxDbObjectId& structureId) {
  status = 0;
  if (!structureId.isValid()) {
    status = eInvalidStructureId;
    return;
  }
  // The scope keeps the structure open while setFromStructure reads it.
  EvReadScope<PnDbStructure> structure(structureId);
  if (!structure.isOpen()) {
    status = structure.status();
    return;
  }
  setFromStructure(status, structure.get());
}

// --- Search records. ---------------------------------------------------------------------------

void PnPartMgr::resetStructureQuery() {
  // The reset is followed at once by the structure domain, so m_query is ready for a structure
  // search in each state the callers leave it.
  m_query.reset();
  m_query.setDomain(PnDomain::eStructure);
}

// Needs a loaded family table, except for the null structure, which has none. A null field is
// ignored with status 0.
void PnPartMgr::setSearchField(int& status, const PnDataField* field) {
  status = 0;
  if (m_structureFamilyTable == nullptr && !isNullStructureFamily()) {
    status = eFamilyNotLoaded;
    return;
  }
  if (field == nullptr) return;
  // Rows found with the former criteria would no longer fit the query, so they are dropped before
  // it changes.
  if (m_structureSizeTable != nullptr) m_structureSizeTable->clearRows();
  m_query.setDomain(PnDomain::eStructure);
  PnDataField* present = nullptr;
  // Context and index together identify a criterion. Setting the same pair twice, first 4 and then
  // 6, leaves one field with 6; another index adds a second field.
  if (m_query.getSearchRecord().findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), present))
    field->copyValueTo(present);
  else
    m_query.getSearchRecord().appendField(deepCopy(field));
}

// Replaces all criteria, where setSearchField changes one. Unlike it, this needs a family table
// even for the null structure, and the fields are appended without a check for duplicates.
void PnPartMgr::setSearchRecord(int& status, const PnDataQuery& other) {
  status = 0;
  if (m_structureFamilyTable == nullptr) {
    status = eFamilyNotLoaded;
    return;
  }
  resetStructureQuery();
  if (m_structureSizeTable != nullptr) m_structureSizeTable->clearRows();
  for (const PnDataField* field : other.getSearchRecord().fields())
    if (field != nullptr) m_query.getSearchRecord().appendField(deepCopy(field));
}

// Appends a copy and does not look for an equal field, so adding one twice keeps both until the
// family is loaded again.
void PnPartMgr::addPipeRuntimeField(const PnDataField* field) {
  if (field != nullptr) m_pipeRuntimeRecord.appendField(deepCopy(field));
}

void PnPartMgr::addStructureRuntimeField(const PnDataField* field) {
  if (field != nullptr) m_structureRuntimeRecord.appendField(deepCopy(field));
}

// --- Size searches. ------------------------------------------------------------------------------

std::uint32_t PnPartMgr::pipeSizeContext() const {
  return m_pipeSizedByDiameter ? PnContextId::ePipeInnerDiameter : PnContextId::ePipeInnerWidth;
}

// Runs the caller's query against the pipe family and makes the hit the current pipe row. The
// query is changed: its domain and part type are set here.
bool PnPartMgr::findPipeSizes(PnDataQuery& query) {
  // Loads only when there is no size table yet; otherwise the present family is searched as it is.
  if (m_pipeSizeTable == nullptr) loadPipeFamily(false);
  if (m_pipeSizeTable == nullptr || m_pipeFamilyTable == nullptr || m_catalog == nullptr) return false;
  m_pipeSizeTable->clearRows();
  // One row is enough, as only row 0 is used afterwards.
  m_pipeSizeTable->setRowLimit(1);
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  if (!m_catalog->findPartsInTable(query, *m_pipeFamilyTable, *m_pipeSizeTable)) return false;
  m_currentPipeRow = 0;
  return m_pipeSizeTable->getRowCount() > 0;
}

// Seeds a query from the pipe in m_pipeId so that a new size keeps its other choices. Without a
// readable pipe or size record the query stays as it was.
void PnPartMgr::copyPipeSizeFields(PnDataQuery& query) const {
  if (m_pipeId.isNull()) return;
  const EvReadScope<PnDbPipe> pipe(m_pipeId);
  if (!pipe.isOpen()) return;
  PnDataRecord record;
  if (!pipe->getPartSizeRecord(record)) return;
  for (const PnDataField* field : record.fields()) {
    if (field == nullptr || field->getHeader() == nullptr) continue;
    const int context = field->getContextId();
    const std::uint32_t source = field->getHeader()->getDataSource();
    // The inner dimensions are copied whatever their source. Other fields are copied only from
    // fixed or range lists, where a value was chosen.
    if (context == PnContextId::ePipeInnerDiameter || context == PnContextId::ePipeInnerHeight ||
        context == PnContextId::ePipeInnerWidth || source == PnDataSource::eFixedList ||
        source == PnDataSource::eRangeList)
      query.addSearchField(field);
  }
}

// Overwrites a field already in the query, so the copied old size and the wanted one do not both
// become criteria. The type is set to double to match the new value.
void PnPartMgr::setQueryFieldValue(PnDataQuery& query, int contextId, double value) {
  PnDataField* field = nullptr;
  if (query.getSearchRecord().findFieldByType(contextId, field)) {
    field->setDoubleValue(value);
    field->getHeader()->setDataType(PnDataType::eDouble);
    return;
  }
  query.addSearchField(contextId, 0, value, PnNetworkPartEnumMapMgr::getContextName(contextId));
}

bool PnPartMgr::selectPipeSizeByDiameter(double diameter) {
  PnDataQuery query;
  copyPipeSizeFields(query);
  // Must follow the copy: for a pipe of 300 and a wanted 375 the query then asks for 375 with the
  // pipe's other choices. For a family without an inner diameter column the value is applied to
  // the width.
  setQueryFieldValue(query, static_cast<int>(pipeSizeContext()), diameter);
  return findPipeSizes(query);
}

bool PnPartMgr::selectPipeSizeByWidthHeight(double width, double height) {
  PnDataQuery query;
  copyPipeSizeFields(query);
  setQueryFieldValue(query, PnContextId::ePipeInnerHeight, height);
  setQueryFieldValue(query, PnContextId::ePipeInnerWidth, width);
  return findPipeSizes(query);
}

// Searches with the criteria gathered in m_query. On success the row is one of
// m_structureSizeTable, which the next search or changed criterion clears, so it should not be
// kept.
void PnPartMgr::findStructureSize(int& status, PnDataRecord*& row) {
  status = 0;
  row = nullptr;
  if (m_structureFamilyTable == nullptr) loadStructureFamily(false);
  if (m_structureFamilyTable == nullptr || m_catalog == nullptr) {
    status = eFamilyNotLoaded;
    return;
  }
  if (m_structureSizeTable == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  m_structureSizeTable->clearRows();
  m_structureSizeTable->setRowLimit(1);
  m_query.setDomain(PnDomain::eStructure);
  if (!m_catalog->findPartsInTable(m_query, *m_structureFamilyTable, *m_structureSizeTable) ||
      m_structureSizeTable->getRowCount() == 0) {
    status = eNoStructureSize;
    return;
  }
  row = m_structureSizeTable->getRowAt(0);
}

// Writes to the caller's table and sets no row limit, so the current pipe row and its size table
// stay as they are. It does not load a family.
bool PnPartMgr::queryPipes(PnDataQuery& query, PnDataExpandedTable& table) {
  if (m_pipeFamilyTable == nullptr || m_catalog == nullptr) return false;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  return m_catalog->findPartsInTable(query, *m_pipeFamilyTable, table);
}

// Leaves the part type of the query to the caller, unlike the pipe version.
bool PnPartMgr::queryStructures(PnDataQuery& query, PnDataExpandedTable& table) {
  if (m_structureFamilyTable == nullptr || m_catalog == nullptr) return false;
  query.setDomain(PnDomain::eStructure);
  return m_catalog->findPartsInTable(query, *m_structureFamilyTable, table);
}

// Loads the family first if there is no size table. The values keep the table's order and may
// repeat.
void PnPartMgr::getPipeSizeValues(std::vector<double>& values) {
  values.clear();
  if (m_pipeSizeTable == nullptr) loadPipeFamily(false);
  if (m_pipeFamilyTable != nullptr) columnDoubles(*m_pipeFamilyTable, static_cast<int>(pipeSizeContext()), values);
}

// Looks for the smallest size strictly above the value, so the list need not be sorted. With 300,
// 375 and 450, the value 300 gives 375, and 450 gives eNoPipeSize with next unchanged.
void PnPartMgr::findNextPipeSizeAbove(int& status, double value, double& next) {
  status = 0;
  std::vector<double> values;
  if (m_pipeFamilyTable != nullptr) columnDoubles(*m_pipeFamilyTable, static_cast<int>(pipeSizeContext()), values);
  double best = std::numeric_limits<double>::infinity();
  for (const double size : values)
    if (size > value && size < best) best = size;
  if (best == std::numeric_limits<double>::infinity()) {
    status = eNoPipeSize;
    return;
  }
  next = best;
}

// Gives a new field for a column the family has, with the column's units but without its value. A
// context the family lacks is refused even if the definitions know it.
void PnPartMgr::getColumnField(int& status, PnDataField*& field, std::int32_t domain, int contextId) {
  status = 0;
  field = nullptr;
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) {
    status = eValueOutOfRange;
    return;
  }
  // A reference, not a copy of the pointer: the loads below fill the same member, and the null
  // test after them sees the result.
  std::unique_ptr<PnDataRawTable>& table = domain == PnDomain::ePipe ? m_pipeFamilyTable : m_structureFamilyTable;
  if (domain == PnDomain::ePipe && m_pipeSizeTable == nullptr) loadPipeFamily(true);
  if (domain == PnDomain::eStructure && m_structureSizeTable == nullptr) loadStructureFamily(true);
  if (table == nullptr) {
    status = eFamilyNotLoadable;
    return;
  }
  PnDataField* column = nullptr;
  if (table->findColumnField(contextId, column) == 0 || column == nullptr) {
    status = eValueOutOfRange;
    return;
  }
  int made = 0;
  PnNetworkCatDef::instance()->createField(made, contextId, 0, field);
  if (made != 0 || field == nullptr) {
    status = eValueOutOfRange;
    return;
  }
  field->getHeader()->setUnits(column->getHeader() ? column->getHeader()->getUnits() : EvRmCString());
}

// Returns true only if the value was changed. With a range from 5 to 10, 3 becomes 5 and 12
// becomes 10, while 7 stays and gives false.
bool PnPartMgr::clampToStructureRange(PnDataField* field) {
  if (field == nullptr || field->getHeader() == nullptr || isNullStructureFamily()) return false;
  if (m_structureFamilyTable == nullptr && !loadStructureFamily(false)) return false;
  if (m_structureFamilyTable == nullptr) return false;
  const PnDataRawTable& table = *m_structureFamilyTable;
  for (int i = 0; i < table.getRangeColumnCount(); ++i) {
    const PnDataList* range = table.getRangeColumnAt(i);
    const PnDataField* first = range ? range->getFirstElement() : nullptr;
    // Ranges are matched to the field by the header's code, not by context; the first range that
    // matches decides.
    if (first == nullptr || first->getHeader() == nullptr ||
        first->getHeader()->getCode() != field->getHeader()->getCode())
      continue;
    const PnDataField* low = range->getMinField();
    const PnDataField* high = range->getMaxField();
    double bound = 0.0;
    // A range without a lower or upper field is open on that side.
    if (low != nullptr && field->getDoubleValue() < low->getDoubleValue())
      bound = low->getDoubleValue();
    else if (high != nullptr && field->getDoubleValue() > high->getDoubleValue())
      bound = high->getDoubleValue();
    else
      return false;
    field->setDoubleValue(bound);
    field->getHeader()->setDataType(PnDataType::eDouble);
    return true;
  }
  return false;
}

// --- Current rows. ---------------------------------------------------------------------------------

PnDataRecord* PnPartMgr::getCurrentPipeRow() { return getPipeRowAt(m_currentPipeRow); }

PnDataRecord* PnPartMgr::getPipeRowAt(int index) {
  // Loads the family if needed but runs no search.
  if (m_pipeSizeTable == nullptr) loadPipeFamily(false);
  return m_pipeSizeTable ? m_pipeSizeTable->getRowAt(index) : nullptr;
}

double PnPartMgr::getCurrentPipeInnerSize() {
  PnDataField* field = nullptr;
  const PnDataRecord* row = getCurrentPipeRow();
  // A missing row and a missing field both give 0.0, so the caller cannot tell them from a stored
  // zero.
  return row && row->findFieldByType(static_cast<int>(pipeSizeContext()), field) ? field->getDoubleValue() : 0.0;
}

double PnPartMgr::getCurrentPipeWallThickness() {
  PnDataField* field = nullptr;
  const PnDataRecord* row = getCurrentPipeRow();
  return row && row->findFieldByType(PnContextId::eWallThickness, field) ? field->getDoubleValue() : 0.0;
}

// Adds the wall once, not on both sides: 300 with a wall of 10 gives 310. A missing wall counts as
// 0.
double PnPartMgr::getCurrentPipeInnerSizePlusWall() { return getCurrentPipeInnerSize() + getCurrentPipeWallThickness(); }

// Gives the first row of the latest search and neither loads nor searches, so findStructureSize or
// the like has to run before it.
void PnPartMgr::getFirstStructureRow(int& status, PnDataRecord*& row) {
  status = 0;
  row = m_structureSizeTable ? m_structureSizeTable->getRowAt(0) : nullptr;
  if (row == nullptr) status = eFamilyNotLoaded;
}

bool PnPartMgr::findStructureColumnByName(const EvRmCString& code, PnDataField*& field) const {
  field = nullptr;
  return m_structureFamilyTable != nullptr && m_structureFamilyTable->findColumnByCode(code, field) != 0;
}

bool PnPartMgr::findPipeFieldByName(const EvRmCString& code, PnDataField*& field) const {
  field = nullptr;
  // With a current row only that row is searched, and a name missing there gives false without a
  // look at the family. The family's columns are used only while no row is current.
  if (m_pipeSizeTable != nullptr && m_currentPipeRow >= 0 && m_currentPipeRow < m_pipeSizeTable->getRowCount()) {
    for (PnDataField* candidate : m_pipeSizeTable->getRowAt(m_currentPipeRow)->fields())
      if (candidate != nullptr && candidate->getHeader() != nullptr &&
          WinNoCase::equals(candidate->getHeader()->getCode(), code)) {
        field = candidate;
        return true;
      }
    return false;
  }
  return m_pipeFamilyTable != nullptr && m_pipeFamilyTable->findColumnByCode(code, field) != 0;
}

// --- The null structure. -------------------------------------------------------------------------

bool PnPartMgr::buildNullStructureRecord() {
  // Builds the record once; later calls only report whether it has fields. Without the definitions
  // nothing is stored, so a later call can try again.
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (m_nullStructureRecord != nullptr || definitions == nullptr)
    return m_nullStructureRecord != nullptr && m_nullStructureRecord->getFieldCount() > 0;
  const EvRmCString name = EvResMgr::loadString(getResourceModuleName(), kNullStructureNameResource);
  struct Entry {
    int context;
    EvRmCString text;
    // Marks the entries whose value comes from a range and not from a fixed text.
    bool range;
  };
  const Entry entries[] = {
      {PnContextId::eCatalogDomain, PnNetworkPartEnumMapMgr::getDomainName(PnDomain::eStructure), false},
      {PnContextId::eCatalogPartId, kNullStructureFamilyId, false},
      {PnContextId::eCatalogPartName, name, false},
      {PnContextId::eCatalogPartDesc, name, false},
      {PnContextId::eCatalogPartType, PnNetworkPartEnumMapMgr::getPartTypeName(PnPartTypeId::eStructNull), false},
      {PnContextId::eCatalogSubType, EvRmCString(), false},
      {PnContextId::eStructBoundingShape, PnNetworkPartEnumMapMgr::getBoundingShapeName(PnBoundingShape::eSphere), false},
      {PnContextId::eStructHeight, EvRmCString(), true},
      {PnContextId::eStructDiameter, EvRmCString(), true},
  };
  auto record = std::make_unique<PnDataRecord>();
  for (const Entry& entry : entries) {
    int status = 0;
    PnDataField* field = nullptr;
    definitions->createField(status, entry.context, 0, field);
    // A context the definitions cannot make is left out, which is why the result depends on the
    // final field count.
    if (status != 0 || field == nullptr) continue;
    // Entries without text, such as the sub type, keep the value createField gave them.
    if (!entry.text.empty() && field->getHeader()->getDataType() == PnDataType::eString) {
      field->setStringValue(entry.text);
      field->getHeader()->setDataType(PnDataType::eString);
    }
    // With this source setFromStructure would treat the diameter as a criterion but leave the
    // height free.
    if (entry.range) field->getHeader()->setDataSource(PnDataSource::eRangeList);
    record->appendField(field);
  }
  m_nullStructureRecord = std::move(record);
  return m_nullStructureRecord->getFieldCount() > 0;
}
