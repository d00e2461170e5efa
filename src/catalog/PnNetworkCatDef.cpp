// PnNetworkCatDef.cpp — the process-wide list of catalog field definitions.
#include "catalog/PnNetworkCatDef.h"

#include <memory>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinNoCase.h"

namespace {

// Resource id of the starting value of a custom string field.
constexpr int kCustomStringDefaultTextId = 2246;
// Starting value of a custom double field.
constexpr double kCustomDoubleDefault = 10.0;

// The singleton; deleted through its virtual destructor when the module is unmapped.
std::unique_ptr<PnNetworkCatDef> g_instance;

// The function object sits in a local static, so it exists as soon as someone first asks for it,
// even during the start-up of another module object. It is empty until setContextNameLookup fills
// it.
PnNetworkCatDef::ContextNameLookup& contextNameLookup() {
  static PnNetworkCatDef::ContextNameLookup lookup;
  return lookup;
}

// The number follows the code directly: "PID" with 2 gives "PID2".
EvRmCString numberedCode(const EvRmCString& code, int index) { return EvRmCString::format(L"%ls%d", code.c_str(), index); }

// Here a blank separates the number: "Bench" with 2 gives "Bench 2". A description that already
// ends in a blank therefore shows two.
EvRmCString numberedDescription(const EvRmCString& description, int index) {
  return EvRmCString::format(L"%ls %d", description.c_str(), index);
}

// Gives a copied header the instance number of a numbered field.
void numberHeader(PnDataFieldHeader& header, int index) {
  // The number is added to the text the header holds now, so the header must be a fresh copy.
  // Numbering "PID" with 2 and then with 3 would give "PID23".
  header.setCode(numberedCode(header.getCode(), index));
  header.setDescription(numberedDescription(header.getDescription(), index));
  header.setIndex(index);
}

}  // namespace

// The object is made on the first call and stays the module's; callers must not delete it.
PnNetworkCatDef* PnNetworkCatDef::instance() {
  if (!g_instance) g_instance.reset(new PnNetworkCatDef);
  return g_instance.get();
}

// Finds a definition through a map from context id to list position, which is rebuilt when the
// edit epoch has moved since it was made. The answer is the stored definition itself, still owned
// by the list, so other methods copy from it before they change anything.
PnDataField* PnNetworkCatDef::findDefinition(int contextId) const {
  if (m_positionsEpoch != PnDataEditEpoch::current()) {
    m_positions.clear();
    const auto& fields = m_definitions.fields();
    // Null entries are skipped but still counted, so a position is a true index into the list. For
    // ids 301, null, 401, 301 the map holds 301 at 0 and 401 at 2: the first definition of an id
    // wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i] != nullptr) m_positions.emplace(fields[i]->getContextId(), static_cast<int>(i));
    // Stamps the map with the epoch it now reflects; without this each call would walk the whole
    // list again.
    m_positionsEpoch = PnDataEditEpoch::current();
  }
  auto it = m_positions.find(contextId);
  return it == m_positions.end() ? nullptr : m_definitions.fields()[static_cast<std::size_t>(it->second)];
}

// An unknown id and a numbered definition both answer false.
bool PnNetworkCatDef::hasZeroIndexField(int contextId) const {
  const PnDataField* definition = findDefinition(contextId);
  return definition != nullptr && definition->getIndex() == 0;
}

// Makes a new field from the definition, which the caller then owns. On failure the pointer stays
// null, which is what the callers in this class test.
void PnNetworkCatDef::createField(int& status, int contextId, int index, PnDataField*& field) const {
  status = eCatOk;
  // The pointer must come in as null; otherwise the field it refers to would be lost when it is
  // overwritten.
  if (field != nullptr) {
    status = eCatBadArguments;
    return;
  }
  const PnDataField* definition = findDefinition(contextId);
  if (definition == nullptr) {
    status = eCatNoDefinition;
    return;
  }
  // The deep copy is assembled before any field references the new header, so making
  // a field does not count as an edit of existing catalog data.
  auto* header = new PnDataFieldHeader;
  definition->getHeader()->copyTo(header);
  // An index of 0 or less keeps the definition's own code, description and index.
  if (index >= 1) numberHeader(*header, index);
  field = new PnDataField(header);
  // The header is already in place, so only the value and the parameter kind remain to be carried
  // over.
  definition->copyValueTo(field);
  field->setParameterKind(definition->getParameterKind());
}

// Does for a field the caller already has what createField does for a new one. False means that
// the field was not touched.
bool PnNetworkCatDef::fillField(int contextId, int index, PnDataField* field) const {
  if (field == nullptr) return false;
  const PnDataField* definition = findDefinition(contextId);
  if (definition == nullptr) return false;
  definition->copyTo(field);
  // Has to follow the copy, because numbering extends the code and description just copied from
  // the definition.
  if (index >= 1) numberHeader(*field->getHeader(), index);
  return true;
}

// Stores a copy, so the caller keeps its own field. With checkDuplicates off, a name already in
// the list can be entered again.
bool PnNetworkCatDef::addField(const PnDataField* definition, bool checkDuplicates) {
  if (definition == nullptr || !PnNetworkPartEnumMapMgr::hasContextId(definition->getContextId())) return false;
  const EvRmCString& name = definition->getHeader()->getContextName();
  // The list is walked only if the enum map knows the name. Names are compared without regard to
  // case.
  if (checkDuplicates && PnNetworkPartEnumMapMgr::hasContextName(name)) {
    for (const PnDataField* existing : m_definitions.fields()) {
      if (existing != nullptr && WinNoCase::equals(existing->getHeader()->getContextName(), name)) return false;
    }
  }
  auto* copy = new PnDataField;
  definition->copyTo(copy);
  // The copy goes to the end. If its id is already defined, it appears in listDefinitions, but
  // findDefinition still answers the earlier one.
  m_definitions.appendField(copy);
  return true;
}

// A name the enum map knows but no definition carries gives false.
bool PnNetworkCatDef::hasFieldWithContextName(const EvRmCString& contextName) const {
  if (!PnNetworkPartEnumMapMgr::hasContextName(contextName)) return false;
  for (const PnDataField* existing : m_definitions.fields()) {
    if (existing != nullptr && WinNoCase::equals(existing->getHeader()->getContextName(), contextName)) return true;
  }
  return false;
}

// An empty answer means either an unknown id or a field without units.
EvRmCString PnNetworkCatDef::getUnits(int contextId) const {
  const PnDataField* definition = findDefinition(contextId);
  return definition ? definition->getHeader()->getUnits() : EvRmCString();
}

std::uint32_t PnNetworkCatDef::getUsage(int contextId) const {
  const PnDataField* definition = findDefinition(contextId);
  return definition ? definition->getHeader()->getUsage() : PnUsage::eUndefined;
}

std::uint32_t PnNetworkCatDef::getDataType(int contextId) const {
  const PnDataField* definition = findDefinition(contextId);
  return definition ? definition->getHeader()->getDataType() : PnDataType::eUndefined;
}

EvRmCString PnNetworkCatDef::getDescription(int contextId, int index) const {
  const PnDataField* definition = findDefinition(contextId);
  if (definition == nullptr) return {};
  const PnDataFieldHeader* header = definition->getHeader();
  // A number is added only if the definition itself is a numbered one and the caller asks for an
  // instance. With a definition of index 0, asking for instance 3 gives the plain description.
  if (header->getIndex() >= 1 && index >= 1) return numberedDescription(header->getDescription(), index);
  return header->getDescription();
}

EvRmCString PnNetworkCatDef::getCode(int contextId, int index) const {
  const PnDataField* definition = findDefinition(contextId);
  if (definition == nullptr) return {};
  const PnDataFieldHeader* header = definition->getHeader();
  // Same rule as for the description: code "PID" with definition index 1 and instance 2 gives
  // "PID2", with instance 0 "PID".
  if (header->getIndex() >= 1 && index >= 1) return numberedCode(header->getCode(), index);
  return header->getCode();
}

bool PnNetworkCatDef::isDistanceField(int contextId) const {
  const PnDataField* definition = findDefinition(contextId);
  if (definition == nullptr) return false;
  const PnDataFieldHeader* header = definition->getHeader();
  // Both conditions count: a double with another usage is no distance.
  return header->getDataType() == PnDataType::eDouble &&
         (header->getUsage() == PnUsage::eDoubleDistance || header->getUsage() == PnUsage::eDoubleSmallDistance);
}

bool PnNetworkCatDef::listDefinitions(PnvIdNameList& list) const {
  for (const PnDataField* definition : m_definitions.fields()) {
    if (definition == nullptr || definition->getHeader() == nullptr) {
      // A placeholder with id -1 keeps list rows and definition positions in step.
      list.append(-1, EvRmCString(), EvRmCString());
      continue;
    }
    const PnDataFieldHeader* header = definition->getHeader();
    list.append(header->getContextId(), header->getDescription(), header->getCode());
  }
  return true;
}

// Answers the new context id, 0 when the arguments are refused or the name exists, or whatever
// value below 1 addContext gave.
int PnNetworkCatDef::defineCustomField(const EvRmCString& contextName, const EvRmCString& contextDisplayName,
                                       const EvRmCString& code, const EvRmCString& description,
                                       std::uint32_t dataType, std::uint32_t usage, const EvRmCString& units,
                                       bool unnumbered, bool shared) {
  // All tests come before the context is registered, so a refused call leaves nothing behind.
  if (code.isEmpty() || description.isEmpty() || dataType == PnDataType::eUndefined ||
      usage == PnUsage::eUndefined || PnNetworkPartEnumMapMgr::hasContextName(contextName))
    return 0;
  // Registration must come first: the header needs the id, and addField refuses ids the enum map
  // lacks.
  const int contextId = PnNetworkPartExtensibleDataMgr::addContext(contextName, contextDisplayName);
  if (contextId < 1) return contextId;

  PnDataField local;
  PnDataFieldHeader* header = local.getHeader();
  header->setCode(code);
  header->setDescription(description);
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setUnits(units);
  header->setUsage(usage);
  // Index 1 marks the definition as numbered, which lets getCode and getDescription append an
  // instance number.
  header->setIndex(unnumbered ? 0 : 1);
  header->setShared(shared);
  switch (dataType) {
    case PnDataType::eDouble: local.setDoubleValue(kCustomDoubleDefault); break;
    case PnDataType::eInteger: local.setIntValue(0); break;
    case PnDataType::eBoolean: local.setBoolValue(false); break;
    case PnDataType::eString: local.setStringValue(loadModuleString(kCustomStringDefaultTextId)); break;
    default: break;
  }
  // The range test relies on the four value types being consecutive, from eDouble to eString.
  if (dataType >= PnDataType::eDouble && dataType <= PnDataType::eString) header->setDataType(dataType);
  // The list keeps a copy, so the local field may end with this call.
  addField(&local, true);
  return contextId;
}

int PnNetworkCatDef::definePartType(const EvRmCString& name, const EvRmCString& displayName) {
  if (PnNetworkPartEnumMapMgr::hasPartTypeName(name)) return 0;
  return PnNetworkPartExtensibleDataMgr::addPartType(name, displayName);
}

// Only a context with an unnumbered definition will do; an unknown name, a missing definition and
// a numbered one all give eCatUnusableContext.
void PnNetworkCatDef::addOptionalParameter(int& status, const EvRmCString& contextName, std::uint32_t domain,
                                           int partType) const {
  status = eCatOk;
  const int contextId = PnNetworkPartEnumMapMgr::getContextId(contextName);
  const PnDataField* definition = contextId >= 1 ? findDefinition(contextId) : nullptr;
  if (definition == nullptr || definition->getIndex() != 0) {
    status = eCatUnusableContext;
    return;
  }
  PnDataField* field = nullptr;
  int created = eCatOk;
  // Uses a status of its own, so the caller sees eCatUnusableContext and not createField's code.
  createField(created, contextId, 0, field);
  if (field == nullptr) {
    status = eCatUnusableContext;
    return;
  }
  PnNetworkUtils::addOptionalParameter(status, domain, partType, field);
  // The field is only lent to the call above, which must not keep the pointer.
  delete field;
}

// Replaces the lookup for the whole process; an empty function makes resolveAttributeId answer 0
// again.
void PnNetworkCatDef::setContextNameLookup(ContextNameLookup lookup) { contextNameLookup() = std::move(lookup); }

// Goes from key to context name, from name to context id, and from there to the attribute id. A
// step that fails gives 0.
std::uint32_t PnNetworkCatDef::resolveAttributeId(OxDbDatabase* database, std::uint32_t key) const {
  const ContextNameLookup& lookup = contextNameLookup();
  EvRmCString contextName;
  if (!lookup || !lookup(database, key, contextName)) return 0;
  const int contextId = PnNetworkPartEnumMapMgr::getContextId(contextName);
  if (contextId < 1) return 0;
  // The key's flag selects between the plain field, index 0, and the first instance, index 1.
  const int index = PnNetworkUtils::isFlagBit11Clear(key) ? 0 : 1;
  PnDataField* field = nullptr;
  int status = eCatOk;
  // The field is made only to learn its data type, and is deleted once the id has been computed.
  createField(status, contextId, index, field);
  if (field == nullptr) return 0;
  const std::uint32_t id = PnNetworkUtils::makePartDataAttributeId(contextId, index, field->getHeader()->getDataType());
  delete field;
  return id;
}

bool PnNetworkCatDef::appendNewField(int contextId, PnDataRecord& record) const {
  PnDataField* field = nullptr;
  int status = eCatOk;
  createField(status, contextId, 0, field);
  if (field == nullptr) return false;
  // The record takes the field over, so it is not deleted here.
  record.appendField(field);
  return true;
}

bool PnNetworkCatDef::addPipeDimensionFields(std::uint32_t sweptShape, PnDataRecord& record, bool keep) const {
  if (!keep) record.clear();
  // An undefined shape has no dimensions and counts as success; without keep the record is then
  // left empty.
  if (sweptShape == PnSweptShape::eUndefined) return true;
  bool made = appendNewField(PnContextId::eWallThickness, record);
  // The append stands to the left of the && so that it runs even if the wall thickness could not
  // be made. Swapped, a first failure would skip it.
  if (sweptShape == PnSweptShape::eCircular) return appendNewField(PnContextId::ePipeInnerDiameter, record) && made;
  made = appendNewField(PnContextId::ePipeInnerHeight, record) && made;
  return appendNewField(PnContextId::ePipeInnerWidth, record) && made;
}

bool PnNetworkCatDef::addStructureDimensionFields(std::uint32_t boundingShape, PnDataRecord& record,
                                                  bool keep) const {
  // Happens before the shape is examined, so an unsupported shape without keep also leaves an
  // empty record.
  if (!keep) record.clear();
  switch (boundingShape) {
    case PnBoundingShape::eUndefined:
      return true;
    case PnBoundingShape::eBox: {
      // A box appends length, width and height in this order, while buildDimensionRecord puts
      // height first.
      bool made = appendNewField(PnContextId::eStructLength, record);
      made = appendNewField(PnContextId::eStructWidth, record) && made;
      return appendNewField(PnContextId::eStructHeight, record) && made;
    }
    case PnBoundingShape::eCylinder: {
      const bool made = appendNewField(PnContextId::eStructDiameter, record);
      return appendNewField(PnContextId::eStructHeight, record) && made;
    }
    default:
      return false;
  }
}

bool PnNetworkCatDef::addFieldToRecord(std::uint32_t domain, int partType, PnDataRecord& record, bool flag) const {
  // If either value is undefined the record stays as it is, and the answer is still true.
  if (domain != PnDomain::eUndefined && partType != PnPartTypeId::eUndefined)
    PnNetworkUtils::getCatalogFieldValue(domain, partType, record, flag);
  return true;
}

bool PnNetworkCatDef::addDomainFields(std::uint32_t domain, int partType, std::uint32_t shape,
                                      PnDataRecord& record) const {
  if (domain == PnDomain::eUndefined || partType == PnPartTypeId::eUndefined) return false;
  const PnDataRecord* cached = PnNetworkUtils::findDomainRecord(domain, partType);
  if (cached == nullptr) return false;
  for (const PnDataField* field : cached->fields()) {
    // Only required parameters are taken, each as a copy, because the cached record is not the
    // caller's.
    if (field != nullptr && field->getParameterKind() == PnDataField::eRequiredParameter)
      record.appendField(new PnDataField(*field));
  }
  // A structure shape without dimensions here (sphere and above) answers false.
  if (domain == PnDomain::eStructure) return addStructureDimensionFields(shape, record, true);
  // Keep is true so that the required fields appended above survive. Other part types of the pipe
  // domain get no dimension fields and answer true.
  if (domain == PnDomain::ePipe && partType == PnPartTypeId::ePipe) return addPipeDimensionFields(shape, record, true);
  return true;
}

bool PnNetworkCatDef::buildDimensionRecord(std::uint32_t domain, std::uint32_t shape, PnDataRecord& record) const {
  // The tag is set even if no dimension field follows.
  record.setShapeTag(shape);
  if (domain == PnDomain::ePipe) {
    if (shape == PnSweptShape::eCircular) {
      appendNewField(PnContextId::ePipeInnerDiameter, record);
    } else if (shape > PnSweptShape::eCircular) {
      // Reached by shapes ordered after eCircular, so the order of the enumerators matters.
      appendNewField(PnContextId::ePipeInnerWidth, record);
      appendNewField(PnContextId::ePipeInnerHeight, record);
    }
  } else if (domain == PnDomain::eStructure) {
    // Height is added for a structure of whatever shape, even an undefined one.
    appendNewField(PnContextId::eStructHeight, record);
    // A sphere gets a diameter here, whereas addStructureDimensionFields answers false for it.
    if (shape == PnBoundingShape::eCylinder || shape == PnBoundingShape::eSphere) {
      appendNewField(PnContextId::eStructDiameter, record);
    } else if (shape == PnBoundingShape::eBox) {
      appendNewField(PnContextId::eStructWidth, record);
      appendNewField(PnContextId::eStructLength, record);
    }
  }
  // Counts fields the record held before the call as well.
  return record.getFieldCount() > 0;
}
