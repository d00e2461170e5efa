// PnDbStructureRules.cpp — structure rule sets: the collection, the standard rules and the legacy upgrade.
#include "rules/PnDbStructureRules.h"

#include "ev/EvClassNumbers.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "partslist/PnPartsListSlots.h"
#include "pnv/PnAttribute.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnRuleConstants.h"
#include "rules/PnRuleSetCollectionT.h"

// Defines the rule set that structures follow, with one collection per drawing reached through a
// shared collection template. A new set takes its base defaults and then the standard catalog
// rules for structures. Reading from a drawing records the version, drops attributes that the
// rules replaced when the version is recent enough, and leaves the number for the upgrade step,
// which adds the standard rules to older sets. Slots filled at load time give the parts list and
// the frame access to the default set.
PN_DEFINE_DB_CLASS(PnDbStructureRules, PnDbNetworkPartRules, L"PN_STRUCTURE_RULES", PnProxy::kObject, 25, 2067, 1212)

namespace {

using Collection = PnRuleSetCollectionT<PnDbStructureRules, PnDbStructureRules::kCollectionKey>;

constexpr wchar_t kOwnSubclassMarker[] = L"PnDbStructureRules";
constexpr std::uint16_t kFirstLegacyVersion = 300;
// The range includes both ends, so a set read at version 300 or 399 is upgraded.
constexpr std::uint16_t kLastLegacyVersion = 399;
// Attributes the rules took over; sets read at the drop version or later lose them.
constexpr std::uint32_t kDroppedAttributes[] = {0x0205B105, 0x0205B106, 0x0305B131};

// Filled during static initialization, so the parts list can ask for the default set through a
// pointer.
const bool g_slotsFilled = [] {
  pnPartsListSlots().defaultStructureRulesId = &PnDbStructureRules::getDefaultRulesId;
  return true;
}();

}  // namespace

// This and the statics that follow pass straight to the collection template, which is bound to
// this class and its key.
OxDbObjectId PnDbStructureRules::getRulesCollectionId(OxDbDatabase* db, bool create) {
  return Collection::getStyleCollectionId(db, create);
}
OxDbObjectId PnDbStructureRules::getDefaultRulesId(OxDbDatabase* db, bool create) {
  return Collection::getDefaultStyleId(db, create);
}
bool PnDbStructureRules::getRuleSetIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return Collection::getStyleIds(ids, db);
}
OxDbObjectId PnDbStructureRules::getRuleSetId(const EvRmCString& key, OxDbDatabase* db, bool create,
                                              bool ignoreCase) {
  return Collection::getStyleId(key, db, create, ignoreCase);
}
bool PnDbStructureRules::ruleSetExists(const EvRmCString& key, OxDbDatabase* db) {
  return Collection::styleExists(key, db);
}
void PnDbStructureRules::upgradeAllRuleSets(OxDbDatabase* db) { Collection::upgradeAll(db); }

// The base defaults come first, and the standard rules are added to the set they leave.
void PnDbStructureRules::setDefaults() {
  PnDbNetworkPartRules::setDefaults();
  addStandardRules();
}

// If the first rule cannot be added, the second is not tried.
void PnDbStructureRules::addStandardRules() {
  if (addCatalogRule(PnRuleText::kStructureFirstStandardRuleId))
    addCatalogRule(PnRuleText::kStructureSecondStandardRuleId);
}

// Adds the standard rules and nothing more: unlike the pipe upgrade, no legacy attribute values
// are copied into rule parameters here.
void PnDbStructureRules::upgradeLegacyRules() {
  if (m_readVersion < kFirstLegacyVersion || m_readVersion > kLastLegacyVersion) return;
  addStandardRules();
}

// The type name comes from this class's own string; requests for other attributes go on to the
// base class.
int PnDbStructureRules::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == PnDbNetworkRule::kTypeNameAttribute) {
    attribute.setText(loadModuleString(kTypeNameStringId));
    return 1;
  }
  return PnDbNetworkPartRules::getAttribute(attribute, context);
}

Oxad::ErrorStatus PnDbStructureRules::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbNetworkPartRules::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Kept for upgradeLegacyRules, which runs after reading and compares it with the legacy range.
  m_readVersion = static_cast<std::uint16_t>(version);
  // Removal has to follow the base class's read, since that is what fills the set. Sets from
  // versions below the limit keep these attributes.
  if (version >= kDropAttributesVersion)
    for (const std::uint32_t id : kDroppedAttributes) removeOption(id);
  return filer->filerStatus();
}

// Writes the style's fields and then the marker that zexInFields expects next. The order on both
// sides has to match.
Oxad::ErrorStatus PnDbStructureRules::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kOwnSubclassMarker);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbStructureRules::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexInFields(filer, version); es != Oxad::eOk) return es;
  // A missing marker ends the read with eBadDxfSequence instead of taking another class's data for
  // this one.
  return filer->atSubclassData(kOwnSubclassMarker) ? filer->filerStatus() : Oxad::eBadDxfSequence;
}

std::uint16_t PnDbStructureRules::getClassNumber() { return EvClassNumbers::numberOf(desc()); }

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // Registers the default-set lookup in the frame's own slot table, apart from the parts list slot
  // filled above.
  pnFrameCallbacks().getDefaultStructureRulesId = &PnDbStructureRules::getDefaultRulesId;
  return true;
}();

}  // namespace
