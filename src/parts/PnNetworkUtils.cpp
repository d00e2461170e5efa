// PnNetworkUtils.cpp — shared utility functions of the network part model.
#include "parts/PnNetworkUtils.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <memory>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartConfigCache.h"
#include "ox/OxCmColor.h"
#include "ox/OxDbFullSubentPath.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvIdNameList.h"
#include "pnv/PnvPipeSettings.h"
#include "pnv/PnvSystemTexts.h"
#include "pnv/PnvUnitConverter.h"
#include "win/WinNoCase.h"
#include "win/WinNumberText.h"

namespace {

// The value kind sits in the top byte of an attribute id, so a string field contributes 0x04 << 24
// = 0x04000000 and the lower bits stay free for block, flags and context id.
constexpr std::uint32_t kValueKindShift = 24;
// Value kinds by catalog data type: real, integer, boolean, string.
constexpr std::uint32_t kRealKind = 0x02;
constexpr std::uint32_t kIntegerKind = 0x01;
constexpr std::uint32_t kBooleanKind = 0x03;
constexpr std::uint32_t kStringKind = 0x04;

// Suffix of the names of a numbered attribute's per-instance companion.
constexpr wchar_t kCompanionSuffix[] = L"_V";

// Filled on first use with the base module's prefixes of the gravity and pressure
// systems; another system is added with an empty prefix when asked for.
std::map<std::uint32_t, EvRmCString>& systemPrefixMap() {
  // The function-local static is built on the first call, and callers get a reference to the one
  // map, so a prefix entry added through it is there for later calls.
  static std::map<std::uint32_t, EvRmCString> prefixes = {
      {PnSystem::eGravity, PnvSystemTexts::getSystemPrefix(PnvSystemTexts::kGravitySystem)},
      {PnSystem::ePressure, PnvSystemTexts::getSystemPrefix(PnvSystemTexts::kPressureSystem)},
  };
  return prefixes;
}

// The value kind of a catalog attribute by the field's usage; null for a usage without one.
std::unique_ptr<PnAttributeTypeInfo> valueKindForUsage(std::uint32_t usage, const PnvEnumValueList* enumValues) {
  using Kind = PnAttributeTypeInfo::Kind;
  auto make = [](Kind kind) { return std::make_unique<PnAttributeTypeInfo>(kind); };
  switch (usage) {
    case PnUsage::eBoolGeneral: return make(Kind::eBoolean);
    case PnUsage::eDoubleGeneral: return make(Kind::eRealGeneral);
    case PnUsage::eDoubleNonZero: return make(Kind::eRealNonZero);
    case PnUsage::eDoubleNonZeroNonNeg: return make(Kind::eRealNonZeroNonNegative);
    case PnUsage::eDoubleDistance: return make(Kind::eDistance);
    case PnUsage::eDoubleSmallDistance: return make(Kind::eSmallDistance);
    case PnUsage::eDoubleAngle: return make(Kind::eAngle);
    case PnUsage::eDoublePercent: return make(Kind::ePercent);
    case PnUsage::eDoubleArea: return make(Kind::eArea);
    case PnUsage::eDoubleVolume: return make(Kind::eVolume);
    case PnUsage::eDoubleElevation: return make(Kind::eElevation);
    case PnUsage::eDoublePressure: return make(Kind::ePressure);
    case PnUsage::eIntGeneral: return make(Kind::eIntegerGeneral);
    case PnUsage::eIntNonZero: return make(Kind::eIntegerNonZero);
    case PnUsage::eIntNonZeroNonNeg: return make(Kind::eIntegerNonZeroNonNegative);
    case PnUsage::eIntEnum:
      // The enumeration kind carries its own list of values; without one it is made with an empty
      // list rather than refused.
      return std::make_unique<PnAttributeTypeInfo>(enumValues ? *enumValues : PnvEnumValueList());
    case PnUsage::eStringGeneral: return make(Kind::eStringGeneral);
    case PnUsage::eStringName: return make(Kind::eStringName);
    case PnUsage::eStringGuid: return make(Kind::eStringGuid);
    case PnUsage::eStringEnumKey: return make(Kind::eStringEnumKey);
    // defineCatalogAttribute turns this null into eCatMissingObject, so a new usage needs a case
    // here before its fields can be registered.
    default: return nullptr;
  }
}

// The cache owns the copy and the caller keeps its record. The shape tag is set on the copy
// explicitly because the find functions look records up by that tag. Nothing checks for a tag
// already present: a second record with the same tag is appended, and lookups go on finding the
// first.
void appendSharingCopy(PnPartConfigCache::RecordCache& cache, const PnDataRecord& record) {
  auto copy = std::make_unique<PnDataRecord>();
  record.copyTo(copy.get());
  copy->setShapeTag(record.getShapeTag());
  cache.push_back(std::move(copy));
}

void appendEntries(PnEnumItemList& target, const PnvIdNameList& entries) {
  for (const PnvIdNameEntry& entry : entries) target.append(entry.id, entry.displayName, entry.name);
}

// Runs `store` on a domain's cache; -211 when the domain keeps no such cache.
template <typename Cache, typename Store>
void storeInCache(int& status, Cache* cache, Store store) {
  if (cache == nullptr) {
    status = eCatNoDefinition;
    return;
  }
  store(*cache);
  status = eCatOk;
}

// Entries are appended to whatever the caller's list already holds, so a caller that wants only
// this domain's entries must pass an empty list. When there is no source, the list stays as it
// was.
void copyEntries(int& status, const PnEnumItemList* source, PnEnumItemList& entries) {
  if (source == nullptr) {
    status = eCatNoDefinition;
    return;
  }
  status = eCatOk;
  for (const PnEnumItem& item : *source) entries.append(item);
}

// These two live at file scope because nullSubentPath and defaultColor hand out references to
// them, which must stay valid after the call.
const OxDbFullSubentPath g_nullSubentPath(OxDbObjectId::kNull, OxDbSubentId());
const OxCmColor g_defaultColor;

}  // namespace

// Translates the unit text of a catalog field into a unit code by a search through a fixed table.
// The comparison ignores case, so "kPa" finds the "kpa" row and "MM" the "mm" row. An unknown or
// empty text gives eNone, which the scale functions take as "do not convert".
int PnNetworkUtils::getCatalogUnitCode(const EvRmCString& unitName) {
  struct UnitName {
    const wchar_t* name;
    int code;
  };
  static constexpr UnitName kUnits[] = {
      {L"in", PnvUnitCode::eInch},        {L"inch", PnvUnitCode::eInch},
      {L"ft", PnvUnitCode::eFoot},        {L"feet", PnvUnitCode::eFoot},
      {L"mm", PnvUnitCode::eMillimeter},  {L"millimeter", PnvUnitCode::eMillimeter},
      {L"cm", PnvUnitCode::eCentimeter},  {L"centimeter", PnvUnitCode::eCentimeter},
      {L"m", PnvUnitCode::eMeter},        {L"meter", PnvUnitCode::eMeter},
      {L"deg", PnvUnitCode::eDegree},     {L"rad", PnvUnitCode::eRadian},
      {L"bar", PnvUnitCode::eBar},        {L"kpa", PnvUnitCode::eKilopascal},
      {L"pa", PnvUnitCode::ePascal},      {L"mpa", PnvUnitCode::eMegapascal},
      {L"psi", PnvUnitCode::ePsi},
  };
  for (const UnitName& unit : kUnits)
    if (WinNoCase::equals(unitName, unit.name)) return unit.code;
  return PnvUnitCode::eNone;
}

int PnNetworkUtils::getUnitCode(const PnDataField* field) {
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  return header ? getCatalogUnitCode(header->getUnits()) : PnvUnitCode::eNone;
}

// Gives the factor that turns a value in the field's catalog unit into the drawing's unit; a field
// in inches and a drawing in feet give about 1/12. Whenever a unit or the database is not known
// the answer is 1.0, so callers can multiply without a test. drawingToFieldFactor goes the
// opposite way and answers 0.0 in such cases.
double PnNetworkUtils::getUnitsScaleToDrawing(OxDbDatabase* db, const PnDataField* field) {
  // A null database means the working database, which can be null as well; hence the second test
  // on the next line.
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (field == nullptr || db == nullptr) return 1.0;
  const int from = getUnitCode(field);
  if (from == PnvUnitCode::eNone) return 1.0;
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  int target = PnvUnitCode::eNone;
  // The header needs no null test here: without one, getUnitCode would have given eNone and the
  // function would have returned already.
  switch (field->getHeader()->getUsage()) {
    case PnUsage::eDoubleAngle:
      target = PnvUnitCode::eRadian;
      break;
    case PnUsage::eDoublePressure:
      if (!PnvPipeSettings::getPressureUnit(db, target)) return 1.0;
      break;
    // Every usage other than angle and pressure is measured against the drawing's linear unit.
    default:
      target = units.linearUnit;
      if (target == PnvUnitCode::eNone) return 1.0;
      break;
  }
  return PnvUnitConverter::factor(from, target, units.footDefinition);
}

// Packs data type, context id and numbering into one attribute id. An unsupported data type or an
// undefined context gives the bare kPartDataBlock, which belongs to no particular field.
std::uint32_t PnNetworkUtils::makePartDataAttributeId(int contextId, int index, std::uint32_t dataType) {
  std::uint32_t kind = 0;
  switch (dataType) {
    case PnDataType::eDouble: kind = kRealKind; break;
    case PnDataType::eInteger: kind = kIntegerKind; break;
    case PnDataType::eBoolean: kind = kBooleanKind; break;
    case PnDataType::eString: kind = kStringKind; break;
    default: return kPartDataBlock;
  }
  if (contextId == PnContextId::eUndefined) return kPartDataBlock;
  // The context id is ORed in as it is, so it has to fit into the low bits without touching the
  // block and flag bits.
  std::uint32_t id = (kind << kValueKindShift) | kPartDataBlock | kPartDataFlag | static_cast<std::uint32_t>(contextId);
  // Only the fact of being numbered goes into the id, not the number: indexes 1 and 2 of one
  // context and data type share an id, while 0 and -1 give the unnumbered one.
  if (index >= 1) id |= kNumberedFlag;
  return id;
}

// An attribute counts as named when its registered display name is not empty. This differs from
// the registry's isDefined, which defineCatalogAttribute asks.
bool PnNetworkUtils::hasAttributeName(std::uint32_t attributeId) {
  return !PnvAttributeRegistry::instance().getDisplayName(attributeId).isEmpty();
}

bool PnNetworkUtils::isPartDataAttributeNamed(int contextId, int index, std::uint32_t dataType) {
  return hasAttributeName(makePartDataAttributeId(contextId, index, dataType));
}

void PnNetworkUtils::registerFieldAttribute(int& status, const PnDataField* field) {
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  if (header == nullptr) {
    // A field without a header is passed on with placeholder values, so that its status too is set
    // by registerCatalogAttribute.
    registerCatalogAttribute(status, -1, -1, EvRmCString(), EvRmCString(), 0, 0, 0);
    return;
  }
  registerCatalogAttribute(status, header->getContextId(), header->getIndex(), header->getCode(),
                           header->getDescription(), header->getDataType(), header->getUsage(), header->getSystem());
}

bool PnNetworkUtils::isFieldAttributeRegistered(const PnDataField* field) {
  const PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  if (header == nullptr) return isPartDataAttributeNamed(-1, -1, PnDataType::eUndefined);
  return isPartDataAttributeNamed(header->getContextId(), header->getIndex(), header->getDataType());
}

void PnNetworkUtils::registerCatalogAttribute(int& status, int contextId, int index, const EvRmCString& code,
                                              const EvRmCString& description, std::uint32_t dataType,
                                              std::uint32_t usage, std::uint32_t system,
                                              const PnvEnumValueList* enumValues) {
  // An undefined context must be stopped here, since makePartDataAttributeId would map it to the
  // bare block id and unrelated fields would meet there.
  if (usage == PnUsage::eUndefined || contextId == PnContextId::eUndefined || system == PnSystem::eUndefined) {
    status = eCatBadArguments;
    return;
  }
  const std::uint32_t id = makePartDataAttributeId(contextId, index, dataType);
  // Registering again is no error, but the names of the first registration stay. The id does not
  // contain the system, so a field with the same context, data type and numbering from another
  // system also ends here and keeps the first system's prefix.
  if (hasAttributeName(id)) {
    status = eCatOk;
    return;
  }
  const EvRmCString prefix = getSystemPrefix(system);
  defineCatalogAttribute(status, id, prefix + code, prefix + description, usage, enumValues);
}

// Defines the names first and attaches the value kind afterwards. A numbered attribute gets a
// second, companion attribute for its per-instance values, with the same index bits on another
// base and the suffix on both names. Unlike registerCatalogAttribute, it reports an id that is
// already defined as eCatAttributeDefined.
void PnNetworkUtils::defineCatalogAttribute(int& status, std::uint32_t attributeId, const EvRmCString& name,
                                            const EvRmCString& displayName, std::uint32_t usage,
                                            const PnvEnumValueList* enumValues) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  if (registry.isDefined(attributeId)) {
    status = eCatAttributeDefined;
    return;
  }
  registry.defineAttribute(attributeId, name, displayName);
  const bool numbered = !isFlagBit11Clear(attributeId);
  const std::uint32_t companion = kPerInstanceCompanionBase | (attributeId & kAttributeIndexMask);
  if (numbered) registry.defineAttribute(companion, name + kCompanionSuffix, displayName + kCompanionSuffix);

  std::unique_ptr<PnAttributeTypeInfo> kind = valueKindForUsage(usage, enumValues);
  if (!kind) {
    // The companion, if any, stays defined without a value kind.
    status = eCatMissingObject;
    return;
  }
  // The group code has to be set before the move, which leaves this pointer null.
  kind->setGroupCode(kCatalogAttributeGroupCode);
  registry.registerTypeInfo(attributeId, std::move(kind));
  if (numbered) {
    // The companion is of the per-instance kind whatever the usage of the main attribute is.
    auto perInstance = std::make_unique<PnAttributeTypeInfo>(PnAttributeTypeInfo::Kind::ePerInstance);
    perInstance->setGroupCode(kCatalogAttributeGroupCode);
    registry.registerTypeInfo(companion, std::move(perInstance));
  }
  status = eCatOk;
}

EvRmCString PnNetworkUtils::getSystemPrefix(std::uint32_t system) {
  auto& prefixes = systemPrefixMap();
  // try_emplace leaves an existing prefix alone and adds an empty one for a system not in the map,
  // so the iterator can be dereferenced without a test. The text is returned as a copy.
  return prefixes.try_emplace(system).first->second;
}

bool PnNetworkUtils::addPipeDimensionFields(std::uint32_t sweptShape, PnDataRecord& record, bool keep) {
  return PnNetworkCatDef::instance()->addPipeDimensionFields(sweptShape, record, keep);
}

bool PnNetworkUtils::addStructureDimensionFields(std::uint32_t boundingShape, PnDataRecord& record, bool keep) {
  return PnNetworkCatDef::instance()->addStructureDimensionFields(boundingShape, record, keep);
}

bool PnNetworkUtils::addPartFields(std::uint32_t domain, int partType, std::uint32_t shape, PnDataRecord& record) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // addDomainFields stands first in the condition so that it runs for each domain; with the
  // operands swapped, pipes would miss their domain fields.
  if (definitions->addDomainFields(domain, partType, shape, record) && domain == PnDomain::eStructure)
    return definitions->addStructureDimensionFields(shape, record, true);
  return definitions->addPipeDimensionFields(shape, record, true);
}

// In the part type cache the shape tag of a record holds the part type id, and that is what is
// compared here. The first match wins. The cache keeps ownership, so the pointer is good only
// until the record is removed; null means no cache or no match.
PnDataRecord* PnNetworkUtils::findDomainRecord(std::uint32_t domain, int id) {
  PnPartConfigCache::RecordCache* cache = PnPartConfigCache::getPartTypeRecords(domain);
  if (cache == nullptr) return nullptr;
  for (const auto& record : *cache) {
    if (record->getShapeTag() == static_cast<std::uint32_t>(id)) return record.get();
  }
  return nullptr;
}

void PnNetworkUtils::addDomainRecord(int& status, std::uint32_t domain, const PnDataRecord& record) {
  storeInCache(status, PnPartConfigCache::getPartTypeRecords(domain),
               [&](PnPartConfigCache::RecordCache& cache) { appendSharingCopy(cache, record); });
}

void PnNetworkUtils::addShapeRecord(int& status, std::uint32_t domain, const PnDataRecord& record) {
  // A record without fields is treated as if the domain had no cache: storeInCache then answers
  // eCatNoDefinition and stores nothing.
  PnPartConfigCache::RecordCache* cache = record.getFieldCount() > 0 ? PnPartConfigCache::getShapeRecords(domain) : nullptr;
  storeInCache(status, cache, [&](PnPartConfigCache::RecordCache& target) { appendSharingCopy(target, record); });
}

// Adds a copy of the field to the cached record of a part type, marked as optional, and registers
// its attribute if that has no name yet. The part type's record must have been added before, for
// instance by addDomainRecord; otherwise the answer is eCatBadArguments.
void PnNetworkUtils::addOptionalParameter(int& status, std::uint32_t domain, int partType, const PnDataField* field) {
  PnDataRecord* record = findDomainRecord(domain, partType);
  if (record == nullptr || field == nullptr) {
    status = eCatBadArguments;
    return;
  }
  PnDataField* existing = nullptr;
  // Context id and index together identify a field within a record; the same context with another
  // index may be added.
  if (record->findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), existing)) {
    status = eCatFieldExists;
    return;
  }
  auto* copy = new PnDataField;
  field->copyTo(copy);
  // The mark is set on the copy, so the caller's field is unchanged. getCatalogFieldValue later
  // picks fields by this mark.
  copy->setParameterKind(PnDataField::eOptionalParameter);
  record->appendField(copy);
  status = eCatOk;
  // Registration writes the status anew, so its failure is what the caller sees although the field
  // is already in the record.
  if (!isFieldAttributeRegistered(field)) registerFieldAttribute(status, field);
}

void PnNetworkUtils::addPartConfigEntries(int& status, std::uint32_t domain, const PnvIdNameList& entries) {
  storeInCache(status, PnPartConfigCache::getPartTypeList(domain),
               [&](PnEnumItemList& list) { appendEntries(list, entries); });
}

// Works like addPartConfigEntries but on the domain's shape list instead of its part type list;
// getPartConfigEntriesEx reads that list back.
void PnNetworkUtils::addPartConfigEntriesEx(int& status, std::uint32_t domain, const PnvIdNameList& entries) {
  storeInCache(status, PnPartConfigCache::getShapeList(domain),
               [&](PnEnumItemList& list) { appendEntries(list, entries); });
}

void PnNetworkUtils::getPartConfigEntries(int& status, std::uint32_t domain, PnEnumItemList& entries) {
  copyEntries(status, PnPartConfigCache::getPartTypeList(domain), entries);
}

void PnNetworkUtils::getPartConfigEntriesEx(int& status, std::uint32_t domain, PnEnumItemList& entries) {
  copyEntries(status, PnPartConfigCache::getShapeList(domain), entries);
}

const OxDbFullSubentPath& PnNetworkUtils::nullSubentPath() { return g_nullSubentPath; }
const OxCmColor& PnNetworkUtils::defaultColor() { return g_defaultColor; }

// Appends copies of the optional parameters that addOptionalParameter stored for the part type to
// the caller's record. False means only that the catalog definitions do not exist; an undefined
// domain or part type, or one without a cached record, gives true with nothing added. Fields
// already in the record are not looked for, so a second call appends them again.
bool PnNetworkUtils::getCatalogFieldValue(std::uint32_t domain, int partType, PnDataRecord& record, bool) {
  if (PnNetworkCatDef::instance() == nullptr) return false;
  const PnDataRecord* cached = findDomainRecord(domain, partType);
  if (domain == PnDomain::eUndefined || partType == PnPartTypeId::eUndefined || cached == nullptr) return true;
  for (const PnDataField* field : cached->fields()) {
    // The caller's record gets a field of its own, because the cached one still belongs to the
    // cache.
    if (field != nullptr && field->getParameterKind() == PnDataField::eOptionalParameter)
      record.appendField(new PnDataField(*field));
  }
  return true;
}

bool PnNetworkUtils::isFieldContextRelevant(std::uint32_t domain, int partType, int contextId) {
  // The table is data: runs of field-context ids by domain and part type.
  struct Span {
    int first;
    int last;
  };
  // Both ends of a run belong to it. Context 302, for example, lies in no pipe run, as 301 stands
  // alone there, but it is in the first junction run, 301 to 302.
  static constexpr Span kPipe[] = {{301, 301}, {401, 403}};
  static constexpr Span kAnyStructure[] = {{501, 504}, {530, 531}};
  static constexpr Span kJunction[] = {{301, 302}, {505, 513}, {529, 529}, {532, 534}};
  static constexpr Span kInletOutlet[] = {{517, 528}};
  auto inAny = [contextId](const auto& spans) {
    for (const Span& span : spans)
      if (contextId >= span.first && contextId <= span.last) return true;
    return false;
  };
  switch (domain) {
    case PnDomain::ePipe:
      return partType == PnPartTypeId::ePipe && inAny(kPipe);
    case PnDomain::eStructure:
      // The common runs are tested before the part type, so context 501 is relevant for a
      // structure of any part type, while 517 is so only for an inlet or outlet.
      if (inAny(kAnyStructure)) return true;
      if (partType == PnPartTypeId::eStructJunction) return inAny(kJunction);
      if (partType == PnPartTypeId::eStructInletOutlet) return inAny(kInletOutlet);
      return false;
    default:
      return false;
  }
}

bool PnNetworkUtils::isPartDataAttributeId(std::uint32_t attributeId) {
  // Only the low 20 bits count, so the value kind in the top byte has no effect: 0x04080123 is
  // reduced to 0x80123 and passes, while 0x00090000 lies above the range and fails.
  const std::uint32_t low = attributeId & 0x000FFFFF;
  return low >= 0x00080000 && low <= 0x0008FFFF;
}

namespace {

// The attribute's value as the text a text field takes.
EvRmCString attributeText(const PnAttribute& attribute) {
  const std::uint32_t kind = attribute.kind();
  if (PnAttribute::isTextKind(kind)) return attribute.text();
  if (kind == PnAttribute::eReal) return EvRmCString(winGeneralWText(attribute.realValue(), 15));
  if (PnAttribute::isIntegerKind(kind)) return EvRmCString(std::to_wstring(attribute.intValue()));
  // A kind that is neither text, real nor integer gives an empty text, which then replaces the old
  // value of the text field.
  return EvRmCString();
}

// The factor from the drawing's unit of the field's quantity to the field's own unit;
// 0.0 when there is nothing to convert.
double drawingToFieldFactor(OxDbDatabase* db, const PnDataField& field) {
  const int fieldUnit = PnNetworkUtils::getUnitCode(&field);
  if (fieldUnit == PnvUnitCode::eNone) return 0.0;
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  // The linear unit is the starting value and stays in force for every usage but angle and
  // pressure, as in getUnitsScaleToDrawing.
  int drawingUnit = units.linearUnit;
  switch (field.getHeader()->getUsage()) {
    case PnUsage::eDoubleAngle: drawingUnit = PnvUnitCode::eRadian; break;
    case PnUsage::eDoublePressure:
      if (!PnvPipeSettings::getPressureUnit(db, drawingUnit)) return 0.0;
      break;
    default: break;
  }
  if (drawingUnit == PnvUnitCode::eNone) return 0.0;
  return PnvUnitConverter::factor(drawingUnit, fieldUnit, units.footDefinition);
}

}  // namespace

// Writes an attribute's value into the matching catalog field, turning real values from drawing
// units into the field's unit. False means the field was not touched: a missing database or
// header, another context id, or a data type not handled here. A value of an unsuitable kind is no
// failure; it is stored as false, 0, 0.0 or an empty text.
bool PnNetworkUtils::setDataFieldFromAttribute(const PnAttribute& attribute, OxDbDatabase* db, PnDataField* field) {
  PnDataFieldHeader* header = field ? field->getHeader() : nullptr;
  if (db == nullptr || header == nullptr) return false;
  // The attribute's index bits must equal the field's context id, which keeps a value from landing
  // in a field of another meaning.
  if (static_cast<std::uint32_t>(header->getContextId()) != (attribute.id() & kAttributeIndexMask)) return false;
  const std::uint32_t kind = attribute.kind();
  switch (header->getDataType()) {
    case PnDataType::eString:
      field->setStringValue(attributeText(attribute));
      break;
    case PnDataType::eBoolean:
      field->setBoolValue(kind == PnAttribute::eBoolean && attribute.boolValue());
      break;
    case PnDataType::eInteger:
      field->setIntValue(PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind) ? attribute.intValue()
                                                                                              : 0);
      break;
    case PnDataType::eDouble: {
      double value = 0.0;
      // A value object takes precedence over a plain real, and an attribute with neither leaves
      // the starting 0.0.
      if (attribute.hasValueObject()) attribute.valueObject()->getReal(value);
      else if (kind == PnAttribute::eReal) value = attribute.realValue();
      const double factor = drawingToFieldFactor(db, *field);
      // A factor of 0.0 means "no conversion", and multiplying by it would wipe out the value.
      // With a drawing in feet and a field in inches the factor is about 12, so 2.5 is stored as
      // about 30.
      if (std::fabs(factor) > OxGeContext::gTol.equalPoint()) value *= factor;
      field->setDoubleValue(value);
      break;
    }
    default:
      return false;
  }
  return true;
}

bool PnNetworkUtils::removeDomainRecord(std::uint32_t domain, int id) {
  PnPartConfigCache::RecordCache* cache = PnPartConfigCache::getPartTypeRecords(domain);
  if (cache == nullptr) return false;
  const auto it = std::find_if(cache->begin(), cache->end(), [id](const std::unique_ptr<PnDataRecord>& record) {
    return record->getShapeTag() == static_cast<std::uint32_t>(id);
  });
  // Only the first record with the tag goes. Erasing it destroys the record, so pointers to it
  // obtained from findDomainRecord must not be used afterwards.
  if (it != cache->end()) cache->erase(it);
  return false;
}

// The counterpart of findDomainRecord for the shape cache, where the tag is the shape's id as set
// in the record given to addShapeRecord. Domains other than pipes and structures are turned away
// before the cache is asked. The record stays the cache's own.
PnDataRecord* PnNetworkUtils::findPipeOrStructureRecord(std::uint32_t domain, int id) {
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return nullptr;
  PnPartConfigCache::RecordCache* cache = PnPartConfigCache::getShapeRecords(domain);
  if (cache == nullptr) return nullptr;
  for (const auto& record : *cache)
    if (record->getShapeTag() == static_cast<std::uint32_t>(id)) return record.get();
  return nullptr;
}
