// PnDbImportStormSewerDefaultsAttributes.cpp — the storm-sewer defaults' attributes, shape enumerations, placement.
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbImportStormSewerDefaults.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnStormSewerTables.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModule.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

using PnStormSewerTable::kKinds;
using PnStormSewerTable::kShapes;

// The base module's description text, which the display-text translation leaves alone.
constexpr std::uint32_t kDescriptionTextId = 0x04001010;
// Module name that makeShapeEnumeration gives its value list, alongside the display resource ids
// it adds per shape.
constexpr wchar_t kEnumerationModule[] = L"PnNetwork130";
constexpr int kPartsListSettingText = 1306;
constexpr int kDefaultsSettingText = 2128;

// The result is the position in kShapes, which is also the position in m_shapeFamilies, so the
// table and the stored array must keep the same order. The -1 tells getAttribute and setAttribute
// that the id is no shape of this class.
int shapeOf(std::uint32_t id) {
  for (int i = 0; i < PnDbImportStormSewerDefaults::kShapeCount; ++i)
    if (kShapes[i].attributeId == id) return i;
  return -1;
}

// The position in kKinds doubles as the index into m_legacyIndexes, and positions from
// kFirstPipeKind on are pipe kinds. Reordering the table would therefore change which stored
// number an attribute reads.
int kindOf(std::uint32_t id) {
  for (int i = 0; i < PnDbImportStormSewerDefaults::kFamilyKindCount; ++i)
    if (kKinds[i].attributeId == id) return i;
  return -1;
}

// The node's child of that name id; with `create` new defaults are made there when it has
// none. Null without the node or when nothing can be made.
OxDbObjectId childOrMade(const OxDbObjectId& nodeId, std::int32_t nameId, bool create) {
  // The node is opened for reading and upgraded to writing further down, when a child has to be
  // made. Plain lookups thus need no write access.
  const EvReadScope<PnDbTreeNode> node(nodeId);
  if (!node.isOpen()) return OxDbObjectId::kNull;
  OxDbObjectId id = node->findChild(nameId);
  // Three cases leave here: a child was found, none was found and none is wanted, or the node
  // cannot be written. In the last two the id is still null.
  if (!id.isNull() || !create || node->upgradeOpen() != Oxad::eOk) return id;
  auto* made = new PnDbImportStormSewerDefaults;
  // Until addChild succeeds the new object belongs to this function, so a refusal has to delete
  // it. The explicit null keeps the result independent of what addChild left in id.
  if (node->addChild(id, made, nameId) != Oxad::eOk) {
    delete made;
    return OxDbObjectId::kNull;
  }
  return id;
}

}  // namespace

// Reports through status: 0 when the text was set, kNotATextValue when the attribute is of another
// kind, which leaves the attribute as it was.
void PnDbImportStormSewerDefaults::setStringAttributeValue(PnAttribute& attribute, int& status,
                                                           const EvRmCString& text) {
  if (!PnAttribute::isTextKind(attribute.kind())) {
    status = kNotATextValue;
    return;
  }
  attribute.setText(text);
  status = 0;
}

// Ids in neither table go to the base class. For its own ids it answers 1, or 0 without read
// access, in which case the attribute is not touched.
int PnDbImportStormSewerDefaults::getAttribute(PnAttribute& attribute, void* context) const {
  const int shape = shapeOf(attribute.id());
  const int kind = kindOf(attribute.id());
  if (shape < 0 && kind < 0) return PnDbTreeNode::getAttribute(attribute, context);
  if (assertReadEnabled() != Oxad::eOk) return 0;
  if (kind >= 0) {
    attribute.setIntValue(m_legacyIndexes[kind]);
    return 1;
  }
  int status = 0;
  setStringAttributeValue(attribute, status, m_shapeFamilies[shape]);
  // Families are stored as GUIDs, and with m_displayText on the caller sees the family name
  // instead. A GUID for which no name is found stays in the attribute, so the caller still gets
  // the stored text.
  if (status == 0 && m_displayText) {
    const EvRmCString name = PnNetworkUtils::getPartFamilyNameFromGuid(attribute.text());
    if (!name.isEmpty()) attribute.setText(name);
  }
  return 1;
}

// Counterpart of getAttribute, with the same split by table and the same answers. Without write
// access it returns 0 before anything is stored.
int PnDbImportStormSewerDefaults::setAttribute(const PnAttribute& attribute, void* context) {
  const int shape = shapeOf(attribute.id());
  const int kind = kindOf(attribute.id());
  if (shape < 0 && kind < 0) return PnDbTreeNode::setAttribute(attribute, context);
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  if (kind >= 0) {
    m_legacyIndexes[kind] = attribute.intValue();
    return 1;
  }
  // In display mode the incoming text is tried as a family name and turned into its GUID. Text
  // that yields no GUID is stored unchanged, so a caller may also pass a GUID directly if no
  // family has that text as its name.
  EvRmCString text = attribute.text();
  if (m_displayText && PnAttribute::isTextKind(attribute.kind()) && attribute.id() != kDescriptionTextId) {
    const EvRmCString guid = PnNetworkUtils::getPartFamilyGuidFromName(text);
    if (!guid.isEmpty()) text = guid;
  }
  m_shapeFamilies[shape] = text;
  return 1;
}

// Appends without clearing, which lets listAttributeIds put these ids after those of the base
// class. Shapes come first, then kinds.
void PnDbImportStormSewerDefaults::getAttributeIds(std::vector<std::uint32_t>& ids) {
  for (const auto& shape : kShapes) ids.push_back(shape.attributeId);
  for (const auto& kind : kKinds) ids.push_back(kind.attributeId);
}

void PnDbImportStormSewerDefaults::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  PnDbTreeNode::listAttributeIds(ids);
  getAttributeIds(ids);
}

// Registers each id with its fixed name from the tables and a display text loaded from the
// module's resources.
void PnDbImportStormSewerDefaults::registerAttributeNames() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const auto& shape : kShapes)
    registry.registerName(shape.attributeId, shape.name, loadModuleString(shape.displayResource));
  for (const auto& kind : kKinds) registry.registerName(kind.attributeId, kind.name, loadModuleString(kind.displayResource));
  // The two settings of the "PnPipeNetwork" node that this class names.
  registry.registerName(kImportPartsListSetting, L"ImportStormSewerPartsList", loadModuleString(kPartsListSettingText));
  registry.registerName(kDefaultsSetting, L"ImportStormSewerDefaults", loadModuleString(kDefaultsSettingText));
}

// Shape attributes are registered as strings with a value source, kind attributes as enumerations
// of shape indexes. The registry takes over each info object, so a new one is made on every pass.
void PnDbImportStormSewerDefaults::registerAttributeTypes() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const auto& shape : kShapes) {
    auto info = PnAttributeTypeInfo::makeString(PnAttributeTypeInfo::kEntryTyped);
    info->setSchemaCategory(shape.category);
    info->setValueSource(shape.valueSource);
    info->setDescriptorOption(6);
    registry.registerTypeInfo(shape.attributeId, std::move(info));
  }
  // Both lists are built once, and each kind's info below is constructed from the one that fits.
  // Dereferencing them relies on makeShapeEnumeration returning null for no domain but those other
  // than these two.
  const std::unique_ptr<PnvEnumValueList> structures = makeShapeEnumeration(PnDomain::eStructure);
  const std::unique_ptr<PnvEnumValueList> pipes = makeShapeEnumeration(PnDomain::ePipe);
  for (int kind = 0; kind < kFamilyKindCount; ++kind) {
    // Kinds are ordered with structures first and pipes from kFirstPipeKind to the end, so one
    // comparison picks both the list and the category.
    const bool pipeKind = kind >= PnStormSewerTable::kFirstPipeKind;
    auto info = std::make_unique<PnAttributeTypeInfo>(pipeKind ? *pipes : *structures);
    info->setSchemaCategory(pipeKind ? PnStormSewerTable::kPipeKindCategory
                                     : PnStormSewerTable::kStructureKindCategory);
    registry.registerTypeInfo(kKinds[kind].attributeId, std::move(info));
  }
}

void PnDbImportStormSewerDefaults::registerAttributeSchema() {
  registerAttributeNames();
  registerAttributeTypes();
}

// The enumeration values are positions in kShapes, not attribute ids. A domain other than pipe or
// structure gives null.
std::unique_ptr<PnvEnumValueList> PnDbImportStormSewerDefaults::makeShapeEnumeration(int domain) {
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return nullptr;
  auto values = std::make_unique<PnvEnumValueList>(kEnumerationModule);
  // The two domains split kShapes into half-open ranges that meet at kFirstPipeShape. If that were
  // 4 and kShapeCount 6, structures would get 0 to 3 and pipes 4 and 5.
  const int first = domain == PnDomain::ePipe ? kFirstPipeShape : 0;
  const int end = domain == PnDomain::ePipe ? kShapeCount : kFirstPipeShape;
  for (int shape = first; shape < end; ++shape)
    if (!values->hasValue(shape)) values->addValue(shape, kShapes[shape].displayResource);
  return values;
}

std::unique_ptr<PnvIdNameList> PnDbImportStormSewerDefaults::getFamilyNameChoices(int domain) {
  // An empty context map is taken as not yet set up, so the fixed maps and then the extensible
  // ones are filled before the families are listed. Later calls skip this once the map has
  // entries.
  if (PnNetworkPartEnumMapMgr::contextMap().getCount() == 0) {
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnNetworkPartEnumMapMgr::initExtensibleMaps();
  }
  auto choices = std::make_unique<PnvIdNameList>();
  PnPartMgr manager;
  PnDataPartsList families;
  // Here a domain other than structure lists the pipe families, whereas makeShapeEnumeration
  // answers null for an unknown one.
  const bool listed = domain == PnDomain::eStructure ? manager.listStructureFamilies(families)
                                                     : manager.listPipeFamilies(families);
  // A failed listing gives an empty list rather than null, so callers need no null check.
  if (!listed) return choices;
  // The id is the position in families, and null entries are skipped without renumbering. With
  // three entries and the middle one null, the ids are 0 and 2.
  for (int i = 0; i < families.getCount(); ++i)
    if (const PnDataPartLookup* hit = families.getAt(i); hit != nullptr) choices->append(i, hit->getName(), hit->getName());
  return choices;
}

OxDbObjectId PnDbImportStormSewerDefaults::getDefaultsNode(OxDbDatabase* db, bool create) {
  // The same create flag goes to the root lookup and to the child lookup. A root that cannot be
  // had gives a null id, which childOrMade passes on as null.
  return childOrMade(PnDbTreeNode::getRootId(db, create), kNodeNameId, create);
}

OxDbObjectId PnDbImportStormSewerDefaults::getDefaultsId(OxDbDatabase* db, bool create) {
  // Without the node there is nothing to hang the defaults under: the answer is null.
  return childOrMade(getDefaultsNode(db, create), kDefaultsNameId, create);
}

// Makes the node if necessary, then leaves the rest to the base module and returns its answer. The
// answer is 0 when there is no node.
int PnDbImportStormSewerDefaults::ensureDefaults(int argument, OxDbDatabase* db) {
  const OxDbObjectId node = getDefaultsNode(db, true);
  return node.isNull() ? 0 : PnvBaseModule::instance().ensureDefaults(node, argument);
}

// Reads from the host's working database, while getDefaultsId takes its database from the caller.
// The two can therefore refer to different drawings.
OxDbObjectId PnDbImportStormSewerDefaults::getIdFromSettings() {
  OxDbObjectId id;
  PnvDrawingSettings::getObjectId(oxdbHostApplicationServices()->workingDatabase(),
                                  PnDbPartFamilyItem::kSettingsNodePath, kDefaultsSetting, id);
  return id;
}

// Uses the same database, path and setting as getIdFromSettings, and these have to stay alike for
// a stored id to be found again.
void PnDbImportStormSewerDefaults::setIdInSettings(const OxDbObjectId& id) {
  PnvDrawingSettings::setObjectId(oxdbHostApplicationServices()->workingDatabase(),
                                  PnDbPartFamilyItem::kSettingsNodePath, kDefaultsSetting, id);
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // The assignment runs during static initialization, and the constant exists to trigger it. The
  // slot's signature has to match getDefaultsId.
  pnFrameCallbacks().getImportStormSewerDefaultsId = &PnDbImportStormSewerDefaults::getDefaultsId;
  return true;
}();

}  // namespace
