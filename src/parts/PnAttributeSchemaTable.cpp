// PnAttributeSchemaTable.cpp — rows of an attribute vocabulary turned into name and type-information registrations.
#include "parts/PnAttributeSchemaTable.h"

#include <limits>

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {

using Table = PnAttributeSchemaTable;
using BaseKind = PnAttributeTypeInfo::Kind;

// Turns table rows into calls on the attribute registry. Names are registered with the row's
// display text; type information is made by kind, adjusted by the row's flags and the class
// settings, and handed over to the registry. Texts come from the row's own module when it names
// one, otherwise from the default resource module. A row for which no type information can be made
// is skipped by registerTypes, while registerNames still registers its name.
const wchar_t* moduleOf(const Table::Row& row) {
  return row.textModule != nullptr ? row.textModule : getResourceModuleName();
}

// Makes the bare object for the kind, before the row's flags are applied. Null comes back for a
// custom row without a maker or whose maker gives none, and for a value outside the enumeration.
std::unique_ptr<PnAttributeTypeInfo> made(const Table::Row& row) {
  switch (row.kind) {
    case Table::Kind::name: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eStringName);
    case Table::Kind::text: return PnAttributeTypeInfo::make(BaseKind::eStringGeneral, false);
    case Table::Kind::integer: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eIntegerGeneral);
    case Table::Kind::integerPlain: return PnAttributeTypeInfo::make(BaseKind::eIntegerGeneral, false);
    case Table::Kind::count: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eCount);
    case Table::Kind::distance: return PnAttributeTypeInfo::make(BaseKind::eDistance, true);
    case Table::Kind::dimension: return PnAttributeTypeInfo::make(BaseKind::eDimension, true);
    case Table::Kind::coordinate: return PnAttributeTypeInfo::make(BaseKind::eCoordinate, true);
    case Table::Kind::elevation: return PnAttributeTypeInfo::make(BaseKind::eElevation, true);
    case Table::Kind::direction: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eDirection);
    case Table::Kind::slope: return PnAttributeTypeInfo::make(BaseKind::eSlope, true);
    case Table::Kind::station: return std::make_unique<PnAttributeTypeInfoDerivedStation>(0, true, OxDbObjectId::kNull);
    case Table::Kind::flow: return PnAttributeTypeInfo::make(BaseKind::eFlow, true);
    case Table::Kind::plainReal: return PnAttributeTypeInfo::make(BaseKind::eRealGeneral, false);
    case Table::Kind::point: return std::make_unique<PnAttributeTypeInfo>(BaseKind::ePoint);
    case Table::Kind::enumeration: {
      // The value list is always the module's own, whatever module the attribute's texts are in.
      PnvEnumValueList list(getResourceModuleName());
      for (const Table::EnumValue& value : row.values) list.addValue(value.value, value.text);
      return std::make_unique<PnAttributeTypeInfo>(list);
    }
    case Table::Kind::side: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eSide);
    case Table::Kind::reference: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eObjectReference);
    case Table::Kind::nameTemplate: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eNameTemplate);
    case Table::Kind::rotation: return PnAttributeTypeInfo::make(BaseKind::eRotation, true);
    case Table::Kind::area: return PnAttributeTypeInfo::make(BaseKind::eArea, true);
    case Table::Kind::time: return PnAttributeTypeInfo::make(BaseKind::eTime, true);
    case Table::Kind::boolean: return std::make_unique<PnAttributeTypeInfo>(BaseKind::eBoolean);
    case Table::Kind::connectedPipeList: return std::make_unique<PnAttributeTypeInfo>(BaseKind::ePerInstance);
    case Table::Kind::custom: return row.maker != nullptr ? row.maker(row) : nullptr;
  }
  return nullptr;
}

}  // namespace

void PnAttributeSchemaTable::registerNames(std::span<const Row> rows) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const Row& row : rows) {
    const EvRmCString display = EvResMgr::loadString(moduleOf(row), row.displayName);
    // The bit is inverted on the way: a row without kNoNameFlag registers its name with true.
    const bool flag = (row.flags & kNoNameFlag) == 0;
    if (row.flags & kSecondEntry) registry.registerNameSecondEntry(row.id, row.name, display, flag);
    else registry.registerName(row.id, row.name, display, flag);
  }
}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeSchemaTable::makeTypeInfo(const Row& row,
                                                                           const ClassSettings& settings) {
  std::unique_ptr<PnAttributeTypeInfo> info = made(row);
  if (info == nullptr) return nullptr;
  if (row.group != 0) info->setGroupCode(row.group);
  const wchar_t* module = moduleOf(row);
  // For example, flags of 131 (1 + 2 + 128) set the display name without a module and the
  // description with one.
  if (row.flags & kNamed) {
    if (row.flags & kDefaultModuleName) info->setDisplayName(row.displayName);
    else info->setDisplayName(row.displayName, module);
  }
  // The module-only form is tried just when there is no description, because a described row
  // passes the module along with its text.
  if (row.flags & kDescribed) info->setDescription(row.description, module);
  else if (row.flags & kDescriptionModule) info->setDescription(0, module);
  if (row.flags & kEditCodeOne) info->setEditCode(1);
  // kUnset makes no call, so whatever the new object holds stands; kWritable does call, with
  // false, and so can undo a read-only default.
  if (row.readOnly != kUnset) info->setReadOnly(row.readOnly == kReadOnly);
  if (row.flags & kFullRange) {
    // The lower end is max() negated because min() of a floating type is its smallest positive
    // normal value, not the most negative one. Infinities lie outside the range.
    const double most = std::numeric_limits<double>::max();
    info->setRange({-most, most, true, true});
  }
  if (row.flags & kUnitRange) info->setRange({0.0, 1.0, false, true});
  if (row.flags & kDefaultReference)
    info->setStandardReference(PnvAttributeRegistry::standardReference(settings.defaultsReference));
  // These two settings come from the class and not from the row, so the caller's ClassSettings
  // must carry them when a row has this flag; their defaults are null and 0.
  if (row.flags & kNumberedTemplate) {
    info->setClassFilter(settings.cls);
    info->setNumberingClassCode(settings.numberingClass);
  }
  return info;
}

void PnAttributeSchemaTable::registerTypes(std::span<const Row> rows, const ClassSettings& settings) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // Runs on each call of registerTypes, thus once per table, and ahead of that table's rows.
  registry.registerBaseSchema();
  for (const Row& row : rows) {
    std::unique_ptr<PnAttributeTypeInfo> info = makeTypeInfo(row, settings);
    if (info == nullptr) continue;
    // On the clone path the first object stays owned by `info`, which deletes it at the end of the
    // loop pass; the registry gets the separate object that clone() returned.
    if (row.flags & kRegisteredAsClone) {
      // The base module's clone of a local object is what the registry keeps.
      const PnAttributeTypeInfo& local = *info;
      registry.registerTypeInfo(row.id,
                                std::unique_ptr<PnAttributeTypeInfo>(static_cast<PnAttributeTypeInfo*>(local.clone())));
    } else {
      registry.registerTypeInfo(row.id, std::move(info));
    }
  }
}
