// PnPartFactory.cpp — the creation sequence, definition names, content drawings and parameters.
#include "partslist/PnPartFactory.h"

#include <cwchar>
#include <numbers>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

// Angles the catalog states in degrees.
bool isAngleContext(int contextId) {
  // applyParameter turns the values of these contexts from degrees into radians; a value of
  // another context is scaled to drawing units instead.
  return contextId == PnContextId::ePathAngle || contextId == PnContextId::eCutplaneAngleStart ||
         contextId == PnContextId::eCutplaneAngleEnd;
}

// Adds one value to a definition name, written by its data type. The header is read without a
// check, so the caller must have tested it. Booleans become B1 or B0, and a type without a case
// adds nothing, leaving just the field's code in the name.
void appendValue(EvRmCString& name, const PnDataField& field) {
  switch (field.getHeader()->getDataType()) {
    case PnDataType::eDouble:
      name += winGeneralWText(field.getDoubleValue());
      break;
    case PnDataType::eInteger:
      name += std::to_wstring(field.getIntValue());
      break;
    case PnDataType::eBoolean:
      name += field.getBoolValue() ? L"B1" : L"B0";
      break;
    case PnDataType::eString:
      name += field.getStringValue();
      break;
    default:
      break;
  }
}

EvRmCString withoutHyphens(const EvRmCString& text) {
  EvRmCString out;
  for (const wchar_t c : text)
    if (c != L'-') out += c;
  return out;
}

}  // namespace

PnPartFactory::PnPartFactory(OxDbDatabase* db) : m_database(db) {}

// Deletes a content drawing the factory read itself; a borrowed one is left to its owner.
PnPartFactory::~PnPartFactory() {
  int status = 0;
  releaseContentDrawing(status);
}

// Readies the factory for the next creation. Both definition ids must be cleared, or
// discardNewDefinition could erase a definition made by an earlier creation. A borrowed content
// drawing stays attached and serves the next creation too.
void PnPartFactory::reset() {
  int status = 0;
  releaseContentDrawing(status);
  m_partFamily.reset();
  m_part = nullptr;
  m_sizeRow = nullptr;
  m_sizeTable = nullptr;
  m_familySizeRow = nullptr;
  m_createdDefId = OxDbObjectId();
  m_previousDefId = OxDbObjectId();
}

void PnPartFactory::setContentDatabase(int& status, OxDbDatabase* db) {
  status = 0;
  if (db == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  // The factory's own drawing must go before the pointer is overwritten and the borrowed flag set,
  // since releaseContentDrawing does nothing once that flag is true.
  if (!m_contentBorrowed) releaseContentDrawing(status);
  m_contentDb = db;
  m_contentBorrowed = true;
}

bool PnPartFactory::isWritablePart(const PnDbNetworkPartBase* part) { return part != nullptr && part->isWriteEnabled(); }

OxDbObjectId PnPartFactory::partLayerId() const { return m_part ? m_part->layerId() : OxDbObjectId(); }

// --- The creation sequence. --------------------------------------------------------------------

bool PnPartFactory::beginCreation(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow,
                                  PnDbNetworkPartBase* part) {
  status = 0;
  // Input is checked before reset, so a refused call leaves the results of the previous creation
  // in place.
  if (!isWritablePart(part) || sizeTable == nullptr || sizeRow == nullptr) {
    status = Oxad::eInvalidInput;
    return false;
  }
  reset();
  m_partFamily = std::make_unique<PnDataPartFamily>(sizeTable, sizeRow);
  m_sizeTable = sizeTable;
  m_sizeRow = sizeRow;
  m_part = part;
  PnDataSortedSizeTable* list = nullptr;
  m_partFamily->getSizeList(status, list, true, false);
  if (status != 0) return false;
  // The chosen row must narrow the family to exactly one size. An empty list or one of several
  // rows is refused with eOutOfRange, because the family size row is taken from index 0.
  if (list == nullptr || list->getRowCount() != 1) {
    status = Oxad::eOutOfRange;
    return false;
  }
  m_familySizeRow = list->getRowAt(0);
  if (m_familySizeRow == nullptr) {
    status = Oxad::eKeyNotFound;
    return false;
  }
  // Without a name the sequence would hand out whatever definition it named last.
  if (!buildPartDefName(sizeRow)) {
    status = eNoDefinitionName;
    return false;
  }
  return true;
}

// Looks the row's definition name up first. A known name skips the content drawing: its record is
// filled, then the part gets the definition and completePart runs. A new name reads the content,
// makes the definition, assigns it, fills the record and builds the body, in that order, and a
// failure after the definition is made undoes it.
void PnPartFactory::createPart(int& status, PnDataExpandedTable* sizeTable, PnDataRecord* sizeRow,
                               PnDbNetworkPartBase* part, bool) {
  if (!beginCreation(status, sizeTable, sizeRow, part)) return;
  OxDbObjectId id;
  int ignored = 0;
  if (findPartDef(id)) {
    m_partDefId = id;
    // On a reused definition the fill status is dropped, so a failed refill doesn't stop the part
    // from getting the definition.
    fillPartRecord(ignored, id);
  } else {
    if (!readContent(status)) return;
    getOrCreatePartDef(status, id);
    if (status == 0) {
      // Assignment comes before the body because it sets m_partDefId, the definition that the pipe
      // factory's createPartBody opens.
      status = assignDefinition(id);
      if (status == 0) fillPartRecord(status, id);
      if (status == 0) createPartBody(status, partLayerId());
      if (status != 0) discardNewDefinition();
      // The release gets its own status so that it can't overwrite an earlier failure; its result
      // counts only when all steps before it succeeded.
      int released = 0;
      releaseContentDrawing(released);
      if (status == 0) status = released;
      return;
    }
    // A duplicate name is no failure here: getOrCreatePartDef has then put the existing definition
    // in m_partDefId, and the sequence goes on as for a reused one. Any other status ends the
    // creation.
    if (status != Oxad::eDuplicateRecordName) {
      releaseContentDrawing(ignored);
      return;
    }
    status = 0;
  }
  status = assignDefinition(m_partDefId);
  if (status == 0) completePart(status);
  int released = 0;
  releaseContentDrawing(released);
  if (status == 0) status = released;
}

void PnPartFactory::createPartAtRow(int& status, PnDataExpandedTable* sizeTable, int rowIndex,
                                    PnDbNetworkPartBase* part) {
  status = 0;
  if (!isWritablePart(part) || sizeTable == nullptr || rowIndex < 0) {
    status = Oxad::eInvalidInput;
    return;
  }
  // Only a negative index is refused here; if getRowAt gives null, beginCreation answers with
  // eInvalidInput.
  createPart(status, sizeTable, sizeTable->getRowAt(rowIndex), part);
}

bool PnPartFactory::readContent(int& status) {
  loadContentDrawing(status);
  if (status != 0) return false;
  applyContentParameters(status);
  if (status == 0) return true;
  // The release writes to a separate variable so that the caller still gets the parameter failure.
  int ignored = 0;
  releaseContentDrawing(ignored);
  return false;
}

void PnPartFactory::setBodyBlock(int& status, const OxDbObjectId&) { status = 0; }

void PnPartFactory::completePart(int& status) { status = 0; }

int PnPartFactory::assignDefinition(const OxDbObjectId& partDefId) {
  // Recorded once per creation, so that a second assignment can't replace the id the undo goes
  // back to.
  if (m_previousDefId.isNull()) m_previousDefId = m_part->getPartDefId();
  m_partDefId = partDefId;
  return m_part->setPartDefinition(partDefId);
}

// Does nothing for a reused definition, since m_createdDefId is set only when getOrCreatePartDef
// made a new one. The part goes back to its previous definition before the new one is erased, so
// it isn't left pointing at an erased object.
void PnPartFactory::discardNewDefinition() {
  if (m_createdDefId.isNull()) return;
  if (m_part != nullptr && m_part->getPartDefId() == m_createdDefId) m_part->setPartDefinition(m_previousDefId);
  EvWriteScope<PnDbNetworkPartDef> definition(m_createdDefId);
  if (definition.isOpen()) definition->erase();
  m_createdDefId = OxDbObjectId();
  m_partDefId = m_previousDefId;
}

// --- Definition names. ---------------------------------------------------------------------------

bool PnPartFactory::buildPartDefName(const PnDataRecord* sizeRow) {
  // Builds the name from the part id, the table row id if the row has one, and then code and value
  // of each fixed-list or range-list field, in row order. Ids "AB-12" and "R-3" with an integer
  // field of code SW and value 4 give "AB12R3SW4". Changing this format would keep definitions
  // already stored under the old names from being found.
  if (sizeRow == nullptr) return false;
  PnDataField* partId = nullptr;
  if (!sizeRow->findFieldByType(PnContextId::eCatalogPartId, partId) || partId->getHeader() == nullptr ||
      partId->getHeader()->getDataType() != PnDataType::eString)
    return false;
  EvRmCString name = withoutHyphens(partId->getStringValue());
  PnDataField* rowId = nullptr;
  if (sizeRow->findFieldByType(PnContextId::eBasicTableRowId, rowId)) {
    if (rowId->getHeader() == nullptr || rowId->getHeader()->getDataType() != PnDataType::eString) return false;
    name += withoutHyphens(rowId->getStringValue());
  }
  for (const PnDataField* field : sizeRow->fields()) {
    if (field == nullptr || field->getHeader() == nullptr) continue;
    const std::uint32_t source = field->getHeader()->getDataSource();
    // Just the fields whose value is picked from a list or range enter the name; fields from other
    // sources don't affect which definition is reused.
    if (source != PnDataSource::eFixedList && source != PnDataSource::eRangeList) continue;
    name += field->getHeader()->getCode();
    appendValue(name, *field);
  }
  // Quotes and commas are dropped and spaces become underscores, so "Type A, 2" ends as
  // "Type_A_2". Hyphens were removed from the ids only, so the minus of a negative value stays.
  EvRmCString cleaned;
  for (const wchar_t c : name) {
    if (c == L'"' || c == L'\'' || c == L',') continue;
    cleaned += c == L' ' ? L'_' : c;
  }
  // Stored only after every check has passed; a false return leaves the earlier name as it was.
  m_partDefName = cleaned;
  return true;
}

// --- Finding and making the definition. ------------------------------------------------------------

bool PnPartFactory::findPartDef(OxDbObjectId& partDefId) const {
  return PnDictNetworkPartDef(m_database).hasPartDef(m_partDefName, partDefId);
}

void PnPartFactory::getOrCreatePartDef(int& status, OxDbObjectId& partDefId) {
  status = 0;
  const PnDictNetworkPartDef dictionary(m_database);
  if (dictionary.hasPartDef(m_partDefName, partDefId)) {
    m_partDefId = partDefId;
    status = Oxad::eDuplicateRecordName;
    return;
  }
  status = dictionary.findOrCreatePartDef(m_partDefName, partDefId);
  // A dictionary that does not open gives no definition: there is none to assign.
  if (status == Oxad::eOk && partDefId.isNull()) status = Oxad::eKeyNotFound;
  if (status == Oxad::eOk) {
    m_partDefId = partDefId;
    // Marks the definition as made by this creation, which is what allows discardNewDefinition to
    // erase it.
    m_createdDefId = partDefId;
  }
}

// --- Content drawings. -----------------------------------------------------------------------------

bool PnPartFactory::getContentPath(EvRmCString& path) const {
  // Starting from a failure status lets a factory without a part family fall through to the size
  // table's recipe path.
  int pathStatus = Oxad::eKeyNotFound;
  if (m_partFamily != nullptr) m_partFamily->getContentPath(pathStatus, path);
  if (pathStatus != 0 && m_sizeTable != nullptr && !m_sizeTable->getRecipePath().empty()) {
    path = m_sizeTable->getRecipePath();
    pathStatus = 0;
  }
  return pathStatus == 0;
}

void PnPartFactory::loadContentDrawing(int& status) {
  status = 0;
  m_colInformation.setDatabase(m_contentDb);
  // A borrowed drawing is used as it is; a drawing of the factory's own is released and read again
  // from its file.
  if (m_contentBorrowed && m_contentDb != nullptr) return;
  releaseContentDrawing(status);
  EvRmCString path;
  if (!getContentPath(path)) {
    status = Oxad::eKeyNotFound;
    return;
  }
  // The unique_ptr owns the drawing until the read succeeds, so a failed read frees it and
  // m_contentDb stays null.
  auto db = std::make_unique<OxDbDatabase>(false);
  if (const Oxad::ErrorStatus es = db->readVexFile(std::filesystem::path(winToUtf8(path))); es != Oxad::eOk) {
    status = es;
    return;
  }
  m_contentDb = db.release();
  m_contentBorrowed = false;
  ++m_contentReads;
  m_colInformation.setDatabase(m_contentDb);
}

void PnPartFactory::releaseContentDrawing(int& status) {
  status = 0;
  if (m_contentBorrowed) return;
  // The column information is detached first, so it doesn't keep a pointer to the deleted drawing.
  if (m_contentDb != nullptr) m_colInformation.setDatabase(nullptr);
  delete m_contentDb;
  m_contentDb = nullptr;
}

void PnPartFactory::applyContentParameters(int& status) {
  status = 0;
  if (m_partFamily == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  m_partFamily->resetSizeList();
  PnDataSortedSizeTable* list = nullptr;
  m_partFamily->getSizeList(status, list, true, false);
  if (status != 0) return;
  if (list == nullptr || list->getRowCount() == 0) {
    status = Oxad::eOutOfRange;
    return;
  }
  int indexStatus = 0;
  int index = 0;
  m_partFamily->getCurrentSizeIndex(indexStatus, index);
  // An index outside the list falls back to the first row, which exists because an empty list was
  // refused above.
  if (index < 0 || index >= list->getRowCount()) index = 0;
  if (list->getRowAt(index) == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  OxDbHostApplicationServices* services = oxdbHostApplicationServices();
  OxDbDatabase* working = services->workingDatabase();
  // The content drawing is the host's working database while parameters are written and evaluated.
  // The previous one is put back below, so an early return added in between would leave the host
  // on the wrong drawing.
  services->setWorkingDatabase(m_contentDb);
  int retained = 0;
  for (const OxDbObjectId& id : m_colInformation.list(PnColInformation::eParameters)) {
    applyParameter(retained, id);
    // A parameter without a matching double in the size row keeps the drawing's value and doesn't
    // count as a failure.
    if (retained == Oxad::eNoResult) retained = 0;
  }
  PnParamPartServices::evaluate(m_contentDb);
  services->setWorkingDatabase(working);
  for (const OxDbObjectId& id : m_colInformation.list(PnColInformation::eDependents)) {
    EvReadScope<PnParamDependent> dependent(id);
    if (dependent.isOpen()) dependent->updateDependents();
    retained = dependent.status();
  }
  status = retained;
}

void PnPartFactory::applyParameter(int& status, const OxDbObjectId& parameterId) {
  status = 0;
  if (parameterId.isNull()) {
    status = Oxad::eNullObjectId;
    return;
  }
  EvWriteScope<PnParamParameter> parameter(parameterId);
  if (!parameter.isOpen()) {
    status = parameter.status();
    return;
  }
  const PnDataField* field = findSizeField(parameter->getContextId(), parameter->getIndex());
  if (field == nullptr || field->getHeader()->getDataType() != PnDataType::eDouble) {
    status = Oxad::eNoResult;
    return;
  }
  double value = field->getDoubleValue();
  // An angle of 90 becomes about 1.5708 radians; other values are multiplied by the scale from the
  // field's units to the drawing's.
  if (isAngleContext(field->getContextId()))
    value *= std::numbers::pi / 180.0;
  else
    value *= PnNetworkUtils::getUnitsScaleToDrawing(m_database, field);
  parameter->setValue(value);
}

const PnDataField* PnPartFactory::findSizeField(int contextId) const {
  PnDataField* field = nullptr;
  return m_sizeRow != nullptr && m_sizeRow->findFieldByType(contextId, field) ? field : nullptr;
}

const PnDataField* PnPartFactory::findSizeField(int contextId, int index) const {
  PnDataField* field = nullptr;
  return m_sizeRow != nullptr && m_sizeRow->findFieldByTypeAndIndex(contextId, index, field) ? field : nullptr;
}

int PnPartFactory::getFamilyShapeId() const {
  const PnDataRawTable* table = m_partFamily != nullptr ? m_partFamily->getTable() : nullptr;
  if (table == nullptr) return 0;
  const std::int32_t domain = m_partFamily->getDomain();
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return 0;
  PnDataField* field = nullptr;
  // The domain picks both the column and the enum map used below, so the two choices must stay in
  // step.
  const int context = domain == PnDomain::ePipe ? PnContextId::eSweptShape : PnContextId::eStructBoundingShape;
  if (table->findColumnField(context, field) == 0 || field == nullptr || field->getHeader() == nullptr ||
      field->getHeader()->getDataType() != PnDataType::eString)
    return 0;
  const int shape = domain == PnDomain::ePipe ? PnNetworkPartEnumMapMgr::getSweptShapeId(field->getStringValue())
                                              : PnNetworkPartEnumMapMgr::getBoundingShapeId(field->getStringValue());
  // Zero and negative ids from the map are both reported as 0, the value for no shape.
  return shape > 0 ? shape : 0;
}
