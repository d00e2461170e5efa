// PnDbNetworkAttributes.cpp — the network's attribute schema, its bin overrides and its defaults.
#include "network/PnDbNetwork.h"

#include <array>
#include <memory>

#include "frame/PnResourceModule.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeKinds.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvLayerRecords.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSwitches.h"

namespace {

namespace Attr = PnNetworkAttribute;
using Kind = PnAttributeTypeInfo::Kind;

// One table of attribute rows drives two registration passes, first the names and then the
// property-system descriptions, so a new attribute needs a single row for both. At run time
// getAttribute and setAttribute deal with a few ids themselves and pass the rest to
// PnDbNetworkBase. setDefaults starts from initAttributes, then writes the utility type, the layer
// groups and the cleared label styles through that same setAttribute, so the lock test there
// governs defaults too.
constexpr wchar_t kCategory[] = L"PnNetwork130";
constexpr wchar_t kPipeNetworkSettingsNode[] = L"PnPipeNetwork";
constexpr wchar_t kNetworkDescriptor[] = L"PnDbNetwork";
// The land module describes the values of alignment references.
constexpr wchar_t kAlignmentDescriptor[] = L"PnDbAlignment";
// The utility type a network takes without pipe-network settings.
constexpr int kDefaultUtilityType = 1;
// Paired by index with kUtilityTypeTexts: value 1 at index 1 shows text 2464. The loop in describe
// takes its bound from this array alone, so both arrays must grow together.
constexpr int kUtilityTypeValues[] = {0, 1, 2};
constexpr int kUtilityTypeTexts[] = {2463, 2464, 2465};

// One attribute of the schema: its names (none for the pipe-network settings), then its
// property-system description (none for the two id lists).
struct SchemaEntry {
  std::uint32_t id;
  const wchar_t* name;         // null: no name of its own
  // Wins over nameResource when set; the rows that use it leave nameResource at 0.
  const wchar_t* displayText;  // a display name given as text instead of a resource
  int nameResource;
  bool nameFlag;
  // When false, registerAttributeDefinitions passes the row over, and the kind, resources, option
  // and descriptor class in it are never read.
  bool described;
  Kind kind;
  std::array<int, 2> resources;  // the description's display and description texts
  int option;
  const wchar_t* descriptorClass;
};

// clang-format off
constexpr SchemaEntry kSchema[] = {
    {Attr::kStructureList, L"NetworkStructureList", nullptr, 1336, true, false, Kind::eObjectId, {0, 0}, 0, nullptr},
    {Attr::kPipeList, L"NetworkPipeList", nullptr, 1332, true, false, Kind::eObjectId, {0, 0}, 0, nullptr},
    {Attr::kNameTemplate, L"NetworkNameTemplate", nullptr, 1326, true, true, Kind::eNameTemplate, {1326, 1887}, 0, kNetworkDescriptor},
    {Attr::kStartPoint, L"NetworkStartPoint", nullptr, 1335, true, true, Kind::ePoint, {1475, 0}, 0, nullptr},
    {Attr::kEndPoint, L"NetworkEndPoint", nullptr, 1324, true, true, Kind::ePoint, {1375, 0}, 0, nullptr},
    {Attr::kTargetObject, L"NetworkTargetObject", nullptr, 1339, true, true, Kind::eObjectReference, {1339, 0}, 0, nullptr},
    {Attr::kReferenceSurface, L"ReferenceSurface", nullptr, 1543, false, true, Kind::eObjectReference, {1543, 0}, 6, nullptr},
    {Attr::kReferenceAlignment, L"ReferenceAlignment", nullptr, 1541, false, true, Kind::eObjectReference, {1541, 0}, 6, kAlignmentDescriptor},
    {Attr::kPartList, L"PartList", nullptr, 1344, false, true, Kind::eObjectId, {1009, 1178}, 0, nullptr},
    {Attr::kStructurePlanLabelStyle, L"StructurePlanLabelStyle", nullptr, 1605, false, true, Kind::eStyleReference, {1605, 0}, 0, nullptr},
    {Attr::kPipePlanLabelStyle, L"PipePlanLabelStyle", nullptr, 1423, false, true, Kind::eStyleReference, {1423, 0}, 0, nullptr},
    {Attr::kReferenceAlignmentName, L"ReferenceAlignmentName", nullptr, 1542, true, true, Kind::eStringGeneral, {1541, 0}, 0, nullptr},
    {Attr::kStructureProfileLabelStyle, L"StructureProfileLabelStyle", nullptr, 1606, false, true, Kind::eStyleReference, {1606, 0}, 0, nullptr},
    {Attr::kPipeProfileLabelStyle, L"PipeProfileLabelStyle", nullptr, 1442, false, true, Kind::eStyleReference, {1442, 0}, 0, nullptr},
    {Attr::kStructureSectionLabelStyle, L"StructureSectionLabelStyle", nullptr, 1609, false, true, Kind::eStyleReference, {1609, 0}, 0, nullptr},
    {Attr::kPipeSectionLabelStyle, L"PipeSectionLabelStyle", nullptr, 1461, false, true, Kind::eStyleReference, {1461, 0}, 0, nullptr},
    {Attr::kIsNetworkObject, L"IsNetworkObject", nullptr, 2140, false, true, Kind::eBoolean, {2140, 0}, 0, nullptr},
    {Attr::kReferenceSurfaceName, L"ReferenceSurfaceName", nullptr, 1544, true, true, Kind::eStringGeneral, {1543, 0}, 0, nullptr},
    {Attr::kAlignFromNetworkNameTemplate, L"AlignFromNetworkNameTemplate", nullptr, 1262, true, true, Kind::eNameTemplate, {1262, 1873}, 0, kNetworkDescriptor},
    {Attr::kNetworkName, L"NetworkName", nullptr, 1325, true, true, Kind::eStringGeneral, {1325, 0}, 0, nullptr},
    {Attr::kPartCatalogStructureId, L"PartCatalogStructureId", L"StructureCatalogId", 0, false, true, Kind::eStringGeneral, {0, 0}, 1, nullptr},
    {Attr::kPartCatalogPipeId, L"PartCatalogPipeId", L"PipeCatalogId", 0, false, true, Kind::eStringGeneral, {0, 0}, 1, nullptr},
    {Attr::kReferenceAlignmentXref, L"ReferenceAlignment_Xref", nullptr, 1541, false, true, Kind::eExternalReference, {1541, 0}, 6, kAlignmentDescriptor},
    {Attr::kSettingObjectA, nullptr, nullptr, 0, false, true, Kind::eObjectId, {1306, 1882}, 0, kNetworkDescriptor},
    {Attr::kSettingObjectB, nullptr, nullptr, 0, false, true, Kind::eObjectId, {2128, 0}, 0, kNetworkDescriptor},
    {Attr::kSettingFlagA, nullptr, nullptr, 0, false, true, Kind::eBoolean, {1201, 1202}, 0, nullptr},
    {Attr::kAllowPartFamilySwapping, L"AllowPartFamilySwapping", nullptr, 1203, true, true, Kind::eBoolean, {1203, 0}, 0, nullptr},
    {Attr::kUseImportedPartId, L"UseImportedPartId", nullptr, 1204, true, true, Kind::eBoolean, {1204, 0}, 0, nullptr},
    {Attr::kSettingFlagB, nullptr, nullptr, 0, false, true, Kind::eBoolean, {1205, 1206}, 0, nullptr},
    {Attr::kNetworkUtilityType, L"NetworkUtilityType", L"NetworkUtilityType", 0, false, true, Kind::eEnumeration, {2461, 2462}, 0, nullptr},
    {Attr::kCrossingPipeProfileLabelStyle, L"CrossingPipeProfileLabelStyle", nullptr, 2456, false, true, Kind::eStyleReference, {2456, 0}, 0, nullptr},
    {Attr::kSettingFlagC, nullptr, nullptr, 0, false, true, Kind::eBoolean, {2535, 2536}, 0, nullptr},
    {Attr::kStructurePropertyMappings, L"StructurePropertyMappings", nullptr, 2532, true, true, Kind::eObjectId, {2532, 0}, 0, kNetworkDescriptor},
    {Attr::kPartsInformationAccumulation, L"NetworkPartsInformationAccumulation", L"NetworkPartsInformationAccumulation", 0, true, true, Kind::eAccumulation, {0, 0}, 1, nullptr},
};
// clang-format on

std::unique_ptr<PnAttributeTypeInfo> describe(const SchemaEntry& entry) {
  std::unique_ptr<PnAttributeTypeInfo> info;
  // An enumeration is built from its value list, the other kinds from the kind alone. The list
  // holds the utility types whatever row is passed in, so a second eEnumeration row in kSchema
  // would need a way to choose its own values here.
  if (entry.kind == Kind::eEnumeration) {
    PnvEnumValueList values(getResourceModuleName());
    for (std::size_t i = 0; i < std::size(kUtilityTypeValues); ++i) values.addValue(kUtilityTypeValues[i], kUtilityTypeTexts[i]);
    info = std::make_unique<PnAttributeTypeInfo>(values);
  } else {
    info = std::make_unique<PnAttributeTypeInfo>(entry.kind);
  }
  info->setResourceIds(entry.resources[0], entry.resources[1]);
  info->setResourceModule(getResourceModuleName());
  info->setCategory(kCategory);
  info->setDescriptorOption(entry.option);
  // Rows without a descriptor class leave the description's own initial setting untouched instead
  // of passing null on.
  if (entry.descriptorClass != nullptr) info->setDescriptorClass(entry.descriptorClass);
  return info;
}

// The ids a locked reference copy still takes: its names and references.
bool acceptedOnLockedCopy(std::uint32_t id) {
  // Whatever isn't listed is refused, so a newly added attribute stays unwritable on a locked copy
  // until its id is put here. The list covers the surface and alignment references but not the
  // attributes that hold their names, nor the part list, which setAttribute handles separately.
  switch (id) {
    case PnCommonAttribute::kName:
    case Attr::kDescription:
    case Attr::kFrameworkReferenceList:
    case Attr::kReferenceSurface:
    case Attr::kReferenceAlignment:
    case Attr::kStructurePlanLabelStyle:
    case Attr::kPipePlanLabelStyle:
    case Attr::kStructureProfileLabelStyle:
    case Attr::kPipeProfileLabelStyle:
    case Attr::kStructureSectionLabelStyle:
    case Attr::kPipeSectionLabelStyle:
    case Attr::kCrossingPipeProfileLabelStyle:
    case Attr::kFrameworkReference:
      return true;
    default:
      return false;
  }
}

// The layer-template groups and the class whose layer record fills them, in the order
// the defaults are set.
struct LayerGroupsOf {
  const wchar_t* className;
  // Each value is the first id of a three-id group, as setLayerGroup expects, not the id of a lone
  // attribute.
  std::array<std::uint32_t, 2> groups;  // 0: no second group
};
constexpr LayerGroupsOf kLayerGroups[] = {
    {L"PnDbPipe", {Attr::kPipeLayer, 0}},
    {L"PnDbStructure", {Attr::kStructureLayer, 0}},
    {L"PnDbGraphProfileNetworkPart", {Attr::kProfilePipeLayer, Attr::kProfileStructureLayer}},
    {L"PnDbSectionProjectionNetworkPart", {Attr::kSectionPipeProjectionLayer, Attr::kSectionStructureProjectionLayer}},
    {L"PnDbSectionPipeNetwork", {Attr::kSectionNetworkLayer, 0}},
};

// A group is (base layer text, modifier kind, modifier text) at three consecutive ids.
void setLayerGroup(PnDbNetwork& network, std::uint32_t first, const PnvLayerRecord& record) {
  // The second and third ids are computed from the first, so the three ids of a group must stay
  // adjacent and in this order where they are declared. Renumbering one of them would send the
  // modifier to some other attribute.
  PnAttribute base(first);
  base.setText(record.baseLayer);
  PnAttribute kind(first + 1);
  kind.setIntValue(record.modifierKind);
  PnAttribute modifier(first + 2);
  modifier.setText(record.modifierText);
  for (const PnAttribute* value : {&base, &kind, &modifier}) network.setAttribute(*value, nullptr);
}

}  // namespace

void PnDbNetwork::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeDefinitions();
  PnvClassRecords::registerClassBlock(desc(), Attr::kClassBlock);
}

void PnDbNetwork::registerAttributeNames() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const SchemaEntry& entry : kSchema) {
    // Pipe-network settings have no name but do have a description, so they are left out here and
    // still reach the registry through registerAttributeDefinitions.
    if (entry.name == nullptr) continue;
    // Text given in the row is used as it stands; otherwise the display name is loaded from the
    // module's resources. NetworkUtilityType shows its literal text, while NetworkStructureList
    // loads string 1336.
    const EvRmCString display = entry.displayText ? EvRmCString(entry.displayText) : loadModuleString(entry.nameResource);
    registry.registerName(entry.id, entry.name, display, entry.nameFlag);
  }
}

void PnDbNetwork::registerAttributeDefinitions() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const SchemaEntry& entry : kSchema)
    if (entry.described) registry.registerTypeInfo(entry.id, describe(entry));
}

int PnDbNetwork::getAttribute(PnAttribute& attribute, void* context) const {
  // Returns 0 when read access is refused, 1 when the network answers by itself, and otherwise
  // whatever the base returns.
  if (assertReadEnabled() != Oxad::eOk) return 0;
  // The kind tells which form of value the caller's attribute can hold. Each setter for a text or
  // an object id below is guarded by it, and a mismatch still returns 1 with the attribute left
  // unset.
  const std::uint32_t kind = attribute.kind();
  switch (attribute.id()) {
    case Attr::kIsNetworkObject:
      attribute.setBoolValue(true);
      return 1;
    case Attr::kTemplateCounterText: {
      // The context is cast without a type check, so a caller asking for this id must pass a
      // PnvNameTemplateContext or null. With null the request goes on to the base.
      const auto* templ = static_cast<const PnvNameTemplateContext*>(context);
      if (templ == nullptr) break;
      // A network not yet added to a drawing has no database, so the template is expanded against
      // the working one.
      OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
      const int templateKind = templ->templateAttribute == Attr::kAlignFromNetworkNameTemplate
                                   ? PnvNameTemplates::kAlignFromNetworkKind
                                   : PnvNameTemplates::kNetworkKind;
      std::wstring text;
      // A failed expansion leaves the switch and lets the base answer, so the partly filled local
      // text never reaches the caller.
      if (!PnvNameTemplates::expand(db, templ->text, templateKind, this, text)) break;
      if (PnAttribute::isTextKind(kind)) attribute.setText(text);
      return 1;
    }
    case Attr::kNetworkName:
      if (PnAttribute::isTextKind(kind)) attribute.setText(getName());
      return 1;
    case Attr::kReferenceSurface:
    case Attr::kReferenceAlignment:
      // With the switch on, the reference is reported as answered but null, which hides a stored
      // surface or alignment without changing it. With the switch off, the base returns the stored
      // value.
      if (!PnvReferenceSwitches::suppressesReferences()) break;
      if (pnvIsObjectIdKind(kind)) attribute.setObjectIdValue(OxDbObjectId::kNull);
      return 1;
    default:
      break;
  }
  return PnDbNetworkBase::getAttribute(attribute, context);
}

int PnDbNetwork::setAttribute(const PnAttribute& attribute, void* context) {
  const std::uint32_t id = attribute.id();
  // The lock is tested before the base is called, so a refused write stores nothing and returns 0.
  if (PnvReferenceLock::isLocked(this) && !acceptedOnLockedCopy(id)) {
    // A part list written to a locked copy is dropped, yet the dependencies are still refreshed,
    // just as after an accepted write.
    if (id == Attr::kPartList) refreshDependencies();
    return 0;
  }
  const int result = PnDbNetworkBase::setAttribute(attribute, context);
  // Comes after the base's write so that the refresh works from the new part list. It runs
  // whatever the result was.
  if (id == Attr::kPartList) refreshDependencies();
  return result;
}

void PnDbNetwork::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnDbNetworkBase::listAttributeIds(ids);
  // These two ids have names but no property-system description, so code that walks this list
  // can't count on type information for each id.
  ids.push_back(Attr::kStructureList);
  ids.push_back(Attr::kPipeList);
}

void PnDbNetwork::listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const {
  PnDbNetworkBase::listTemplateFields(context, ids);
  // The network's name is offered as a field only to the template for alignments made from a
  // network; other templates get just the counter text. getAttribute makes the same test on
  // templateAttribute when it picks the template kind.
  if (context.templateAttribute == Attr::kAlignFromNetworkNameTemplate) ids.push_back(Attr::kNetworkName);
  ids.push_back(Attr::kTemplateCounterText);
}

Oxad::ErrorStatus PnDbNetwork::setDefaults(OxDbDatabase* db) {
  // The attributes must be initialized before any is set; on failure the status is returned with
  // no default written.
  if (const Oxad::ErrorStatus es = initAttributes(); es != Oxad::eOk) return es;
  // The network's own database takes precedence over the argument, which therefore counts only for
  // a network outside a database. If both are null the working database is used.
  if (database() != nullptr) db = database();
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  int utilityType = kDefaultUtilityType;
  // The default is assigned again on failure, so the result is 1 even if the failed lookup wrote
  // to the variable.
  if (!PnvDrawingSettings::getInteger(db, kPipeNetworkSettingsNode, Attr::kNetworkUtilityType, utilityType))
    utilityType = kDefaultUtilityType;
  PnAttribute utility(Attr::kNetworkUtilityType);
  utility.setIntValue(utilityType);
  setAttribute(utility, nullptr);

  // Stands in when a class has no layer record: its groups then get layer "0" with modifier kind 0
  // and no modifier text.
  const PnvLayerRecord layerZero{L"0", 0, L""};
  for (const LayerGroupsOf& entry : kLayerGroups) {
    // One lookup serves both groups of a class. PnDbGraphProfileNetworkPart fills the pipe and the
    // structure profile groups from the same record, which makes six attribute writes.
    const PnvLayerRecord* record = PnvLayerRecords::find(db, entry.className);
    for (const std::uint32_t group : entry.groups)
      if (group != 0) setLayerGroup(*this, group, record ? *record : layerZero);
  }

  // Only the plan and profile styles of pipes and structures are cleared here; the section styles
  // and the crossing-pipe style keep what initAttributes left.
  for (const std::uint32_t style : {Attr::kPipePlanLabelStyle, Attr::kPipeProfileLabelStyle,
                                    Attr::kStructurePlanLabelStyle, Attr::kStructureProfileLabelStyle}) {
    PnAttribute cleared(style);
    cleared.setObjectIdValue(OxDbObjectId::kNull);
    setAttribute(cleared, nullptr);
  }
  // The results of the setAttribute calls are not collected, so eOk says that initialization
  // succeeded, not that each default was accepted.
  return Oxad::eOk;
}
