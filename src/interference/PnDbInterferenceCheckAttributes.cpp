// PnDbInterferenceCheckAttributes.cpp — the interference check's attribute schema, bin, criteria and defaults.
#include <limits>
#include <memory>

#include "frame/PnResourceModule.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnImpInterferenceCheck.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceUnits.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvUnitConverter.h"

namespace {

namespace Attr = PnInterferenceCheckAttribute;
using Kind = PnAttributeTypeInfo::Kind;
using Imp = PnImpInterferenceCheck;

// Goes onto each definition and the mode list along with their resource numbers, since a number
// picks out a text only together with the module that holds it.
constexpr wchar_t kResourceModule[] = L"PnNetwork130";
// The framework's attribute of a class's attribute-id list.
constexpr std::uint32_t kAttributeIdListId = 0x0B00201A;
// Default criteria: distance mode, 10 feet in imperial drawings or 3 metres in others, factor 2.
constexpr double kImperialDistance = 10.0;
constexpr double kMetricDistance = 3.0;
// Must stay at or above 1.0, the lowest value that the scale factor's definition is given; a
// default the definition refused would make setDefaultCriteria return eInvalidInput.
constexpr double kDefaultScaleFactor = 2.0;

// One name of the schema, in the order the names are registered.
struct NameEntry {
  std::uint32_t id;
  const wchar_t* name;
  int displayResource;
  // Passed to registerName unchanged; true for the name template and the two network names, false
  // for the criteria, part style and layer entries.
  bool registrationFlag;
};
// clang-format off
constexpr NameEntry kNames[] = {
    {Attr::kNameTemplate, L"InterferenceCheckNameTemplate", 1320, true},
    {Attr::kSourceNetworkName, L"InterferenceCheckSourceNetworkName", 1546, true},
    {Attr::kTargetNetworkName, L"InterferenceCheckTargetNetworkName", 1721, true},
    {Attr::kCheckCurvedPipes, L"InterferenceCheckCriteriaCheckCurvedPipes", 1269, false},
    {Attr::kCheckStraightPipes, L"InterferenceCheckCriteriaCheckStraightPipes", 1270, false},
    {Attr::kApplyProximity, L"InterferenceCheckCriteriaApplyProximity", 1263, false},
    {Attr::kApplyProximityTo, L"InterferenceCheckCriteriaApplyProximityTo", 1264, false},
    {Attr::kUseDistanceOrScaleFactor, L"InterferenceCheckCriteriaUseDistanceOrScaleFactor", 1725, false},
    {Attr::kDistance, L"InterferenceCheckCriteriaDistance", 1288, false},
    {Attr::kScaleFactor, L"InterferenceCheckCriteriaScaleFactor", 1545, false},
    {Attr::kPartStyle, L"InterferenceCheckPartStyle", 1318, false},
    {Attr::kLayerBase, L"InterferenceCheckLayerBase", 1010, false},
    {Attr::kLayerModifier, L"InterferenceCheckLayerModifier", 1011, false},
    {Attr::kModifierValue, L"InterferenceCheckModifierVal", 1012, false},
};
// clang-format on

int displayResourceOf(std::uint32_t id) {
  // A linear search is enough, because the table is short and is searched only while definitions
  // are registered.
  for (const NameEntry& entry : kNames)
    if (entry.id == id) return entry.displayResource;
  // An id without a table entry gives 0, the same value describe passes when a definition is to
  // carry no display name.
  return 0;
}

// A definition of the schema: the type information with its flag word (handed to the
// framework as the group code), resources and, for reals, the range.
std::unique_ptr<PnAttributeTypeInfo> describe(std::uint32_t id, std::unique_ptr<PnAttributeTypeInfo> info,
                                              std::uint32_t flags, int descriptionResource, bool withDisplayName) {
  info->setGroupCode(flags);
  // The source network name, for example, gets 1546 from the name table and 1547 as its
  // description, while the name template passes false and so gets 0 and 1886, although its table
  // entry holds 1320.
  info->setResourceIds(withDisplayName ? displayResourceOf(id) : 0, descriptionResource);
  info->setResourceModule(kResourceModule);
  return info;
}

// Only the lower bound differs between the two real criteria: the distance starts at 0.0 and the
// scale factor at 1.0. The upper bound is the largest double, so in practice there is none.
std::unique_ptr<PnAttributeTypeInfo> realDefinition(int kindArgument, double lowest) {
  auto info = PnAttributeTypeInfo::makeReal(kindArgument);
  info->setRange({lowest, std::numeric_limits<double>::max(), true, true});
  return info;
}

// A real criterion as the check holds it: a stored real, or the number its value object
// gives. False when there is no value or its object gives no number.
bool readReal(const PnDbInterferenceCheck& check, std::uint32_t id, double& value) {
  // Goes through the check's own getAttribute, so a value is found by the same path as for an
  // outside caller. When the result is false after a missing attribute, `value` has not been
  // touched.
  PnAttribute attribute(id);
  if (check.getAttribute(attribute, nullptr) == 0) return false;
  // The plain real is read only when no value object is attached; with one, the object's answer
  // decides both the number and the result.
  if (!attribute.hasValueObject()) {
    value = attribute.realValue();
    return true;
  }
  return attribute.valueObject()->getReal(value);
}

// A null id and a network that does not open both give the empty text, so a caller cannot tell
// them apart. The name is copied into a string of its own before the opened network leaves scope.
std::wstring networkName(const OxDbObjectId& id) {
  if (!id.isValid()) return std::wstring();
  const PnOpenedObject<PnDbNetwork> network(id, OxDb::kForRead);
  return network ? std::wstring(network->getName()) : std::wstring();
}

}  // namespace

// The steps run from names to definitions to the class block. The first two use the same ids, so a
// new attribute needs an entry in the name table as well as a definition if it is to show a
// display name.
void PnDbInterferenceCheck::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeDefinitions();
  PnvClassRecords::registerClassBlock(desc(), Attr::kClassBlock);
}

// Registers a name for each table entry, including ids that registerAttributeDefinitions gives no
// type information, such as the layer settings.
void PnDbInterferenceCheck::registerAttributeNames() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const NameEntry& entry : kNames)
    registry.registerName(entry.id, entry.name, loadModuleString(entry.displayResource), entry.registrationFlag);
}

void PnDbInterferenceCheck::registerAttributeDefinitions() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  auto nameTemplate = std::make_unique<PnAttributeTypeInfo>(Kind::eNameTemplate);
  // The same naming context is used by getAttribute when it expands the naming counter, so the
  // template's definition and its expansion have to change together.
  nameTemplate->setParameter(Attr::kNamingContext);
  nameTemplate->setDescriptorClass(kClassName);
  registry.registerTypeInfo(Attr::kNameTemplate, describe(Attr::kNameTemplate, std::move(nameTemplate), 0xD41, 1886, false));
  // Both network names are derived from the stored ids, so they are defined as read-only;
  // setAttribute refuses them as well.
  for (const auto& [id, description] : {std::pair{Attr::kSourceNetworkName, 1547}, std::pair{Attr::kTargetNetworkName, 1722}}) {
    auto name = PnAttributeTypeInfo::makeString();
    name->setReadOnly(true);
    registry.registerTypeInfo(id, describe(id, std::move(name), 0xC01, description, true));
  }
  registry.registerTypeInfo(Attr::kApplyProximity, describe(Attr::kApplyProximity,
                                                            std::make_unique<PnAttributeTypeInfo>(Kind::eBoolean),
                                                            0xF00, 1874, true));
  PnvEnumValueList modes(kResourceModule);
  // The enum values are the integers setCriteria stores and getCriteria casts back, so renumbering
  // the modes would change the meaning of checks already stored.
  modes.addValue(static_cast<int>(PnProximityCriteria::kDistanceMode), 2069);
  modes.addValue(static_cast<int>(PnProximityCriteria::kScaleFactorMode), 2211);
  registry.registerTypeInfo(Attr::kUseDistanceOrScaleFactor,
                            describe(Attr::kUseDistanceOrScaleFactor, std::make_unique<PnAttributeTypeInfo>(modes),
                                     0xF00, 1992, true));
  auto distance = realDefinition(1, 0.0);
  distance->setExtraFlag(true);
  registry.registerTypeInfo(Attr::kDistance, describe(Attr::kDistance, std::move(distance), 0xF00, 1877, true));
  registry.registerTypeInfo(Attr::kScaleFactor,
                            describe(Attr::kScaleFactor, realDefinition(5, 1.0), 0xF00, 1938, true));
  registry.registerTypeInfo(Attr::kPartStyle,
                            describe(Attr::kPartStyle, PnAttributeTypeInfo::makeObjectId(), 0xD40, 1885, true));
}

// --- Criteria. ---------------------------------------------------------------------------

Oxad::ErrorStatus PnDbInterferenceCheck::getCriteria(PnProximityCriteria& criteria) const {
  // The fields are filled one after another, so a failure part way leaves the earlier ones
  // overwritten. If the scale factor cannot be read, the flag, mode and distance already hold the
  // check's values while the factor keeps its preset.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  PnAttribute apply(Attr::kApplyProximity);
  if (getAttribute(apply, nullptr) == 0) return Oxad::eNothingToChooseFrom;
  criteria.applyProximity = apply.intValue() != 0;
  // A missing mode is tolerated, unlike the other three criteria, so the caller should preset
  // `proximityMode` before the call.
  if (PnAttribute mode(Attr::kUseDistanceOrScaleFactor); getAttribute(mode, nullptr) != 0)
    criteria.proximityMode = static_cast<std::uint32_t>(mode.intValue());
  double distance = 0.0;
  if (!readReal(*this, Attr::kDistance, distance)) return Oxad::eNothingToChooseFrom;
  criteria.proximityDistance = distance;
  double factor = 0.0;
  if (!readReal(*this, Attr::kScaleFactor, factor)) return Oxad::eNothingToChooseFrom;
  criteria.proximityScaleFactor = factor;
  return Oxad::eOk;
}

// Not all or nothing: with a refused distance, the flag, mode and scale factor are still stored
// and the result is eInvalidInput.
Oxad::ErrorStatus PnDbInterferenceCheck::setCriteria(const PnProximityCriteria& criteria) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute apply(Attr::kApplyProximity);
  apply.setBoolValue(criteria.applyProximity);
  PnAttribute mode(Attr::kUseDistanceOrScaleFactor);
  mode.setIntValue(static_cast<std::int32_t>(criteria.proximityMode));
  PnAttribute distance(Attr::kDistance);
  distance.setRealValue(criteria.proximityDistance);
  PnAttribute factor(Attr::kScaleFactor);
  factor.setRealValue(criteria.proximityScaleFactor);
  // Each is written; a value its definition refuses (a range) leaves the stored one.
  bool all = true;
  // The call stands to the left of && so that it runs even after an earlier failure; the other way
  // round, the first refusal would skip the remaining values.
  for (const PnAttribute* value : {&apply, &mode, &distance, &factor}) all = setAttribute(*value, nullptr) != 0 && all;
  return all ? Oxad::eOk : Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnDbInterferenceCheck::setDefaultCriteria(OxDbDatabase* db) {
  // The attributes have to be set up before setCriteria writes to them, and a failure here ends
  // the call with nothing written.
  if (const Oxad::ErrorStatus es = initAttributes(); es != Oxad::eOk) return es;
  // The check's own drawing wins over the argument, so `db` matters only for a check that is not
  // yet in a drawing.
  if (database() != nullptr) db = database();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  PnProximityCriteria defaults;
  defaults.applyProximity = false;
  defaults.proximityMode = PnProximityCriteria::kDistanceMode;
  // The number is chosen by the drawing's unit system and then converted, so the stored distance
  // is in drawing units: an imperial drawing measured in feet gets 10, and a metric one measured
  // in metres gets 3.
  defaults.proximityDistance = PnInterferenceUnits::isImperial(db)
                                   ? PnInterferenceUnits::toDrawingUnits(db, kImperialDistance, PnvUnitCode::eFoot)
                                   : PnInterferenceUnits::toDrawingUnits(db, kMetricDistance, PnvUnitCode::eMeter);
  defaults.proximityScaleFactor = kDefaultScaleFactor;
  return setCriteria(defaults);
}

// --- Attribute bin. ------------------------------------------------------------------------

int PnDbInterferenceCheck::getAttribute(PnAttribute& attribute, void* context) const {
  // Text is written only for a request of a text kind. For another kind the cases below still
  // answer 1 but leave the value alone, so 1 alone does not prove that text was set.
  const std::uint32_t kind = attribute.kind();
  switch (attribute.id()) {
    case PnCommonAttribute::kDescription: {
      const Imp* imp = impForRead<Imp>();
      if (imp == nullptr) return 0;
      if (PnAttribute::isTextKind(kind)) attribute.setText(EvRmCString(imp->description()));
      return 1;
    }
    case PnInterferenceFrameworkAttribute::kNamingCounter: {
      const auto* request = static_cast<const PnvNameTemplateContext*>(context);
      // The untyped context is cast without a check, so a caller asking for this id must pass a
      // PnvNameTemplateContext or null. Null, or no read access, leaves the request to the base
      // class.
      if (request == nullptr || assertReadEnabled() != Oxad::eOk) break;
      OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
      std::wstring text;
      // A template that does not expand also falls through to the base class instead of answering
      // 0 here.
      if (!PnvNameTemplates::expand(db, request->text, Attr::kNamingContext, this, text)) break;
      if (PnAttribute::isTextKind(kind)) attribute.setText(EvRmCString(text));
      return 1;
    }
    case Attr::kSourceNetworkName:
    case Attr::kTargetNetworkName: {
      const Imp* imp = impForRead<Imp>();
      if (imp == nullptr) return 0;
      // The name is looked up through the id on every request and never kept in the check, so a
      // renamed network shows its new name at once.
      const OxDbObjectId& network =
          attribute.id() == Attr::kSourceNetworkName ? imp->sourceNetworkId() : imp->targetNetworkId();
      if (PnAttribute::isTextKind(kind)) attribute.setText(EvRmCString(networkName(network)));
      return 1;
    }
    default:
      break;
  }
  return PnAttributeBinBase::getAttribute(attribute, context);
}

int PnDbInterferenceCheck::setAttribute(const PnAttribute& attribute, void* context) {
  switch (attribute.id()) {
    case PnCommonAttribute::kDescription:
      // Uses the public setter, so access checking and the test for an unchanged text apply here
      // too; its status is reduced to 1 or 0.
      return setDescription(attribute.text()) == Oxad::eOk ? 1 : 0;
    case Attr::kSourceNetworkName:
    case Attr::kTargetNetworkName:
      return 0;
    default:
      return PnAttributeBinBase::setAttribute(attribute, context);
  }
}

void PnDbInterferenceCheck::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnAttributeBinBase::listAttributeIds(ids);
  ids.push_back(Attr::kSourceNetworkName);
  ids.push_back(Attr::kTargetNetworkName);
}

// The naming counter is offered here but not in listAttributeIds, because it needs the template
// context that a plain attribute request does not carry.
void PnDbInterferenceCheck::listTemplateFields(const PnvNameTemplateContext& context,
                                               std::vector<std::uint32_t>& ids) const {
  PnAttributeBinBase::listTemplateFields(context, ids);
  ids.push_back(PnInterferenceFrameworkAttribute::kNamingCounter);
  ids.push_back(Attr::kSourceNetworkName);
  ids.push_back(Attr::kTargetNetworkName);
}

void PnDbInterferenceCheck::getSettingsAttributeIds(std::vector<std::uint32_t>& ids, std::uint8_t requestMode) const {
  // Uses find, so asking for the ids leaves the drawing unchanged; a check outside a drawing takes
  // the fallback below.
  const PnvClassRecord* settings = database() != nullptr ? PnvClassRecords::find(database(), desc()) : nullptr;
  if (settings != nullptr) {
    const std::vector<std::uint32_t> listed = settings->attributeIds(0);
    // Ids are appended to what the caller already holds, and the request mode plays no part once a
    // settings object exists.
    ids.insert(ids.end(), listed.begin(), listed.end());
    return;
  }
  if (requestMode != 0) return;
  ids.push_back(PnCommonAttribute::kName);
  ids.push_back(PnCommonAttribute::kDescription);
}

// Unlike getSettingsAttributeIds this may add the settings object to the drawing, so the drawing
// must be one that can be changed. `value` is replaced as a whole on success and left as it was on
// false.
bool PnDbInterferenceCheck::getCheckSettingsAttributeIds(std::uint32_t, PnAttribute& value, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  const PnvClassRecord* settings = PnvClassRecords::obtain(db, desc());
  if (settings == nullptr) return false;
  value = PnAttribute(kAttributeIdListId);
  value.setIdList(settings->attributeIds(0));
  return true;
}
