// PnStyleOptionTable.cpp — registering, defaulting, listing and reading style options.
#include "style/PnStyleOptionTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "frame/PnResourceModule.h"
#include "ox/OxGeTol.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {

using TypeKind = PnAttributeTypeInfo::Kind;

// Builds the type definition that registerDefinitions hands to the registry. Each Kind needs its
// own case: without one, info stays null and is dereferenced right after the switch.
std::unique_ptr<PnAttributeTypeInfo> describe(const PnStyleOption& option) {
  std::unique_ptr<PnAttributeTypeInfo> info;
  switch (option.kind) {
    case PnStyleOption::Kind::eEnumeration:
      // An enumeration without a value list gets an empty one, so a null pointer in the table is
      // allowed.
      info = std::make_unique<PnAttributeTypeInfo>(option.values != nullptr ? *option.values : PnvEnumValueList());
      break;
    case PnStyleOption::Kind::eSize:
      info = PnAttributeTypeInfo::makeReal(option.formatCode);
      info->setRange({0.0, std::numeric_limits<double>::max(), true, true});
      break;
    case PnStyleOption::Kind::ePercent:
      info = std::make_unique<PnAttributeTypeInfo>(TypeKind::ePercent);
      info->setParameter(option.formatCode);
      // A percent is held as a fraction with 1.0 as the upper end, which is why the size
      // calculations multiply it by the view size without dividing by 100.
      info->setRange({0.0, 1.0, false, true});
      break;
    case PnStyleOption::Kind::eScale:
      info = std::make_unique<PnAttributeTypeInfo>(TypeKind::eScale);
      info->setParameter(option.formatCode);
      break;
    case PnStyleOption::Kind::eBoolean: info = std::make_unique<PnAttributeTypeInfo>(TypeKind::eBoolean); break;
    case PnStyleOption::Kind::eObjectId: info = PnAttributeTypeInfo::makeObjectId(); break;
    case PnStyleOption::Kind::eColor: info = std::make_unique<PnAttributeTypeInfo>(TypeKind::eColor); break;
  }
  info->setGroupCode(static_cast<std::uint32_t>(option.group));
  // One non-zero id is enough to set both ids and the module key, so the other may be passed on as
  // 0.
  if (option.displayResource != 0 || option.descriptionResource != 0) {
    info->setResourceIds(option.displayResource, option.descriptionResource);
    info->setResourceModule(PnStyleOptionTable::kResourceModuleKey);
  }
  info->setExtraFlag(option.extraFlag);
  return info;
}

// Selects the options whose default is written as a real. A new real-valued Kind must be added
// here, or setDefaults would cut its default down to an integer.
bool isRealOption(PnStyleOption::Kind kind) {
  return kind == PnStyleOption::Kind::eSize || kind == PnStyleOption::Kind::ePercent ||
         kind == PnStyleOption::Kind::eScale;
}

// The value kinds an integer, enumeration or boolean is taken from.
bool givesInteger(std::uint32_t kind) {
  // Object id kinds count as well, so readInt also accepts an attribute that readId accepts.
  return PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind);
}

}  // namespace

PnvEnumValueList PnStyleOptionTable::makeValueList(std::initializer_list<std::pair<int, int>> values) {
  PnvEnumValueList list(kResourceModuleKey);
  for (const auto& [value, text] : values) list.addValue(value, text);
  return list;
}

void PnStyleOptionTable::registerNames() const {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const PnStyleOption& option : m_options) {
    // The resource id takes precedence over the literal. Its text is loaded now, at registration,
    // and not when the name is later shown.
    if (option.nameResource != 0)
      registry.registerName(option.id, option.name, loadModuleString(option.nameResource), option.nameFlag);
    else if (option.nameLiteral != nullptr)
      registry.registerName(option.id, option.name, option.nameLiteral, option.nameFlag);
  }
}

void PnStyleOptionTable::registerDefinitions() const {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const PnStyleOption& option : m_options) registry.registerTypeInfo(option.id, describe(option));
}

void PnStyleOptionTable::setDefaults(IPnAttributeBin& bin) const {
  for (const PnStyleOption& option : m_options) {
    // Options without a default are left unset in the bin, so later reads of them return false
    // until something else writes a value.
    if (!option.hasDefault) continue;
    // The default is held as a double for every kind. Object ids ignore it and get null;
    // enumerations, booleans and colours are cast, so 1.0 becomes 1, and must fit a 32-bit signed
    // integer.
    if (isRealOption(option.kind)) setReal(bin, option.id, option.defaultValue);
    else if (option.kind == PnStyleOption::Kind::eObjectId) setId(bin, option.id, OxDbObjectId::kNull);
    else setInt(bin, option.id, static_cast<std::int32_t>(option.defaultValue));
  }
}

void PnStyleOptionTable::appendListedIds(std::vector<std::uint32_t>& ids) const {
  for (const PnStyleOption& option : m_options)
    if (!option.extraFlag) ids.push_back(option.id);
}

// The result points into the array behind the span, which the table does not own, so it is valid
// only as long as that array. An unknown id gives null.
const PnStyleOption* PnStyleOptionTable::find(std::uint32_t id) const {
  const auto it = std::find_if(m_options.begin(), m_options.end(), [id](const PnStyleOption& o) { return o.id == id; });
  return it == m_options.end() ? nullptr : &*it;
}

bool PnStyleOptionTable::readInt(const IPnAttributeBin& bin, std::uint32_t id, std::int32_t& value) {
  PnAttribute attribute(id);
  // A value of the wrong kind is treated like a missing one. As the output is then untouched,
  // callers can preset a marker such as -1 and ignore the result.
  if (bin.getAttribute(attribute, nullptr) == 0 || !givesInteger(attribute.kind())) return false;
  value = attribute.intValue();
  return true;
}

bool PnStyleOptionTable::readId(const IPnAttributeBin& bin, std::uint32_t id, OxDbObjectId& value) {
  PnAttribute attribute(id);
  if (bin.getAttribute(attribute, nullptr) == 0 || !PnAttribute::isObjectIdKind(attribute.kind())) return false;
  value = attribute.objectIdValue();
  return true;
}

bool PnStyleOptionTable::readReal(const IPnAttributeBin& bin, std::uint32_t id, double& value) {
  PnAttribute attribute(id);
  if (bin.getAttribute(attribute, nullptr) == 0) return false;
  // The value object is asked before the kind is checked, so an attribute carrying one can give a
  // real even when its own kind is not eReal.
  if (attribute.hasValueObject()) return attribute.valueObject()->getReal(value);
  if (attribute.kind() != PnAttribute::eReal) return false;
  value = attribute.realValue();
  return true;
}

double PnStyleOptionTable::readSize(const IPnAttributeBin& bin, std::uint32_t id) {
  double value = kMissingSize;
  // Sets the marker again after a failed read, so the result does not depend on what a failing
  // value object did to the variable.
  if (!readReal(bin, id, value)) value = kMissingSize;
  return value;
}

bool PnStyleOptionTable::readWallHalfSizes(const IPnAttributeBin& bin, const WallSizeIds& ids, double drawingScale,
                                           double viewSize, double& inner, double& outer) {
  const auto real = [&bin](std::uint32_t id) { return PnStyleOptionTable::readSize(bin, id); };
  // The -1 presets match no valid choice, so an option missing from the bin ends in a false
  // return.
  std::int32_t type = -1, options = -1;
  readInt(bin, ids.type, type);
  readInt(bin, ids.options, options);
  if (type != 1) return false;
  switch (options) {
    case 0:
      // A diameter of 10 at drawing scale 20 gives a half size of 10 * 0.5 * 20 = 100. A missing
      // diameter is scaled in the same way and the function still returns true.
      inner = real(ids.innerDiameter) * 0.5 * drawingScale;
      outer = real(ids.outerDiameter) * 0.5 * drawingScale;
      return true;
    case 1:
      inner = real(ids.innerDiameter) * 0.5;
      outer = real(ids.outerDiameter) * 0.5;
      return true;
    case 2:
      // A fraction of 0.1 in a view of size 300 gives a half size of 0.1 * 300 * 0.5 = 15; the
      // drawing scale plays no part.
      inner = real(ids.innerPercent) * viewSize * 0.5;
      outer = real(ids.outerPercent) * viewSize * 0.5;
      return true;
    default:
      return false;
  }
}

bool PnStyleOptionTable::setInt(IPnAttributeBin& bin, std::uint32_t id, std::int32_t value) {
  PnAttribute attribute(id);
  attribute.setIntValue(value);
  return bin.setAttribute(attribute, nullptr) != 0;
}

bool PnStyleOptionTable::setReal(IPnAttributeBin& bin, std::uint32_t id, double value) {
  PnAttribute attribute(id);
  attribute.setRealValue(value);
  return bin.setAttribute(attribute, nullptr) != 0;
}

bool PnStyleOptionTable::setId(IPnAttributeBin& bin, std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  return bin.setAttribute(attribute, nullptr) != 0;
}

// Tests presence only, whatever the kind, so it can be true for an id where readInt or readReal
// returns false.
bool PnStyleOptionTable::holds(const IPnAttributeBin& bin, std::uint32_t id) {
  PnAttribute attribute(id);
  return bin.getAttribute(attribute, nullptr) != 0;
}

void PnStyleOptionTable::applyPartSizes(const IPnAttributeBin& bin, const PartSizeIds& ids, double drawingScale,
                                        double viewSize, WallOffsets& offsets, bool splitPercent) {
  double inner = 0.0, outer = 0.0;
  // The walls come first because the end lines below copy or measure these offsets. When the style
  // gives no wall sizes, the offsets passed in by the caller stay and are used instead.
  if (readWallHalfSizes(bin, ids.wall, drawingScale, viewSize, inner, outer)) {
    offsets.innerPositive = inner, offsets.innerNegative = -inner;
    offsets.outerPositive = outer, offsets.outerNegative = -outer;
  }
  const auto real = [&bin](std::uint32_t id) { return PnStyleOptionTable::readSize(bin, id); };
  std::int32_t type = -1, options = -1;
  readInt(bin, ids.endType, type);
  readInt(bin, ids.endOptions, options);
  switch (type) {
    case 0: offsets.endPositive = offsets.innerPositive, offsets.endNegative = offsets.innerNegative; break;
    case 1: offsets.endPositive = offsets.outerPositive, offsets.endNegative = offsets.outerNegative; break;
    case 2: {
      // The end line is split in the ratio of the outer offsets; with both at 0 evenly.
      const double sum = std::fabs(offsets.outerNegative) + std::fabs(offsets.outerPositive);
      // With outer offsets 3 and -1 the sum is 4 and r is 0.75, so a length of 8 becomes 6 and -2.
      // The tolerance test prevents a division by zero.
      const double r = sum <= OxGeContext::gTol.equalPoint() ? 0.5 : std::fabs(offsets.outerPositive) / sum;
      double length = 0.0;
      switch (options) {
        case 0: length = real(ids.endSize) * drawingScale; break;
        case 1: length = real(ids.endSize); break;
        case 2: {
          // A fraction of 0.2 in a view of size 100 gives 10. Without splitPercent the end line
          // runs from -10 to 10; with it, 10 is the whole length, so even walls give -5 to 5.
          const double half = real(ids.endPercent) * 0.5 * viewSize;
          if (splitPercent) {
            length = half;
            // Leaves only the inner switch, so the length still goes through the split by r below.
            break;
          }
          // A percent of the view is a half size on each side, as the plan draws it.
          offsets.endPositive = half, offsets.endNegative = -half;
          // Returns at once because the split below would overwrite these extents using a length
          // of 0.
          return;
        }
        // An unknown or missing option must return here; a break would reach the split with length
        // 0 and wipe out the part's own end extents.
        default: return;
      }
      offsets.endPositive = length * r, offsets.endNegative = -length * (1.0 - r);
      break;
    }
    default: break;
  }
}
