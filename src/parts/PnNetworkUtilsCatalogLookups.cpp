// PnNetworkUtilsCatalogLookups.cpp — records compared and filtered, custom part data fields registered, length-unit names.
#include <array>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvResMgr.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "win/WinNoCase.h"

namespace {

// Custom contexts are the dynamic ones the vocabulary hands out from this id.
constexpr int kFirstCustomContext = 1000;
// The contexts of a structure's frame and cover, on either side of its grate.
constexpr int kStructFrame = 514;
constexpr int kStructCover = 516;

// One row per unit. The name is fixed text, while the other texts are resource ids that are loaded
// whenever they are needed.
struct LengthUnit {
  int code;
  const wchar_t* name;
  int displayText;      // the base module's text shown for the unit
  int otherTexts[2];    // the texts a name is recognised by
};
// Each row's display text is also one of its two recognised texts, so a displayed name can be
// turned back into its code. Keep that when adding a row. If two rows load the same text, the
// earlier row wins.
constexpr std::array<LengthUnit, 5> kLengthUnits = {{
    {31, L"inch", 20946, {20721, 20946}},
    {30, L"ft", 20718, {20718, 20715}},
    {25, L"mm", 20751, {20751, 20969}},
    {24, L"cm", 20471, {20471, 20913}},
    {2, L"m", 20749, {20749, 20960}},
}};
constexpr const wchar_t* kDefaultUnitName = L"inch";

// Null means an unknown code; getUnitName then falls back to inch, while getUnitDisplayName
// returns an empty string.
const LengthUnit* unitOf(int code) {
  for (const LengthUnit& unit : kLengthUnits)
    if (unit.code == code) return &unit;
  return nullptr;
}

}  // namespace

// Appends fresh copies and leaves what the target already holds. The result tells only whether the
// domain is non-zero, not whether a field was copied.
bool PnNetworkUtils::copyRelevantFields(std::uint32_t domain, int partType, const PnDataRecord& from,
                                        PnDataRecord& to) {
  for (const PnDataField* field : from.fields())
    if (field != nullptr && isFieldContextRelevant(domain, partType, field->getContextId()))
      to.appendField(new PnDataField(*field));
  return domain != 0;
}

// Compares one way only: the fields of the first record are looked up in the second, and one that
// is missing there does not count as a difference. With a = {x=1, y=2} and b = {x=1} the result is
// true. A null record equals nothing, not even another null.
bool PnNetworkUtils::haveSameFieldValues(const PnDataRecord* a, const PnDataRecord* b) {
  if (a == nullptr || b == nullptr) return false;
  for (const PnDataField* field : a->fields()) {
    if (field == nullptr || isContextIdIn514To516(field->getContextId())) continue;
    PnDataField* other = nullptr;
    // The lookup must come first, since it fills the pointer that the comparison uses.
    if (b->findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), other) && !field->isSameValue(other))
      return false;
  }
  return true;
}

int PnNetworkUtils::addFieldToDomainRecord(std::uint32_t domain, int partType, const PnDataField* field) {
  int status = eCatOk;
  addOptionalParameter(status, domain, partType, field);
  return status;
}

bool PnNetworkUtils::getCustomPartDataFields(std::uint32_t domain, int partType, PnDataRecord& record, bool flag) {
  return getCatalogFieldValue(domain, partType, record, flag);
}

// The int carries two kinds of status: eInvalidInput when the part does not open, otherwise a
// catalog status. The part stays open throughout, because the record is reached through it.
int PnNetworkUtils::registerCustomPartDataFields(const OxDbObjectId& partId) {
  const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
  if (!part) return Oxad::eInvalidInput;
  const auto* imp = PnImpNetworkPartBase::cast(part->implementation());
  PnNetworkPartRecord* partRecord = imp != nullptr ? imp->getPartDataRecord() : nullptr;
  PnDataRecord* record = nullptr;
  // Having no record or no fields is not an error; there is simply nothing to register.
  if (partRecord == nullptr || partRecord->getFieldCount() == 0 || partRecord->getDataRecord(record) != Oxad::eOk ||
      record == nullptr)
    return eCatOk;
  PnNetworkCatDef* definition = PnNetworkCatDef::instance();
  if (definition == nullptr) return eCatOk;
  const std::uint32_t domain = static_cast<std::uint32_t>(part->getPartDomain());
  const int partType = part->getPartType();
  int status = eCatOk;
  for (const PnDataField* field : record->fields()) {
    // The header is tested here because its context name is read just below.
    if (field == nullptr || field->getHeader() == nullptr || field->getContextId() < kFirstCustomContext) continue;
    // A field is added to the definition only when its context name is not there yet. One that the
    // definition refuses is not registered for the domain and leaves the status as it was.
    if (definition->hasFieldWithContextName(field->getHeader()->getContextName()) || definition->addField(field, true))
      status = addFieldToDomainRecord(domain, partType, field);
  }
  // This is the status of the last field registered, or eCatOk when there was none.
  return status;
}

EvRmCString PnNetworkUtils::getUnitName(int unitCode) {
  const LengthUnit* unit = unitOf(unitCode);
  return EvRmCString(unit != nullptr ? unit->name : kDefaultUnitName);
}

EvRmCString PnNetworkUtils::getUnitDisplayName(int unitCode) {
  const LengthUnit* unit = unitOf(unitCode);
  return unit != nullptr ? EvResMgr::loadString(kPnvBaseAppName, unit->displayText) : EvRmCString();
}

// Matches without regard to case against the loaded resource texts, not against the fixed names in
// the table. 0 means no match and is not a code of any row.
int PnNetworkUtils::getUnitCodeFromName(const EvRmCString& name) {
  for (const LengthUnit& unit : kLengthUnits)
    for (const int text : unit.otherTexts)
      if (WinNoCase::equals(name, EvResMgr::loadString(kPnvBaseAppName, text)))
        return unit.code;
  return 0;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<int>& PnNetworkUtils::getFrameGrateCoverContextIds() {
  static const std::vector<int> ids = {kStructFrame, PnContextId::eStructGrate, kStructCover};
  return ids;
}
