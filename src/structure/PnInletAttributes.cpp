// PnInletAttributes.cpp — which inlet and hydraulic attributes a structure has, their values and their switching.
#include "structure/PnInletAttributes.h"

#include <algorithm>
#include <cmath>

#include "catalog/PnDataField.h"
#include "ev/EvOpenScope.h"
#include "ox/OxGeTol.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "siblings/PnFiPipeHydraulics.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnStructureStatus.h"

namespace {

namespace A = PnStructureAttr;
using Rules = PnStructureAttributeRules;
using IdList = PnInletAttributes::IdList;

constexpr Oxad::ErrorStatus kNotPresent = PnStructureStatus::eAttributeNotPresent;
constexpr Oxad::ErrorStatus kDoesNotApply = PnStructureStatus::eAttributeDoesNotApply;
constexpr Oxad::ErrorStatus kRefused = PnStructureStatus::eAttributeRefused;
constexpr Oxad::ErrorStatus kStoreFailed = PnStructureStatus::eAttributeStoreFailed;

// Codes of an attribute change for the base module's change records.
constexpr int kAttributeChangeCode = 11;
constexpr int kAttributeChangeKind = 2;

constexpr wchar_t kStructureSettingsNode[] = L"PnPipeStructure";
constexpr wchar_t kGeometryEngineField[] = L"Geometry_Engine";

bool contains(const IdList& ids, std::uint32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Looks up the ids that belong to one inlet type alone. A type without an entry gives null, which
// the callers take as having no attributes of its own.
const IdList* typeSet(std::int32_t type) {
  const auto& sets = Rules::inletGeometryGroups();
  const auto found = sets.find(static_cast<std::uint32_t>(type));
  return found != sets.end() ? &found->second : nullptr;
}

// Types 1 to 3 share the ids of Rules::inletAttributes() on top of their own set, and the bypass
// rule is tested for these types alone.
bool hasCommonSet(std::int32_t type) { return type >= 1 && type <= 3; }

// The 32-bit values of the deciding attributes go into the value word of the kinds that
// hold one; other kinds are left as they are.
void putWord(PnAttribute& value, std::int32_t word) {
  const std::uint32_t kind = value.kind();
  if (PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind)) value.setIntValue(word);
}

bool isRealValue(const PnAttribute& value) { return value.kind() == PnAttribute::eReal; }

PnAttribute intAttribute(std::uint32_t id, std::int32_t word) {
  PnAttribute value(id);
  value.setIntValue(word);
  return value;
}

// The inlet location of a junction lives in its outflow pipe's hydraulic record.
std::int32_t recordLocation(const PnFiPipeHydraulics& record) { return record.getInt32(PnFiPipeHydraulics::kInletLocation); }

}  // namespace

bool PnInletAttributes::isInletAttribute(std::uint32_t id) {
  for (const auto& [bit, ids] : Rules::inletAttributeGroups())
    if (contains(ids, id)) return true;
  return false;
}

// --- The fixed rules. -------------------------------------------------------------------------

bool PnInletAttributes::isInTypeSet(std::uint32_t id, std::int32_t type) {
  // The type attribute counts as present under any type, even one without a table entry, because
  // it is the value that decides about the others.
  if (id == A::kInletType) return true;
  if (hasCommonSet(type) && contains(Rules::inletAttributes(), id)) return true;
  const IdList* set = typeSet(type);
  return set != nullptr && contains(*set, id);
}

// Starts from the type's sets and takes ids away. For type 2, a bypass id is present at location 0
// and absent at location 2. For type 4, a tailwater elevation id of its set is present at
// condition 0 and absent at condition 1. For type 5 neither test runs, so location and tailwater
// make no difference.
bool PnInletAttributes::isApplicable(std::uint32_t id, std::int32_t type, std::int32_t location,
                                     std::int32_t tailwater) {
  if (!isInTypeSet(id, type)) return false;
  if (hasCommonSet(type) && location != 0 && contains(Rules::bypassAttributes(), id)) return false;
  if (type == 4 && tailwater != 0 && contains(Rules::tailwaterElevationAttributes(), id)) return false;
  return true;
}

IdList PnInletAttributes::buildIdSet(std::int32_t type, std::int32_t location, std::int32_t tailwater) {
  IdList ids{A::kInletType};
  const IdList* set = typeSet(type);
  // Without an own set the answer is the type attribute alone, so switching to such a type takes
  // the other attributes out.
  if (set == nullptr) return ids;
  if (hasCommonSet(type))
    for (const std::uint32_t id : Rules::inletAttributes())
      if (isApplicable(id, type, location, tailwater)) ids.push_back(id);
  for (const std::uint32_t id : *set)
    if (isApplicable(id, type, location, tailwater)) ids.push_back(id);
  return ids;
}

void PnInletAttributes::appendUniqueId(std::uint32_t id, IdList& ids) {
  // Removing first keeps the list free of duplicates and moves the id: appending 7 to {7, 3} gives
  // {3, 7}.
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  ids.push_back(id);
}

EvRmCString PnInletAttributes::getPartFieldName(std::uint32_t id) {
  const auto& names = Rules::partFieldNames();
  const auto found = names.find(id);
  return found != names.end() ? found->second : EvRmCString();
}

// --- The owner's part and bin. ------------------------------------------------------------------

bool PnInletAttributes::isGeometryEnginePart() const {
  // The presence of the field is the marker; its value is not looked at.
  return m_owner != nullptr && m_owner->findPartDataFieldNamed(kGeometryEngineField) != nullptr;
}

const PnDataField* PnInletAttributes::drivingField(std::uint32_t id) const {
  const EvRmCString name = getPartFieldName(id);
  if (name.empty() || !isGeometryEnginePart()) return nullptr;
  // A geometry-engine part may still lack this field. The null answer then makes getAttribute and
  // setAttribute treat the attribute as an ordinary one held in the bin.
  return m_owner->findPartDataFieldNamed(name);
}

// The argument brings the id in and takes the value out. On false the caller has to supply its own
// default.
bool PnInletAttributes::stored(PnAttribute& value) const {
  const PnAttributeBin* bin = m_owner != nullptr ? PnAttributeBin::of(m_owner) : nullptr;
  return bin != nullptr && bin->getAttribute(value);
}

bool PnInletAttributes::store(const PnAttribute& value) const {
  // With a bin at hand the helper answers 1 for a value held already and eOk for one
  // stored; anything else is the write check's or the bin's failure.
  if (m_owner == nullptr || PnAttributeBin::obtain(m_owner) == nullptr) return false;
  const int result = setAttributeIfChanged(m_owner, value);
  return result == 1 || result == Oxad::eOk;
}

std::int32_t PnInletAttributes::getPartInletType() const {
  // 0 means that the part has no say, and getInletType then goes to the bin.
  if (m_owner == nullptr || m_owner->getPartType() != PnPartTypeId::eStructJunction || !isGeometryEnginePart())
    return 0;
  bool grate = false;
  // A grate needs a value for the grate context as well as both size fields; a width without a
  // length does not count.
  if (m_owner->getPartDataFieldValue(PnContextId::eStructGrate, 0) != nullptr)
    grate = m_owner->findPartDataFieldNamed(L"GrateOrCover_CGWidth") != nullptr &&
            m_owner->findPartDataFieldNamed(L"GrateOrCover_CGLength") != nullptr;
  const bool curb = m_owner->findPartDataFieldNamed(L"SurfaceStructure_InletOpenHeight") != nullptr &&
                    m_owner->findPartDataFieldNamed(L"SurfaceStructure_InletOpenWidth") != nullptr;
  // The combined case has to be tested first, otherwise a part with grate and curb would be
  // reported as 1.
  if (grate && curb) return 3;
  if (grate) return 1;
  // 5 is a real answer, unlike 0: a junction part with neither opening has type 5 whatever the bin
  // holds.
  return curb ? 2 : 5;
}

std::vector<OxDbObjectId> PnInletAttributes::outflowPipeIds() const {
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> parts;
  // The owner is used without a test here, so callers must have checked it for null.
  m_owner->getConnectedPartIds(parts);
  for (const OxDbObjectId& id : parts) {
    const int slot = m_owner->findSlotConnectedTo(id);
    if (!m_owner->hasConnectionAt(slot) || !m_owner->isPipeOutflow(slot)) continue;
    // Opening the part as a pipe filters out connected parts that are not pipes or cannot be
    // opened. Ids are returned rather than open objects, so that setInletLocation can open the
    // same pipes for writing.
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (pipe) pipes.push_back(id);
  }
  return pipes;
}

// --- The deciding values. -----------------------------------------------------------------------

std::int32_t PnInletAttributes::getInletType() const {
  // The part's answer goes before the bin, so a type stored earlier does not show through while
  // the part gives one.
  if (const std::int32_t partType = getPartInletType(); partType != 0) return partType;
  PnAttribute type(A::kInletType);
  return stored(type) ? type.intValue() : 0;
}

Oxad::ErrorStatus PnInletAttributes::getInletLocation(std::int32_t& value) const {
  if (m_owner == nullptr || !isInTypeSet(A::kInletLocation, getInletType())) return kDoesNotApply;
  // A junction answers from its first outflow pipe. Without such a pipe, or when its record cannot
  // be read, the bin's value below is used instead.
  if (m_owner->getPartType() == PnPartTypeId::eStructJunction) {
    const std::vector<OxDbObjectId> pipes = outflowPipeIds();
    if (!pipes.empty()) {
      const PnOpenedObject<PnDbPipe> pipe(pipes.front(), OxDb::kForRead);
      PnFiPipeHydraulics record;
      if (pipe && pipe->getHydraulicRecord(record) == Oxad::eOk) {
        value = recordLocation(record);
        return Oxad::eOk;
      }
    }
  }
  PnAttribute location(A::kInletLocation);
  // A location that applies but was never stored reads as 0, under which the bypass attributes are
  // present. This differs from kNoLocation, which stands for a type that has no location.
  value = stored(location) ? location.intValue() : 0;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnInletAttributes::getTailwaterCondition(std::int32_t& value) const {
  if (m_owner == nullptr || !isInTypeSet(A::kTailwaterCondition, getInletType())) return kDoesNotApply;
  PnAttribute condition(A::kTailwaterCondition);
  // The stash has to be asked as well: setInletType calls deciding() after storing the new type
  // but before switchAttributeSet has put stashed values back. With a condition of 1 waiting in
  // the stash, answering 0 at that moment would build the new set with the tailwater elevation ids
  // in it.
  if (stored(condition)) {
    value = condition.intValue();
  } else if (const auto kept = m_stash.find(A::kTailwaterCondition); kept != m_stash.end()) {
    value = kept->second.intValue();
  } else {
    value = 0;
  }
  return Oxad::eOk;
}

PnInletAttributes::Deciding PnInletAttributes::deciding() const {
  Deciding values{getInletType(), kNoLocation, kNoTailwater};
  // The status can be ignored, because a getter that answers eAttributeDoesNotApply leaves the
  // preset value alone.
  getInletLocation(values.location);
  getTailwaterCondition(values.tailwater);
  return values;
}

// --- Listing, reading and writing. ----------------------------------------------------------------

void PnInletAttributes::appendApplicableIds(IdList& ids, std::uint32_t mask) const {
  const Deciding now = deciding();
  for (const auto& [bit, group] : Rules::inletAttributeGroups()) {
    // The mask is tested bit by bit: 5 lists groups 1 and 4 and passes over group 2.
    if ((bit & mask) == 0) continue;
    for (const std::uint32_t id : group)
      if (isApplicable(id, now.type, now.location, now.tailwater)) appendUniqueId(id, ids);
  }
}

Oxad::ErrorStatus PnInletAttributes::getAttribute(PnAttribute& value) const {
  if (m_owner == nullptr) return kNotPresent;
  const std::uint32_t id = value.id();
  if (id == A::kInletType) {
    putWord(value, getInletType());
    return Oxad::eOk;
  }
  if (id == A::kInletLocation || id == A::kTailwaterCondition) {
    std::int32_t word = 0;
    const Oxad::ErrorStatus es = id == A::kInletLocation ? getInletLocation(word) : getTailwaterCondition(word);
    if (es == Oxad::eOk) putWord(value, word);
    return es;
  }
  // Presence is tested before the part's field, so a size that the part has is not reported for an
  // attribute the current type does not have.
  if (const Deciding now = deciding(); !isApplicable(id, now.type, now.location, now.tailwater)) return kNotPresent;
  if (const PnDataField* field = drivingField(id)) {
    // The part's size in drawing units; a factor of 0 leaves it as the catalog gives it.
    double scale = PnNetworkUtils::getUnitsScaleToDrawing(m_owner->database(), field);
    // The factor is compared with the point tolerance, so a nearly zero one counts as 0 too. A
    // field value of 24 gives 12 with a factor of 0.5 and stays 24 with a factor of 0.
    if (std::fabs(scale) <= OxGeContext::gTol.equalPoint()) scale = 1.0;
    if (isRealValue(value)) value.setRealValue(field->getDoubleValue() * scale);
    return Oxad::eOk;
  }
  if (stored(value)) return Oxad::eOk;
  // A present attribute without a stored value still answers eOk, with a null target or 0.0. Other
  // kinds get no default here.
  if (id == A::kBypassTarget) value.setObjectIdValue(OxDbObjectId::kNull);
  else if (isRealValue(value)) value.setRealValue(0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnInletAttributes::setAttribute(const PnAttribute& value) {
  const std::uint32_t id = value.id();
  // The three deciding attributes go to their own setters, because a change of them must also
  // switch the attribute set. Stored directly, they would leave values in the bin that no longer
  // apply.
  if (id == A::kInletType) return setInletType(value.intValue());
  if (id == A::kInletLocation) return setInletLocation(value.intValue());
  if (id == A::kTailwaterCondition) return setTailwaterCondition(value.intValue());
  if (m_owner == nullptr || drivingField(id) != nullptr) return kRefused;
  if (const Deciding now = deciding(); !isApplicable(id, now.type, now.location, now.tailwater)) return kNotPresent;
  // A null target passes without these checks, which is how a bypass target is cleared.
  if (id == A::kBypassTarget && !value.objectIdValue().isNull()) {
    // Another structure of the same network.
    const OxDbObjectId target = value.objectIdValue();
    if (target == m_owner->ownerObject()->objectId()) return kNotPresent;
    const PnOpenedObject<PnDbStructure> structure(target, OxDb::kForRead);
    if (!structure || structure->getNetworkId() != m_owner->getNetworkId()) return kNotPresent;
  }
  return store(value) ? Oxad::eOk : kRefused;
}

// --- Changes of the deciding values. ----------------------------------------------------------------

Oxad::ErrorStatus PnInletAttributes::setInletType(std::int32_t type) {
  // This covers any geometry-engine part, not just junctions, although getPartInletType gives a
  // type for junctions alone.
  if (m_owner == nullptr || isGeometryEnginePart()) return kRefused;
  // The old values must be read before the store below, since they depend on the type in the bin.
  const Deciding before = deciding();
  if (type == before.type) return Oxad::eOk;
  if (!store(intAttribute(A::kInletType, type))) return kRefused;
  // All three values are read again, because the new type may have a location or a tailwater
  // condition that the old one lacked, or the reverse.
  const Deciding after = deciding();
  switchAttributeSet(buildIdSet(before.type, before.location, before.tailwater),
                     buildIdSet(after.type, after.location, after.tailwater));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnInletAttributes::setInletLocation(std::int32_t location) {
  const std::int32_t type = getInletType();
  if (m_owner == nullptr || !isInTypeSet(A::kInletLocation, type)) return kRefused;
  std::int32_t oldLocation = kNoLocation;
  getInletLocation(oldLocation);
  if (location == oldLocation) return Oxad::eOk;
  // The tailwater condition does not change here, but both id sets need it, so that they differ by
  // the location alone.
  std::int32_t tailwater = kNoTailwater;
  getTailwaterCondition(tailwater);
  bool written = false;
  if (m_owner->getPartType() == PnPartTypeId::eStructJunction) {
    // Every outflow pipe takes the value, not only the first.
    for (const OxDbObjectId& id : outflowPipeIds()) {
      PnFiPipeHydraulics record;
      {
        // The read access lives in its own block, so it ends before the same pipe is opened for
        // writing below.
        const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
        if (!pipe || pipe->getHydraulicRecord(record) != Oxad::eOk) continue;
      }
      if (recordLocation(record) == location) continue;
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
      if (!pipe) continue;
      oldLocation = recordLocation(record);
      // The record read above is changed in this one field and written back whole, which keeps its
      // other values.
      record.setInt32(PnFiPipeHydraulics::kInletLocation, location);
      if (pipe->setHydraulicRecord(record) != Oxad::eOk) continue;
      pipe->setNetworkUpdateFlag(true);
      written = true;
    }
  }
  // The bin is the fallback when no pipe took the value: for a structure that is not a junction,
  // or a junction without a writable outflow pipe.
  if (!written && !store(intAttribute(A::kInletLocation, location))) return kStoreFailed;
  if (oldLocation != location)
    switchAttributeSet(buildIdSet(type, oldLocation, tailwater), buildIdSet(type, location, tailwater));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnInletAttributes::setTailwaterCondition(std::int32_t condition) {
  const std::int32_t type = getInletType();
  if (m_owner == nullptr || !isInTypeSet(A::kTailwaterCondition, type)) return kRefused;
  std::int32_t oldCondition = kNoTailwater;
  getTailwaterCondition(oldCondition);
  if (condition == oldCondition) return Oxad::eOk;
  std::int32_t location = kNoLocation;
  getInletLocation(location);
  // Storing comes before switching, so a failed store leaves the attribute set as it was.
  if (!store(intAttribute(A::kTailwaterCondition, condition))) return kStoreFailed;
  // Under type 4, going from 0 to 1 moves the tailwater elevation values from the bin to the
  // stash, and going back to 0 restores them.
  switchAttributeSet(buildIdSet(type, location, oldCondition), buildIdSet(type, location, condition));
  return Oxad::eOk;
}

void PnInletAttributes::switchAttributeSet(const IdList& from, const IdList& to) {
  if (m_owner == nullptr) return;
  for (const std::uint32_t id : from) {
    // An id in both lists stays untouched, so its stored value survives the switch.
    if (contains(to, id)) continue;
    PnAttribute value(id);
    const bool held = stored(value);
    if (held && m_stash.count(id) == 0) m_stash.emplace(id, value);
    // The write check gets the old value and must come before the removal. When it does not answer
    // eOk, the value stays in the bin.
    if (held && assertWriteEnabledThroughImp(m_owner, kAttributeChangeCode, kAttributeChangeKind, &value) == Oxad::eOk)
      PnAttributeBin::of(m_owner)->removeAttribute(id);
  }
  for (const std::uint32_t id : to) {
    if (contains(from, id)) continue;
    if (const auto kept = m_stash.find(id); kept != m_stash.end()) {
      // The value is copied because erasing the entry destroys the one the iterator points to.
      const PnAttribute value = kept->second;
      // The entry is used up here, so the next time this attribute leaves, its value at that time
      // can be stashed.
      m_stash.erase(kept);
      PnAttributeBin* bin = PnAttributeBin::obtain(m_owner);
      if (bin == nullptr) continue;
      PnAttribute current(id);
      const bool held = bin->getAttribute(current);
      // An equal value in the bin needs no write, so no change is announced either.
      if (held && current.hasSameValue(value)) continue;
      // The change record receives the value being replaced, or null when the bin held none.
      if (assertWriteEnabledThroughImp(m_owner, kAttributeChangeCode, kAttributeChangeKind, held ? &current : nullptr) ==
          Oxad::eOk)
        bin->setAttribute(value);
      continue;
    }
    const auto& defaults = Rules::settingsCounterparts();
    const auto source = defaults.find(id);
    // Without a counterpart in the settings the attribute enters with no stored value, and
    // getAttribute then supplies its default.
    if (source == defaults.end()) continue;
    PnAttribute setting(source->second);
    {
      // The block ends the read access to the settings node before the value is worked out and
      // written to the structure.
      const EvReadScope<PnDbSettingsNode> node(PnDbStructure::getSettingsNodeForDatabase(m_owner->database()));
      if (!node.isOpen() || node->getAttribute(setting, nullptr) == 0) continue;
    }
    double real = 0.0;
    // A setting held as a value object has to be computed first, and its number is then taken from
    // the cache. If that fails, the attribute enters without a value.
    if (setting.hasValueObject()) {
      if (!setting.computeRealIntoCache()) continue;
      real = *setting.realCacheSlot();
    } else if (setting.kind() == PnAttribute::eReal) {
      real = setting.realValue();
    } else {
      continue;
    }
    // The setting has an id of its own, so just its number is carried over into a new value under
    // the structure's id.
    PnAttribute value(id);
    value.setRealValue(real);
    store(value);
  }
}

void PnInletAttributes::prunePartDrivenAttributes() {
  if (!isGeometryEnginePart()) return;
  IdList present;
  // 7 is 1 + 2 + 4, all three groups. The list is made before the loop because the removals can
  // take deciding values out of the bin, which would change what counts as present halfway
  // through.
  appendApplicableIds(present, 7);
  PnAttributeBin* bin = PnAttributeBin::of(m_owner);
  if (bin == nullptr) return;
  // An id goes when it is not present now, or when it has a part field name, even if present. The
  // removal does not pass through switchAttributeSet, so these values are not stashed.
  for (const auto& [bit, group] : Rules::inletAttributeGroups())
    for (const std::uint32_t id : group)
      if (!contains(present, id) || !getPartFieldName(id).empty()) bin->removeAttribute(id);
}
