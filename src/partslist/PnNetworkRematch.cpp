// PnNetworkRematch.cpp — a data-source mapping applied again to a network and its parts, each part re-matched to a parts-list size.
#include "partslist/PnNetworkRematch.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "catalog/PnDataPartLookup.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnNetworkPartDataMap.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDataSourceMgr.h"
#include "partslist/PnMatcherProperty.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPipeMatcher.h"
#include "partslist/PnStructureMatcher.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "pnv/PnvDataSource.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvSourceValues.h"
#include "ev/EvResMgr.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureAttributeIds.h"
#include "win/WinGuid.h"
#include "win/WinNoCase.h"

namespace {

using Entries = PnNetworkRematch::Entries;
// A part as its mapping describes it, in the content matchers' terms.
using Described = PnGravityContentMatcher::MatchEntry;

// Contexts the matching reads.
constexpr int kPartType = 201;
// A part name that is a GUID is read as a family id; see readCatalogIdentity.
constexpr int kPartName = 203;
constexpr int kPartId = 208;
constexpr int kSizeRowId = 211;
constexpr int kStructBenchType = 615;
// Serves both as the part type of a structure whose mapping names none and as the default id
// handed to getMappedEnumValue.
constexpr int kDefaultStructurePartType = PnPartTypeId::eStructNull;
constexpr int kPipePartType = PnPartTypeId::ePipe;
constexpr int kUnknownVocabularyId = -100;

// Messages of the base module, under one title, at level 2.
constexpr int kMessageTitle = 21383;
constexpr int kDefaultsMatched = 21387;
constexpr int kNotMatched = 21400;
constexpr int kNoPartName = 21401;
constexpr int kMessageLevel = 2;

void report(int message, const std::wstring& partName) {
  std::wstring text = EvResMgr::loadString(kPnvBaseAppName, message);
  // The name is put in by replacing text, not by formatting, so a percent sign in a part name does
  // no harm. Only the first "%s" is replaced, and a message without one is shown as it stands.
  if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, partName);
  PnvEventReport::report(kMessageLevel, EvResMgr::loadString(kPnvBaseAppName, kMessageTitle), text);
}

// The integer a text begins with; 0 when it begins with none or it is out of range.
int leadingInteger(const std::wstring& text) {
  wchar_t* end = nullptr;
  // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise turn a good number into 0. The INT_MIN and INT_MAX tests are for platforms where
  // long is wider than int. "12abc" gives 12 and "abc" gives 0.
  errno = 0;
  const long value = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// The property name of an id: the Context vocabulary's, or (with `attributeNames`) the
// attribute name of the id.
std::wstring propertyName(int id, bool attributeNames) {
  // The Context vocabulary is asked first, so an id used in both vocabularies gets its Context
  // name. An id without a name gives an empty text, which entryOf treats as not mapped.
  std::wstring name = PnNetworkPartEnumMapMgr::getContextName(id);
  if (name.empty() && attributeNames) name = PnvAttributeRegistry::instance().getName(static_cast<std::uint32_t>(id));
  return name;
}

// The first entry of the property that names a source field or a default.
const PnvMappingEntry* entryOf(const Entries& entries, const std::wstring& property) {
  // Without this test an id that has no name would match an entry whose target property is empty.
  if (property.empty()) return nullptr;
  for (const PnvMappingEntry& entry : entries)
    if (entry.targetProperty == property && (!entry.sourceField.empty() || !entry.defaultValue.empty()))
      return &entry;
  return nullptr;
}

// Fails for a null object id, which sends the callers on to the entry's default. The stored value
// is found by a key made of the data source's name and the source field.
bool sourceValue(const OxDbObjectId& objectId, const EvRmCString& dataSource, const PnvMappingEntry& entry,
                 PnAttribute& value) {
  return !objectId.isNull() && PnvSourceValues::get(objectId, PnvSourceValues::keyOf(dataSource, entry.sourceField), value);
}

// Whether the ";"-separated list holds the text.
bool listHolds(const std::wstring& list, const std::wstring& text) {
  // Items are compared exactly, with case and blanks: "MH;CB" holds "CB" but neither "cb" nor "
  // CB". An empty list holds nothing, not even the empty text.
  std::wstringstream items(list);
  std::wstring item;
  while (std::getline(items, item, L';'))
    if (item == text) return true;
  return false;
}

// The null id stands for a network whose parts list attribute could not be read; it is handed on
// to the matchers as it is.
OxDbObjectId partsListOf(PnDbNetwork& network) {
  PnAttribute partsList(PnNetworkAttribute::kPartList);
  if (network.getAttribute(partsList, nullptr) == 0) return OxDbObjectId();
  return partsList.objectIdValue();
}

// A GUID string, in braces or not.
bool isGuidText(const std::wstring& text) {
  WinGuid guid;
  return WinGuid::parse(text, guid);
}

// The family id and size row id a part's mapping names (a GUID part name stands in for
// the family id).
void readCatalogIdentity(const Entries& entries, const EvRmCString& dataSource, const OxDbObjectId& partId,
                         EvRmCString& familyId, EvRmCString& rowId, bool& defaulted) {
  bool flag = false;
  // The size row is read only once a family is known, so a mapping that names just a row leaves
  // both ids as they were.
  if (PnNetworkRematch::getMappedTextValue(kPartId, entries, dataSource, partId, familyId, flag)) {
    defaulted |= flag;
    flag = false;
    if (PnNetworkRematch::getMappedTextValue(kSizeRowId, entries, dataSource, partId, rowId, flag)) defaulted |= flag;
  }
  EvRmCString partName;
  flag = false;
  // A GUID part name is read last and so wins over a mapped family id. An ordinary name is ignored
  // here and leaves the family id alone.
  if (PnNetworkRematch::getMappedTextValue(kPartName, entries, dataSource, partId, partName, flag) &&
      isGuidText(partName)) {
    defaulted |= flag;
    familyId = partName;
    flag = false;
    if (PnNetworkRematch::getMappedTextValue(kSizeRowId, entries, dataSource, partId, rowId, flag)) defaulted |= flag;
  }
}

// The flag is or-ed in, so a single defaulted value marks the whole part. When the property gives
// no value, both `value` and `defaulted` keep what they held.
bool readReal(int id, const Entries& entries, const EvRmCString& dataSource, const OxDbObjectId& partId,
              double& value, bool& defaulted) {
  bool flag = false;
  if (!PnNetworkRematch::getMappedRealValue(id, entries, dataSource, partId, value, flag)) return false;
  defaulted |= flag;
  return true;
}

// The pipe a part's mapping describes; false when the shape or a needed size is missing.
bool describePipe(const Entries& entries, const EvRmCString& dataSource, const OxDbObjectId& partId,
                  PnPartMgr& manager, Described& query, bool& defaulted) {
  query.partType = kPipePartType;
  readCatalogIdentity(entries, dataSource, partId, query.familyId, query.sizeRowId, defaulted);
  // Without a family id the shape must come from the mapping, and a shape of 0 or less ends the
  // description. With one, the shape is taken from the catalog's family and a mapped shape is not
  // read.
  if (query.familyId.empty()) {
    bool flag = false;
    const int shape = PnNetworkRematch::getMappedEnumValue(entries, dataSource, partId,
                                                           PnNetworkPartEnumMapMgr::sweptShapeMap(),
                                                           PnContextId::eSweptShape, 0, flag);
    defaulted |= flag;
    if (shape <= 0) return false;
    query.shape = shape;
  } else {
    PnDataPartLookup lookup;
    PnPartCatalog* catalog = manager.getCatalog();
    if (catalog != nullptr &&
        catalog->findPartFamilyById(catalog->getCatalogFileForDomain(PnDomain::ePipe), query.familyId, lookup))
      query.shape = static_cast<std::int32_t>(lookup.getSweptShape());
  }
  // A circular pipe needs its inner diameter in `a`. Every other shape, also one the catalog
  // lookup did not settle, needs inner width in `a` and inner height in `b`.
  if (query.shape == static_cast<std::int32_t>(PnSweptShape::eCircular)) {
    if (!readReal(PnContextId::ePipeInnerDiameter, entries, dataSource, partId, query.a, defaulted)) return false;
  } else {
    if (!readReal(PnContextId::ePipeInnerWidth, entries, dataSource, partId, query.a, defaulted) ||
        !readReal(PnContextId::ePipeInnerHeight, entries, dataSource, partId, query.b, defaulted))
      return false;
  }
  // The result is ignored on purpose: wall thickness narrows the match when it is mapped, but a
  // pipe can be described without it.
  readReal(PnContextId::eWallThickness, entries, dataSource, partId, query.c, defaulted);
  return true;
}

// The structure a part's mapping describes; a missing size is 0.
void describeStructure(const Entries& entries, const EvRmCString& dataSource, const OxDbObjectId& partId,
                       PnPartMgr& manager, Described& query, bool& defaulted) {
  readCatalogIdentity(entries, dataSource, partId, query.familyId, query.sizeRowId, defaulted);
  // Set before the branches, so a family that the catalog does not find leaves the structure with
  // the default type.
  query.partType = kDefaultStructurePartType;
  if (query.familyId.empty()) {
    bool flag = false;
    query.partType = PnNetworkRematch::getMappedEnumValue(entries, dataSource, partId,
                                                          PnNetworkPartEnumMapMgr::partTypeMap(), kPartType,
                                                          kDefaultStructurePartType, flag);
    defaulted |= flag;
    flag = false;
    const int shape = PnNetworkRematch::getMappedEnumValue(entries, dataSource, partId,
                                                           PnNetworkPartEnumMapMgr::boundingShapeMap(),
                                                           PnContextId::eStructBoundingShape, 0, flag);
    defaulted |= flag;
    // Ids of 0 and below become 0, meaning no shape. Unlike describePipe this does not give up, as
    // a structure may still be found by type and sizes or by the defaults.
    query.shape = shape > 0 ? shape : 0;
  } else {
    PnDataPartLookup lookup;
    PnPartCatalog* catalog = manager.getCatalog();
    if (catalog != nullptr &&
        catalog->findPartFamilyById(catalog->getCatalogFileForDomain(PnDomain::eStructure), query.familyId, lookup)) {
      query.partType = lookup.getPartType();
      query.shape = static_cast<std::int32_t>(lookup.getBoundingShape());
    }
  }
  // A cylinder is described by its inner diameter alone. Any other shape, 0 included, puts width,
  // length and height in `a`, `b` and `c`, an order that must agree with the arguments of
  // findOrAddSizeFilter.
  if (query.shape == static_cast<std::int32_t>(PnBoundingShape::eCylinder)) {
    readReal(PnContextId::eStructInnerDiameter, entries, dataSource, partId, query.a, defaulted);
  } else {
    readReal(PnContextId::eStructInnerWidth, entries, dataSource, partId, query.a, defaulted);
    readReal(PnContextId::eStructInnerLength, entries, dataSource, partId, query.b, defaulted);
    readReal(PnContextId::eStructHeight, entries, dataSource, partId, query.c, defaulted);
  }
}

// A null result is how both callers learn that the matcher gave no size, upon which they try the
// mapping's defaults.
OxDbObjectId findOrAdd(PnGravityContentMatcher& matcher, PnPartMgr& manager, const Described& part) {
  OxDbObjectId sizeFilter;
  matcher.findOrAddSizeFilter(sizeFilter, manager, part.partType, part.shape, part.a, part.b, part.c, part.familyId,
                              part.sizeRowId);
  return sizeFilter;
}

// The entries' defaults as the property list the content matchers' drivers read: the
// source field as the first text, the context's display name (the target as it stands
// when it names no context), and the default in the entry's target unit.
std::vector<PnMatcherProperty> defaultProperties(const Entries& entries) {
  std::vector<PnMatcherProperty> properties;
  properties.reserve(entries.size());
  for (const PnvMappingEntry& entry : entries) {
    PnMatcherProperty& property = properties.emplace_back();
    property.first = entry.sourceField;
    property.name = PnNetworkPartEnumMapMgr::hasContextName(entry.targetProperty)
                        ? PnNetworkPartEnumMapMgr::getContextDisplayName(
                              PnNetworkPartEnumMapMgr::getContextId(entry.targetProperty))
                        : EvRmCString(entry.targetProperty);
    property.value = entry.defaultValue;
    property.unit = entry.targetUnit;
    // The text is rewritten only when the conversion changes its leading number, so a default that
    // needs no conversion keeps its exact spelling. Seventeen significant digits are enough to
    // read the same double back.
    const double number = PnvPropertyMapping::leadingNumber(entry.defaultValue);
    if (const double converted = PnvPropertyMapping::convertToTarget(entry, number); converted != number) {
      wchar_t text[40];
      std::swprintf(text, std::size(text), L"%.17g", converted);
      property.value = text;
    }
  }
  return properties;
}

// The driver is a template argument, so pipes and structures share this wrapper while each keeps
// its own matching function. Only the defaults take part; no source value of a part is read.
template <void (*Driver)(OxDbObjectId&, const std::vector<PnMatcherProperty>&, const OxDbObjectId&, PnPartMgr&)>
OxDbObjectId matchDefaults(const Entries& entries, const OxDbObjectId& partsListId, PnPartMgr& manager) {
  OxDbObjectId sizeFilter;
  Driver(sizeFilter, defaultProperties(entries), partsListId, manager);
  return sizeFilter;
}

// Writes the mapped real of the attribute name to the attribute of that name.
bool writeMappedReal(IPnAttributeBin& bin, std::uint32_t attributeId, const Entries& entries,
                     const EvRmCString& dataSource, const OxDbObjectId& partId) {
  // The attribute is left untouched when the mapping gives no value. Whether a default was used is
  // dropped here, since rematchParts reports only the defaults used in matching a size.
  double value = 0.0;
  bool defaulted = false;
  if (!PnNetworkRematch::getMappedRealValue(static_cast<int>(attributeId), entries, dataSource, partId, value,
                                            defaulted))
    return false;
  PnAttribute attribute(attributeId);
  attribute.setRealValue(value);
  bin.setAttribute(attribute, nullptr);
  return true;
}

void applyMappedPipeElevations(PnDbPipe& pipe, const Entries& entries, const EvRmCString& dataSource) {
  if (!pipe.isWriteEnabled()) return;
  // One elevation is chosen for each end: the first of the listed ids that has an entry, so a
  // mapping with both start crown and start invert writes the crown. The choice goes by the entry,
  // not by its value; if the chosen entry yields none, that end keeps its elevation. 0 means that
  // none of the three is mapped.
  const auto firstWithEntry = [&](std::initializer_list<std::uint32_t> ids) {
    for (const std::uint32_t id : ids)
      if (entryOf(entries, propertyName(static_cast<int>(id), true)) != nullptr) return id;
    return 0u;
  };
  using namespace PnPipeAttributeId;
  for (const std::uint32_t id : {firstWithEntry({kStartCrownElevation, kPipeStartElevation, kStartInvertElevation}),
                                 firstWithEntry({kEndCrownElevation, kPipeEndElevation, kEndInvertElevation})})
    if (id != 0) writeMappedReal(pipe, id, entries, dataSource, pipe.objectId());
}

void applyMappedStructureValues(PnDbStructure& structure, const Entries& entries, const EvRmCString& dataSource) {
  // Attributes are written below, so a structure that is not open for write is left as it is.
  if (!structure.isWriteEnabled()) return;
  EvRmCString bench;
  bool defaulted = false;
  if (PnNetworkRematch::getMappedTextValue(kStructBenchType, entries, dataSource, structure.objectId(), bench,
                                           defaulted)) {
    PnAttribute attribute(PnStructureAttributeId::kStructureBenchType);
    // The mapped text is stored as a number: "2" becomes 2, and a text that does not begin with a
    // number becomes 0.
    attribute.setIntValue(leadingInteger(bench));
    structure.setAttribute(attribute, nullptr);
  }
  writeMappedReal(structure, PnStructureAttributeId::kStructureSumpDepth, entries, dataSource, structure.objectId());
}

// One class's parts of the network that the data source created: each takes the
// mapping's own attributes, then the matched size, then what the size change overwrote.
template <class Part, class Match, class Shared, class ApplyAfter>
Oxad::ErrorStatus rematchParts(const PnvPropertyMapping& mapping, const std::vector<OxDbObjectId>& partIds,
                               const std::unordered_set<OxDbObjectId>& created, const EvRmCString& dataSource,
                               PnPartMgr& manager, const EvRmCString& (PnPartMgr::*family)() const,
                               Match match, Shared shared, ApplyAfter applyAfter, bool keepStatus,
                               Oxad::ErrorStatus status) {
  Entries entries;
  mapping.getEntries(Part::desc(), entries);
  // Decides how sizes are found for the whole class. If the entries count as a plain property
  // list, one size is matched from the defaults and shared by the parts; otherwise each part is
  // matched from its own source values.
  const bool allDefaults = isPlainPropertyList(defaultProperties(entries));
  OxDbObjectId sharedMatch;
  if (allDefaults) {
    sharedMatch = shared(entries);
    if (sharedMatch.isNull()) report(kNoPartName, std::wstring());
  }
  if (entries.empty()) return status;
  for (const OxDbObjectId& id : partIds) {
    // The network may hold parts that did not come from this data source; those keep their
    // attributes and size.
    if (created.count(id) == 0 || !id.isValid()) continue;
    OxDbObjectId sizeFilter;
    bool defaulted = false;
    std::wstring name;
    {
      // The part is open only within this block. swapPartSize below is given just the id, so the
      // part is let go first and opened again afterwards.
      const PnOpenedObject<Part> part(id, OxDb::kForWrite, typename PnOpenedObject<Part>::Typed{});
      if (!part) continue;
      const Oxad::ErrorStatus applied = mapping.applyToObject(*part);
      // With `keepStatus` each part's result replaces the one before, so the last part opened
      // decides. Without it, the status passed in is returned unchanged.
      if (keepStatus) status = applied;
      // Tested after applyToObject, so the parts get their mapped attributes even when no shared
      // size was found.
      if (allDefaults && sharedMatch.isNull()) continue;
      // `defaulted` stays false for a shared match, so no message about defaults is reported part
      // by part.
      sizeFilter = allDefaults ? sharedMatch : match(entries, id, defaulted);
      name = part->getName();
    }
    // The part keeps its present size; the attributes applied above stay.
    if (sizeFilter.isNull()) {
      report(kNotMatched, name);
      continue;
    }
    int changed = 0;
    // The member pointer picks the pipe or the structure family of the manager, which lets one
    // template serve both classes.
    PnNetworkUtils::swapPartSize(changed, id, (manager.*family)(), sizeFilter);
    // Must follow the swap: values written before it could be replaced by those of the new size.
    // If the part does not open again, only this step is left out.
    if (const PnOpenedObject<Part> part(id, OxDb::kForWrite, typename PnOpenedObject<Part>::Typed{}); part)
      applyAfter(*part, entries);
    if (defaulted) report(kDefaultsMatched, name);
  }
  return status;
}

Oxad::ErrorStatus rematchSlot(PnDbNetwork& network, const OxDbObjectId& mappingId) {
  return PnNetworkRematch::rematch(network, mappingId);
}

// The drawing's part property mappings, structure by structure (each opened for write).
int applyMappingsToStructures(PnDbNetwork& network, bool flag) {
  std::vector<OxDbObjectId> ids;
  network.getStructureIds(ids);
  int applied = 0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite, PnOpenedObject<PnDbStructure>::Typed{});
    if (structure && structure->applyPartPropertyMappings(flag)) ++applied;
  }
  return applied;
}

// The lambda runs while static objects are initialised and puts this file's functions into the
// shared slots, so callers can reach them through the slots alone. The bool exists to give the
// lambda a reason to run.
const bool g_slotsFilled = [] {
  PnNetworkSlots& slots = pnNetworkSlots();
  slots.rematchPartsToCatalog = &rematchSlot;
  slots.applyPartPropertyMappingsToStructures = &applyMappingsToStructures;
  return true;
}();

}  // namespace

// Takes the source value first and the entry's default second, both converted to the target unit.
// `value` is unchanged on false, and without an entry `defaulted` is too, so callers set it
// beforehand.
bool PnNetworkRematch::getMappedRealValue(int id, const Entries& entries, const EvRmCString& dataSource,
                                          const OxDbObjectId& objectId, double& value, bool& defaulted) {
  const PnvMappingEntry* entry = entryOf(entries, propertyName(id, true));
  if (entry == nullptr) return false;
  PnAttribute stored;
  double found = 0.0;
  defaulted = false;
  // A stored text is preferred to the stored real and read by its leading number. A result of 0
  // counts as no value: with a source of 0 and a default of "12", the default is used and
  // `defaulted` becomes true.
  if (sourceValue(objectId, dataSource, *entry, stored) &&
      (found = stored.text().empty() ? stored.realValue() : PnvPropertyMapping::leadingNumber(stored.text())) != 0.0) {
    value = PnvPropertyMapping::convertToTarget(*entry, found);
    return true;
  }
  if (entry->defaultValue.empty()) return false;
  value = PnvPropertyMapping::convertToTarget(*entry, PnvPropertyMapping::leadingNumber(entry->defaultValue));
  // Flagged only when a source field was named and gave nothing. An entry that has just a default
  // is meant to use it and is not reported.
  defaulted = !entry->sourceField.empty();
  return true;
}

bool PnNetworkRematch::getMappedTextValue(int id, const Entries& entries, const EvRmCString& dataSource,
                                          const OxDbObjectId& objectId, EvRmCString& value, bool& defaulted) {
  const PnvMappingEntry* entry = entryOf(entries, propertyName(id, true));
  if (entry == nullptr) return false;
  PnAttribute stored;
  defaulted = false;
  if (sourceValue(objectId, dataSource, *entry, stored) && !stored.text().empty()) {
    value = stored.text();
    // Each translation pairs a target with the list of source texts that stand for it. With target
    // "Concrete" and sources "CONC;RCP", a stored "RCP" becomes "Concrete". The loop must end at
    // the first hit, because `value` has changed by then and could match a later list. A text in
    // no list is returned as it is.
    for (const auto& [target, sources] : entry->translations)
      if (listHolds(sources, value)) {
        value = target;
        break;
      }
    return true;
  }
  if (entry->defaultValue.empty()) return false;
  value = entry->defaultValue;
  defaulted = !entry->sourceField.empty();
  return true;
}

// Tries the translations, then the vocabulary's own names without regard to case, then the entry's
// default. `defaulted` is written only when that default is used, so callers must clear it first.
int PnNetworkRematch::getMappedEnumValue(const Entries& entries, const EvRmCString& dataSource,
                                         const OxDbObjectId& objectId, const PnNetworkPartDataMap& vocabulary,
                                         int contextId, int defaultId, bool& defaulted) {
  // Only Context names are looked up here, not attribute names as in the real and text readers.
  const PnvMappingEntry* entry = entryOf(entries, propertyName(contextId, false));
  if (entry == nullptr) return defaultId;
  int result = defaultId;
  PnAttribute stored;
  if (!objectId.isNull() && sourceValue(objectId, dataSource, *entry, stored)) {
    const std::wstring raw = stored.text();
    for (const auto& [target, sources] : entry->translations)
      if (listHolds(sources, raw)) {
        result = vocabulary.getId(target);
        break;
      }
    // Still the default id means that no translation applied, or that its target led to the
    // default id again; the raw text is then compared with the names.
    if (result == defaultId) {
      std::vector<int> ids;
      vocabulary.getIds(ids);
      for (const int id : ids)
        if (WinNoCase::equals(vocabulary.getName(id), raw)) {
          result = id;
          break;
        }
    }
  }
  if (result == defaultId && !entry->defaultValue.empty()) {
    const int fromDefault = vocabulary.getId(entry->defaultValue);
    // A default text that leads to `defaultId` changes nothing and so is not reported as a default
    // used.
    if (fromDefault != defaultId) {
      result = fromDefault;
      defaulted = !entry->sourceField.empty();
    }
  }
  return result;
}

OxDbObjectId PnNetworkRematch::matchPipeFromMapping(const OxDbObjectId& partsListId, const Entries& entries,
                                                    const EvRmCString& dataSource, const OxDbObjectId& pipeId,
                                                    PnPartMgr& manager, PnPipeMatcher& matcher, bool& defaulted) {
  defaulted = false;
  Described query;
  // A pipe without a shape or a needed size ends here, and the defaults are not tried;
  // rematchParts then reports it as not matched.
  if (!describePipe(entries, dataSource, pipeId, manager, query, defaulted)) return OxDbObjectId();
  const OxDbObjectId found = findOrAdd(matcher, manager, query);
  if (!found.isNull()) return found;
  const OxDbObjectId fallback = matchDefaults<matchPipeProperties>(entries, partsListId, manager);
  // A size found through the defaults counts as defaulted even if no single value was flagged
  // while the pipe was described.
  if (!fallback.isNull()) defaulted = true;
  return fallback;
}

OxDbObjectId PnNetworkRematch::matchStructureFromMapping(const OxDbObjectId& partsListId, const Entries& entries,
                                                         const EvRmCString& dataSource,
                                                         const OxDbObjectId& structureId, PnPartMgr& manager,
                                                         PnStructureMatcher& matcher, bool& defaulted) {
  defaulted = false;
  Described query;
  // The description cannot fail, so unlike a pipe a structure always gets a search by its sizes,
  // and the defaults when that finds nothing.
  describeStructure(entries, dataSource, structureId, manager, query, defaulted);
  const OxDbObjectId found = findOrAdd(matcher, manager, query);
  if (!found.isNull()) return found;
  const OxDbObjectId fallback = matchDefaults<matchStructureProperties>(entries, partsListId, manager);
  if (!fallback.isNull()) defaulted = true;
  return fallback;
}

Oxad::ErrorStatus PnNetworkRematch::rematch(PnDbNetwork& network, const OxDbObjectId& mappingId) {
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  const PnOpenedObject<PnvPropertyMapping> mapping(mappingId, OxDb::kForRead, PnOpenedObject<PnvPropertyMapping>::Typed{});
  if (!mapping) return Oxad::eInvalidInput;
  // The network's own attributes come first and do not depend on the data source, so they stay
  // applied when the source is not found below.
  if (Entries own; mapping->getEntries(PnDbNetwork::desc(), own) && !own.empty())
    status = mapping->applyToObject(network);

  const EvRmCString dataSource = mapping->getDataSourceName();
  OxDbObjectId sourceId;
  if (PnDataSourceMgr().findDataSource(dataSource, sourceId) != Oxad::eOk) return status;
  std::vector<OxDbObjectId> createdIds;
  std::vector<const OxRxClass*> classes;
  {
    const PnOpenedObject<PnvDataSource> source(sourceId, OxDb::kForRead, PnOpenedObject<PnvDataSource>::Typed{});
    if (!source) return status;
    source->getCreatedIds(createdIds);
    source->getCreatedClasses(classes);
  }
  // A hash set: a large import makes every membership test count.
  const std::unordered_set<OxDbObjectId> created(createdIds.begin(), createdIds.end());
  const auto createdClass = [&](const OxRxClass* cls) {
    // Compared by descriptor, so a class derived from the pipe or structure class does not count.
    for (const OxRxClass* each : classes)
      if (each == cls) return true;
    return false;
  };
  PnPartCatalogId catalogId;
  PnPartMgr manager(getCurrentPartCatalogId(catalogId));
  // The manager serves pipes and structures alike and must know the network's drawing before
  // either is matched.
  manager.setDatabase(network.database());
  const OxDbObjectId partsListId = partsListOf(network);

  // A class the data source created nothing of is skipped whole, without collecting its ids or
  // making a matcher.
  if (createdClass(PnDbPipe::desc())) {
    std::vector<OxDbObjectId> pipes;
    network.getPipeIds(pipes);
    PnPipeMatcher matcher(partsListId);
    // The lambdas supply what differs between the classes: the match of one part, the match shared
    // by all and the values written back after the swap. They capture by reference, which holds
    // because rematchParts uses them only during the call.
    status = rematchParts<PnDbPipe>(
        *mapping, pipes, created, dataSource, manager, &PnPartMgr::getPipeFamily,
        [&](const Entries& entries, const OxDbObjectId& id, bool& defaulted) {
          return matchPipeFromMapping(partsListId, entries, dataSource, id, manager, matcher, defaulted);
        },
        [&](const Entries& entries) { return matchDefaults<matchPipeProperties>(entries, partsListId, manager); },
        [&](PnDbPipe& pipe, const Entries& entries) { applyMappedPipeElevations(pipe, entries, dataSource); }, false,
        status);
  }
  if (createdClass(PnDbStructure::desc())) {
    std::vector<OxDbObjectId> structures;
    network.getStructureIds(structures);
    PnStructureMatcher matcher(partsListId);
    // Same course as for pipes, but with `keepStatus` true, so the result of applying the mapping
    // to structures becomes the returned status.
    status = rematchParts<PnDbStructure>(
        *mapping, structures, created, dataSource, manager, &PnPartMgr::getStructureFamily,
        [&](const Entries& entries, const OxDbObjectId& id, bool& defaulted) {
          return matchStructureFromMapping(partsListId, entries, dataSource, id, manager, matcher, defaulted);
        },
        [&](const Entries& entries) {
          return matchDefaults<matchStructureProperties>(entries, partsListId, manager);
        },
        [&](PnDbStructure& structure, const Entries& entries) {
          applyMappedStructureValues(structure, entries, dataSource);
        },
        true, status);
  }
  return status;
}
