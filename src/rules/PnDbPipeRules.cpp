// PnDbPipeRules.cpp — pipe rule sets: the collection, the standard rules and the legacy upgrade.
#include "rules/PnDbPipeRules.h"

#include "ev/EvClassNumbers.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "partslist/PnPartsListSlots.h"
#include "pnv/PnAttribute.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnRuleConstants.h"
#include "rules/PnRuleSetCollectionT.h"

// Defines the rule set that pipes follow and keeps one collection of such sets per drawing,
// reached through a shared collection template. A new set takes its base defaults and then the
// standard catalog rules. Reading a set from a drawing records the version it was written with,
// and the later upgrade step depends on that version to decide whether old slope and cover
// attributes must move into rule parameters. Initializers at load time hand the default-set lookup
// and the rule copy to the parts list and the frame through slots.
PN_DEFINE_DB_CLASS(PnDbPipeRules, PnDbNetworkPartRules, L"PN_PIPE_RULES", PnProxy::kObject, 25, 2061, 1210)

namespace {

using Collection = PnRuleSetCollectionT<PnDbPipeRules, PnDbPipeRules::kCollectionKey>;

constexpr wchar_t kOwnSubclassMarker[] = L"PnDbPipeRules";
// The legacy upgrade runs for sets read at these versions.
constexpr std::uint16_t kFirstLegacyVersion = 300;
// Both ends count: versions 300 and 399 are upgraded, 299 and 400 are not.
constexpr std::uint16_t kLastLegacyVersion = 399;
// Marks a value not read yet. It does not reach a rule, because the upgrade stops unless all four
// values were read.
constexpr double kUnreadValue = -1e20;

// Runs during static initialization; the flag itself carries no information.
const bool g_slotsFilled = [] {
  pnPartsListSlots().defaultPipeRulesId = &PnDbPipeRules::getDefaultRulesId;
  // A part carried into a network of another drawing takes copies of its own rules.
  pnPartsListSlots().copyRuleInto = [](const OxDbObjectId& ruleId, OxDbDatabase* db) {
    return PnDbNetworkRule::createCopy(ruleId, db);
  };
  return true;
}();

}  // namespace

// This and the statics after it forward to the collection template, which is bound to this class
// and its collection key 289.
OxDbObjectId PnDbPipeRules::getRulesCollectionId(OxDbDatabase* db, bool create) {
  return Collection::getStyleCollectionId(db, create);
}
OxDbObjectId PnDbPipeRules::getDefaultRulesId(OxDbDatabase* db, bool create) {
  return Collection::getDefaultStyleId(db, create);
}
bool PnDbPipeRules::getRuleSetIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  return Collection::getStyleIds(ids, db);
}
OxDbObjectId PnDbPipeRules::getRuleSetId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase) {
  return Collection::getStyleId(key, db, create, ignoreCase);
}
bool PnDbPipeRules::ruleSetExists(const EvRmCString& key, OxDbDatabase* db) { return Collection::styleExists(key, db); }
void PnDbPipeRules::upgradeAllRuleSets(OxDbDatabase* db) { Collection::upgradeAll(db); }

void PnDbPipeRules::setDefaults() {
  PnDbNetworkPartRules::setDefaults();
  // A new set follows the standard rules from the start.
  addStandardRules();
}

// The second rule is tried only when adding the first succeeded, so a set does not get the second
// rule alone by this path.
void PnDbPipeRules::addStandardRules() {
  if (addCatalogRule(PnRuleText::kPipeFirstStandardRuleId)) addCatalogRule(PnRuleText::kPipeSecondStandardRuleId);
}

// Moves the four legacy slope and cover values into the parameters of the set's cover and slope
// rules. The standard rules are added first so that there can be a rule to receive them, and the
// old attributes are read before they are removed.
void PnDbPipeRules::upgradeLegacyRules() {
  if (m_readVersion < kFirstLegacyVersion || m_readVersion > kLastLegacyVersion) return;
  if (assertWriteEnabled() != Oxad::eOk) return;
  addStandardRules();
  // The order fixes the meaning of values[0] to values[3], which the target list below relies on:
  // minimum slope, maximum slope, minimum cover, maximum cover.
  const std::uint32_t ids[] = {kLegacyMinimumSlope, kLegacyMaximumSlope, kLegacyMinimumCover, kLegacyMaximumCover};
  double values[4] = {kUnreadValue, kUnreadValue, kUnreadValue, kUnreadValue};
  bool allRead = true;
  for (int i = 0; i < 4; ++i) {
    PnAttribute value(ids[i]);
    // An attribute that is absent or is not a real number counts as unread.
    if (getAttribute(value, nullptr) && value.kind() == PnAttribute::eReal)
      values[i] = value.realValue();
    else
      allRead = false;
  }
  // The old attributes go even when some could not be read. The list also holds the unused slope
  // and the rule flag, whose values are not carried over.
  for (const std::uint32_t id : {kLegacyMinimumSlope, kLegacySlopeUnused, kLegacyMaximumSlope, kLegacyMinimumCover,
                                 kLegacyMaximumCover, kLegacyRuleFlag})
    removeOption(id);
  // It is all or nothing: with one value missing, the rules keep the parameters they have.
  if (!allRead) return;
  // Rules are recognized by name, so the comparison uses the display text of id 101 and not a
  // fixed English word.
  const std::wstring coverAndSlope = PnDbNetworkRule::getLegacyDisplayText(L"101");
  // Slopes were stored as ratios, the rule takes percent.
  const std::pair<const wchar_t*, double> targets[] = {
      {L"106", values[0] * 100.0}, {L"107", values[1] * 100.0}, {L"111", values[2]}, {L"112", values[3]}};
  for (const OxDbObjectId& id : getRuleIds()) {
    // The rule is opened for writing because its parameters are replaced below, and getName may
    // store a name it had to look up. A rule that does not open is passed over.
    EvWriteScope<PnDbNetworkRule> rule(id);
    if (!rule.isOpen()) continue;
    std::wstring name;
    rule->getName(name);
    if (name != coverAndSlope) continue;
    // This is a copy, so the edits take effect only through setParameters after the loop.
    PnRuleParameterSet parameters = rule->getParameters();
    for (const auto& [legacyId, value] : targets) {
      // Catalog keys are the ids; drawings of other installations may key by display text.
      PnRuleParameter* parameter = parameters.findParameterForWrite(legacyId, PnRuleParameterKind::eReal);
      if (parameter == nullptr)
        parameter = parameters.findParameterForWrite(PnDbNetworkRule::getLegacyDisplayText(legacyId),
                                                     PnRuleParameterKind::eReal);
      // A parameter found under neither key is skipped; the others are still set.
      if (parameter != nullptr) parameter->setRealValue(value);
    }
    rule->setParameters(parameters);
  }
}

// Answers the type name with this class's own text and leaves other attributes to the base class.
int PnDbPipeRules::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == PnDbNetworkRule::kTypeNameAttribute) {
    attribute.setText(loadModuleString(kTypeNameStringId));
    return 1;
  }
  return PnDbNetworkPartRules::getAttribute(attribute, context);
}

Oxad::ErrorStatus PnDbPipeRules::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbNetworkPartRules::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Recorded after the base class has read its fields without error. upgradeLegacyRules tests this
  // number later.
  m_readVersion = static_cast<std::uint16_t>(version);
  return filer->filerStatus();
}

// Calls the style level directly, then writes this class's marker with no fields of its own after
// it. zexInFields reads in the same order, so the two must change together.
Oxad::ErrorStatus PnDbPipeRules::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeSubclassMarker(kOwnSubclassMarker);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPipeRules::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbStyle::zexInFields(filer, version); es != Oxad::eOk) return es;
  // Without the marker at this point the data is not that of a pipe rule set, and the read fails.
  return filer->atSubclassData(kOwnSubclassMarker) ? filer->filerStatus() : Oxad::eBadDxfSequence;
}

std::uint16_t PnDbPipeRules::getClassNumber() { return EvClassNumbers::numberOf(desc()); }

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // The frame has a slot table of its own, separate from the parts list's, so the same lookup is
  // registered a second time.
  pnFrameCallbacks().getDefaultPipeRulesId = &PnDbPipeRules::getDefaultRulesId;
  return true;
}();

}  // namespace
