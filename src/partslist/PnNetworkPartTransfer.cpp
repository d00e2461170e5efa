// PnNetworkPartTransfer.cpp — the part transfer of a network copy: parts matched by GUID take the source's data.
#include "partslist/PnNetworkPartTransfer.h"

#include <memory>
#include <optional>

#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataList.h"
#include "ev/EvDrawingScope.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbProfileView.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDeepCloneFiler.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PartSizeFinder.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartsListSlots.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvFrameworkLink.h"
#include "pnv/PnvLayerNames.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvTextConversion.h"
#include "pnv/PnvViewPartFlag.h"
#include "siblings/PnPayItemService.h"
#include "structure/PnDbStructure.h"
#include "win/WinNoCase.h"

namespace {

namespace Attr = PnNetworkAttribute;

// Brings the parts of a source network into this drawing's network, pairing source and existing
// parts by GUID. The constructor resolves defaults and style tables once; run then transfers the
// parts one by one, remaps links between structures, and erases prior parts that no source part
// matched. For one part, the definition is cloned first, the source's fields are copied over, ids
// that point into the source drawing are cleared, and rules, style and references are found again
// in this drawing, mostly by name. The network's working maps are the shared state: each
// transferred part is recorded there, and the later steps read them.
constexpr wchar_t kSettingsNode[] = L"PnPipeNetwork";
constexpr std::uint32_t kPipeDefaultRules = 0x0F05A115;
constexpr std::uint32_t kStructureDefaultRules = 0x0F05B10A;
constexpr std::uint32_t kPipeDefaultStyle = 0x0F05A114;
constexpr std::uint32_t kStructureDefaultStyle = 0x0F05B109;
constexpr std::uint32_t kRenderMaterial = 0x1005E008;
constexpr std::uint32_t kFrameworkReference = 0x1005E001;
constexpr std::uint32_t kBypassTarget = 0x1005B15B;
// The part data contexts that describe a size, and the usages of size fields.
constexpr int kSizeContexts[] = {401, 402, 403, 208};
constexpr std::uint32_t kSizeUsages[] = {1, 2};

constexpr int kMessageTitle = 2213;
constexpr int kMissingAlignment = 2103;
constexpr int kMissingSurface = 2104;
constexpr int kPipeEntry = 2272;
constexpr int kStructureEntry = 2273;
constexpr int kReportLevel = 2;
constexpr int kObjectEntryKind = 4;

std::wstring formatted(int messageId, const std::wstring& value) {
  std::wstring text = loadModuleString(messageId).c_str();
  // Only the first %s is replaced; a message without one is returned unchanged and the value does
  // not appear.
  if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, value);
  return text;
}

OxDbObjectId objectAttribute(const OxDbObject& object, std::uint32_t id) {
  PnAttribute value(id);
  const IPnAttributeBin* bin = IPnAttributeBin::of(&object);
  // An object without an attribute bin and one without a value for the id both give null, so
  // callers need a single test.
  if (bin == nullptr || bin->getAttribute(value, nullptr) == 0) return OxDbObjectId::kNull;
  return value.objectIdValue();
}

void setObjectAttribute(OxDbObject& object, std::uint32_t id, const OxDbObjectId& target) {
  PnAttribute value(id);
  value.setObjectIdValue(target);
  if (IPnAttributeBin* bin = IPnAttributeBin::of(&object)) bin->setAttribute(value, nullptr);
}

// A setting of the drawing's pipe network settings that names an object; null without.
OxDbObjectId settingObject(OxDbDatabase* db, std::uint32_t id) {
  const PnOpenedObject<OxDbObject> node(PnvDrawingSettings::nodeId(db, kSettingsNode, false), OxDb::kForRead);
  return node ? objectAttribute(*node, id) : OxDbObjectId::kNull;
}

std::wstring nameOf(const OxDbObjectId& id) {
  std::wstring name;
  const PnOpenedObject<OxDbObject> object(id, OxDb::kForRead);
  if (object) IPnAttributeBin::readName(object.get(), name);
  return name;
}

std::wstring guidTextOf(const PnDbNetworkPart& part) {
  const WinGuid* guid = part.getGuid();
  // A part without a GUID gives an empty text, which then serves as its key in the GUID maps.
  return guid != nullptr ? PnvTextConversion::guidText(*guid) : std::wstring();
}

// Writes the source implementation's fields and reads them into the target's, both at
// the current filing version; ids keep their targets.
Oxad::ErrorStatus copyFields(const PnImpObj& source, PnImpObj& target) {
  OxDbDeepCloneFiler filer;
  // The source's version is used for writing and reading alike, so the target reads the fields in
  // the layout in which they were written.
  const std::int16_t version = source.objectVersion();
  if (const Oxad::ErrorStatus es = source.vexOutFields(&filer, version); es != Oxad::eOk) return es;
  // Puts the filer back to its start; without it the read would begin behind the data just
  // written.
  filer.reset();
  return target.vexInFields(&filer, version);
}

// The part's extents; its end points (a structure's location) when it has no body to
// measure.
OxGeExtents3d extentsOf(const PnDbNetworkPart& part) {
  OxGeExtents3d extents;
  if (part.getGeomExtents(extents) == Oxad::eOk && extents.isValid()) return extents;
  // The failed measurement may have left something in the extents, so they start afresh before the
  // points are added.
  extents = OxGeExtents3d();
  OxGePoint3d point;
  if (part.getStartPoint(point) == Oxad::eOk) extents.addPoint(point);
  if (part.getEndPoint(point) == Oxad::eOk) extents.addPoint(point);
  return extents;
}

}  // namespace

// Filled once in the constructor and read for each part, so the drawing's settings and style names
// are not searched again every time. Styles added to the drawing later do not appear in the two
// name tables.
struct PnNetworkPartTransfer::Settings {
  OxDbObjectId pipeRules;
  OxDbObjectId structureRules;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
  OxDbObjectId renderMaterial;
  OxDbObjectId referenceAlignment;
  OxDbObjectId structureLabelStyle;
  OxDbObjectId pipeLabelStyle;
  std::unique_ptr<PartSizeFinder> finder;
  std::map<std::wstring, OxDbObjectId> pipeStyles;
  std::map<std::wstring, OxDbObjectId> structureStyles;
};

PnNetworkPartTransfer::PnNetworkPartTransfer(PnImpNetwork& network, PnDbNetwork& owner)
    : m_network(network), m_owner(owner), m_settings(std::make_unique<Settings>()) {
  // A network that is not in a database yet works on the host's current drawing.
  m_db = owner.database() != nullptr ? owner.database() : oxdbHostApplicationServices()->workingDatabase();
  Settings& s = *m_settings;
  const PnPartsListSlots& slots = pnPartsListSlots();
  // The drawing's setting wins over the standard object. The standard is passed as an argument, so
  // its slot has already run by the time the setting is looked up, even if the setting is then
  // chosen.
  const auto orSetting = [&](OxDbObjectId standard, std::uint32_t setting) {
    const OxDbObjectId chosen = settingObject(m_db, setting);
    return chosen.isValid() ? chosen : standard;
  };
  s.pipeRules = orSetting(slots.defaultPipeRulesId ? slots.defaultPipeRulesId(m_db, true) : OxDbObjectId::kNull,
                          kPipeDefaultRules);
  s.structureRules = orSetting(
      slots.defaultStructureRulesId ? slots.defaultStructureRulesId(m_db, true) : OxDbObjectId::kNull,
      kStructureDefaultRules);
  s.pipeStyle = orSetting(slots.defaultPipeStyleId ? slots.defaultPipeStyleId(m_db, true) : OxDbObjectId::kNull,
                          kPipeDefaultStyle);
  s.structureStyle = orSetting(
      slots.defaultStructureStyleId ? slots.defaultStructureStyleId(m_db, true) : OxDbObjectId::kNull,
      kStructureDefaultStyle);
  s.renderMaterial = settingObject(m_db, kRenderMaterial);
  if (!s.renderMaterial.isValid() && m_db != nullptr) s.renderMaterial = m_db->currentMaterialId();
  s.referenceAlignment = PnNetworkLayout::networkObjectId(owner, Attr::kReferenceAlignment);
  s.structureLabelStyle = PnNetworkLayout::networkObjectId(owner, Attr::kStructurePlanLabelStyle);
  s.pipeLabelStyle = PnNetworkLayout::networkObjectId(owner, Attr::kPipePlanLabelStyle);
  // The finder searches the part list of the receiving network, so the sizes offered here, not
  // those of the source, decide the style of a resized part.
  s.finder = std::make_unique<PartSizeFinder>(PnNetworkLayout::networkObjectId(owner, Attr::kPartList));
  s.pipeStyles = PnNetworkLayout::objectsByName(m_db, oxrxFindOxRxClass(L"PnDbPipeStyle"));
  s.structureStyles = PnNetworkLayout::objectsByName(m_db, oxrxFindOxRxClass(L"PnDbStructureStyle"));
}

PnNetworkPartTransfer::~PnNetworkPartTransfer() = default;

void PnNetworkPartTransfer::run(const std::vector<OxDbObjectId>& sourceIds, bool annotate,
                                const PnNetworkLabelSnapshot& snapshot) {
  if (annotate) {
    // The flags are read once per view before any part changes. A view that does not open gets no
    // entry, and transferPart later skips views without one.
    for (const auto& [guid, record] : snapshot.profileLabels)
      for (const OxDbObjectId& viewId : record.views) {
        if (m_profileViewFlags.count(viewId) != 0) continue;
        const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
        if (view) m_profileViewFlags.emplace(viewId, PnvViewPartFlag::get(view.get()));
      }
  }
  // Without a definition dictionary of this drawing nothing is transferred, nothing erased
  // (an entry of that name that is no dictionary counts as none).
  if (!PnOpenedObject<OxDbDictionary>(PnDictNetworkPartDef::getDictionaryId(m_db), OxDb::kForRead)) return;
  // A source drawing attached as a reference is read under its own symbol names.
  OxDbDatabase* sourceDb = sourceIds.empty() ? nullptr : sourceIds.front().database();
  // The switch of symbol names is remembered only if it took place, so that the names are put back
  // after the transfer only in that case.
  const bool switched = sourceDb != nullptr && sourceDb->isXrefDatabase() && sourceDb->restoreOriginalSymbolNames();
  // The parts of this drawing change inside the framework's scope of it.
  std::optional<EvDrawingScope> scope;
  if (!sourceIds.empty()) scope.emplace(m_db);
  // GUIDs whose part stays although it was not transferred (its definition could not be
  // made here): the source still has them, so their parts are not stale.
  std::set<std::wstring> keptGuids;
  for (const OxDbObjectId& sourceId : sourceIds) {
    bool cloneFailed = false;
    // Only a failed definition clone protects the prior part. Other failures, such as a prior part
    // of the wrong class, leave its GUID out of both sets, and the part is erased below.
    if (transferPart(sourceId, annotate, snapshot, cloneFailed) || !cloneFailed) continue;
    if (const PnOpenedObject<PnDbNetworkPart> source(sourceId, OxDb::kForRead); source)
      keptGuids.insert(guidTextOf(*source));
  }
  // Runs after the whole loop because a structure can point to one that is transferred later; only
  // now does the map hold every copy.
  remapBypassTargets();
  scope.reset();
  if (switched) sourceDb->restoreForwardSymbolNames();

  PnNetworkWorkingMaps& maps = m_network.workingMaps();
  // The ids are collected before anything is erased, so erasing cannot disturb the walk over the
  // map. With prior parts A, B and C, a new part for A and B kept, only C is erased.
  std::vector<OxDbObjectId> stale;
  for (const auto& [guid, id] : maps.priorPartByGuid)
    if (maps.newPartByGuid.count(guid) == 0 && keptGuids.count(guid) == 0) stale.push_back(id);
  for (const OxDbObjectId& id : stale) m_network.erasePart(id);
}

bool PnNetworkPartTransfer::transferPart(const OxDbObjectId& sourceId, bool annotate,
                                         const PnNetworkLabelSnapshot& snapshot, bool& cloneFailed) {
  const PnOpenedObject<PnDbNetworkPart> source(sourceId, OxDb::kForRead);
  if (!source) return false;
  std::wstring styleName = nameOf(source->getStyleId());
  const bool isPipe = source->isKindOf(PnDbPipe::desc());
  const PnDictNetworkPartDef dictionary(m_db);
  // The definition comes first because it can fail: at this point no part has been created or
  // changed, so an existing one stays as it was.
  const OxDbObjectId newDef = clonePartDefinition(source->getPartDomain(), source->getPartDefId(), dictionary, m_db);
  if (newDef.isNull()) {
    cloneFailed = true;
    return false;
  }
  const std::wstring guidText = guidTextOf(*source);
  PnNetworkWorkingMaps& maps = m_network.workingMaps();
  const auto prior = maps.priorPartByGuid.find(guidText);
  const bool isNew = prior == maps.priorPartByGuid.end();

  // A new part stays open until it is done; an existing one is opened for the length of it.
  PnDbNetworkPart* part = nullptr;
  std::unique_ptr<PnOpenedObject<PnDbNetworkPart>> existing;
  // Stays true for a new part, which therefore takes its style from the size lookup further down.
  bool sizeChanged = true;
  OxDbObjectId keptStyle;
  OxDbObjectId keptLayer;
  if (isNew) {
    part = isPipe ? static_cast<PnDbNetworkPart*>(new PnDbPipe) : new PnDbStructure;
    part->initAttributes();
  } else {
    existing = std::make_unique<PnOpenedObject<PnDbNetworkPart>>(prior->second, OxDb::kForWrite);
    if (!*existing || !(*existing)->isKindOf(isPipe ? PnDbPipe::desc() : PnDbStructure::desc())) return false;
    part = existing->get();
    // Has to be compared before the fields are copied and the new definition is set, since both
    // steps replace the part's old definition. Style and layer are saved here for the same reason.
    sizeChanged = partDefinitionsDiffer(source->getPartDefId(), part->getPartDefId());
    keptStyle = part->getStyleId();
    keptLayer = part->layerId();
  }
  if (isPipe)
    PnNetworkUtils::applyObjectLayer(part, &m_owner, Attr::kPipeLayer, Attr::kPipeLayer + 1, Attr::kPipeLayer + 2,
                                     true);
  else
    PnNetworkUtils::applyObjectLayer(part, &m_owner, Attr::kStructureLayer, Attr::kStructureLayer + 1,
                                     Attr::kStructureLayer + 2, true);
  OxDbObjectId partId;
  if (isNew) {
    if (m_db->addOxDbObject(partId, part, m_db->modelSpaceId()) != Oxad::eOk) {
      // The database did not take the part, so it is deleted here. Once the append has succeeded
      // it must be closed instead, and a return added between here and the end would leave a new
      // part open.
      delete part;
      return false;
    }
    part->afterAppend();
  } else {
    partId = part->objectId();
    part->clearConnections(true);
  }
  // The source's data; the part keeps its own profile and section views meanwhile.
  auto* imp = PnImpNetworkPart::cast(part->implementation());
  const auto* sourceImp = PnImpNetworkPart::cast(source->implementation());
  if (imp != nullptr && sourceImp != nullptr) {
    imp->setTransferFlag(true);
    copyFields(*sourceImp, *imp);
    imp->setTransferFlag(false);
  }
  // The copied fields brought the source's connections along, and those ids name connectors of the
  // source drawing. They are dropped so that the loop below can build the part's own.
  part->clearConnections(false);
  if (isNew) part->resetProfileViewIds();
  // These ids were copied as they stand and still point into the source drawing. They are nulled
  // now; references and rules are set again below, with ids of this drawing.
  setObjectAttribute(*part, Attr::kReferenceSurface, OxDbObjectId::kNull);
  setObjectAttribute(*part, Attr::kReferenceAlignment, OxDbObjectId::kNull);
  setObjectAttribute(*part, kFrameworkReference, OxDbObjectId::kNull);
  part->setRuleSetId(OxDbObjectId::kNull);
  // remapBypassTargets translates ids through this map, and the GUID entry keeps the part from
  // counting as stale in run.
  maps.sourceToCopy[sourceId] = partId;
  maps.newPartByGuid.emplace(guidText, partId);

  std::vector<OxDbObjectId> sourceConnectors;
  source->getConnectorIds(sourceConnectors);
  int slot = 0;
  for (const OxDbObjectId& connectorId : sourceConnectors) {
    const PnOpenedObject<PnDbNetworkPartConnector> from(connectorId, OxDb::kForRead);
    if (!from) continue;
    // Slots count from 1 and advance only for source connectors that open. If the second of three
    // does not open, the first and third fill slots 1 and 2. A slot is added only when the part
    // has too few, so an existing part reuses its own.
    ++slot;
    if (part->getConnectionCount() < slot) part->addConnectionSlot();
    const OxDbObjectId targetId = part->getConnectorId(slot);
    const PnOpenedObject<PnDbNetworkPartConnector> to(targetId, OxDb::kForWrite);
    if (!to) continue;
    if (from->implementation() != nullptr && to->implementation() != nullptr)
      copyFields(*from->implementation(), *to->implementation());
    maps.sourceToCopy[connectorId] = targetId;
  }
  // The part belongs to the reference its network came with.
  PnvFrameworkLink::shareLink(&m_network, part->implementation());

  // An existing part of unchanged size gets back the style and layer it had, which undoes what the
  // copy wrote over them. After a size change the style is looked up anew, but the old layer is
  // still restored.
  if (!isNew && !sizeChanged) {
    if (keptStyle.isValid()) part->setStyleId(keptStyle);
    if (keptLayer.isValid()) part->setLayer(keptLayer);
  } else {
    const OxDbObjectId style = styleForNewSize(newDef, isPipe, styleName);
    if (!style.isNull()) part->setStyleId(style);
    if (!isNew && keptLayer.isValid()) part->setLayer(keptLayer);
  }
  if (isPipe)
    m_network.addPipeId(partId);
  else if (!m_network.listsStructure(partId))
    m_network.insertStructureByElevation(partId);

  // Rules, definition and references follow the field copy, which would overwrite them if it came
  // later.
  reattachPartRules(*part, *source, isPipe);
  part->setPartDefinition(newDef);
  part->setRuleMessage(styleName);
  if (isNew) setObjectAttribute(*part, kRenderMaterial, m_settings->renderMaterial);
  resolveReferenceByName(*part, *source, isPipe, true);
  resolveReferenceByName(*part, *source, isPipe, false);
  // Both locks are set after the references are resolved; resolveReferenceByName lifts them for
  // its write and puts back the state it found.
  PnvReferenceLock::setLocked(partId, true);
  PnvReferenceLock::setSecondLocked(partId, true);
  part->setNetworkId(m_owner.objectId());

  // Labels are carried over only while a network is being created in copy mode or when the passes
  // are deferred. Each slot may be null, and its kind of label is then left out.
  if ((PnDbNetwork::isCreatingNetwork() && PnDbNetwork::isCreatingInCopyMode()) || m_network.passesDeferred()) {
    const PnNetworkSlots& slots = pnNetworkSlots();
    if (!isPipe && slots.transferStructureLabels != nullptr)
      slots.transferStructureLabels(m_network, *source, *part, m_settings->structureLabelStyle,
                                    m_settings->referenceAlignment);
    if (isPipe && slots.transferPipeLabels != nullptr)
      slots.transferPipeLabels(m_network, *source, *part, m_settings->pipeLabelStyle, m_settings->referenceAlignment);
    if (isPipe && slots.transferSpanningPipeLabels != nullptr)
      slots.transferSpanningPipeLabels(m_network, *source, *part, m_settings->pipeLabelStyle,
                                       m_settings->referenceAlignment);
  }
  // An existing part has its pay items replaced by an empty list; a new part is not touched.
  if (!isNew) PnPayItemService::assign(partId, {});
  PnvEntitySettings::copyOwnData(sourceId, partId);

  if (annotate) {
    if (const auto record = snapshot.profileLabels.find(guidText); record != snapshot.profileLabels.end())
      for (const OxDbObjectId& viewId : record->second.views) {
        const auto flag = m_profileViewFlags.find(viewId);
        if (flag == m_profileViewFlags.end()) continue;
        // The profile view part is created once, with the flag of the first usable view. If views
        // V1 and V2 both have flags, V1's is used and V2 is only added to the list.
        if (part->getProfileViewPartId().isNull()) part->createProfileViewPart(flag->second);
        part->addProfileViewId(viewId);
      }
  }
  if (isNew) part->close();
  return true;
}

// Tries three sources in turn: the style of the matching size filter, a style of this drawing with
// the source style's name, then the default of the part's kind. A source style Storm gives this
// drawing's Storm when no filter matches, and the default if there is none of that name. In the
// first case styleName is changed too, and the caller goes on to use it.
OxDbObjectId PnNetworkPartTransfer::styleForNewSize(const OxDbObjectId& definitionId, bool isPipe,
                                                    std::wstring& styleName) {
  Settings& s = *m_settings;
  OxDbObjectId filterId;
  OxDbObjectId filterStyle;
  if (s.finder->find(definitionId, filterId, filterStyle)) {
    if (filterStyle.isValid()) {
      styleName = nameOf(filterStyle);
      return filterStyle;
    }
    // A size filter without a style leaves the style as the copy made it.
    return OxDbObjectId::kNull;
  }
  const std::map<std::wstring, OxDbObjectId>& styles = isPipe ? s.pipeStyles : s.structureStyles;
  if (const auto found = styles.find(styleName); found != styles.end()) return found->second;
  return isPipe ? s.pipeStyle : s.structureStyle;
}

void PnNetworkPartTransfer::reattachPartRules(PnDbNetworkPart& part, const PnDbNetworkPart& source, bool isPipe) {
  // The default goes in first, so the part has a rule set of this drawing even when no set has the
  // source's name.
  part.setRuleSetId(isPipe ? m_settings->pipeRules : m_settings->structureRules);
  const PnNetworkWorkingMaps& maps = m_network.workingMaps();
  const std::map<std::wstring, OxDbObjectId>& rules = isPipe ? maps.pipeRulesByName : maps.structureRulesByName;
  if (const auto found = rules.find(nameOf(source.getRuleSetId())); found != rules.end())
    part.setRuleSetId(found->second);
  if (!source.getUsesOwnRules()) return;
  // Private rule copies are made in this drawing through the rule code.
  const auto copyRule = pnPartsListSlots().copyRuleInto;
  // Without the slot no private copies can be made, and the part stays with the rule set chosen
  // above.
  if (copyRule == nullptr) return;
  std::vector<OxDbObjectId> copies;
  for (const OxDbObjectId& ruleId : source.getOwnRuleIds()) {
    const OxDbObjectId copy = copyRule(ruleId, m_db);
    // Rules that could not be copied are left out; the others keep the source's order.
    if (copy.isValid()) copies.push_back(copy);
  }
  part.setOwnRuleIds(copies);
  part.setUsesOwnRules(true);
}

// Sets the alignment or the surface of one part. The network's own reference is used if its flag
// is set; otherwise the source's reference name is looked up in this drawing. An empty name means
// the source had none, so nothing is set or reported.
void PnNetworkPartTransfer::resolveReferenceByName(PnDbNetworkPart& part, const PnDbNetworkPart& source, bool isPipe,
                                                   bool alignment) {
  const OxDbObjectId partId = part.objectId();
  const bool first = PnvReferenceLock::isLocked(partId);
  const bool second = PnvReferenceLock::isSecondLocked(partId);
  // Both locks are lifted for the write, and their earlier state was read first so that it can be
  // restored.
  PnvReferenceLock::setLocked(partId, false);
  PnvReferenceLock::setSecondLocked(partId, false);
  const std::uint32_t attributeId = alignment ? Attr::kReferenceAlignment : Attr::kReferenceSurface;
  // The work sits in a lambda so that each early return still reaches the two lines that restore
  // the locks.
  [&] {
    if (alignment ? m_network.referenceAlignmentFlag() : m_network.referenceSurfaceFlag()) {
      setObjectAttribute(part, attributeId, PnNetworkLayout::networkObjectId(m_owner, attributeId));
      return;
    }
    const std::wstring name = alignment ? source.getReferenceAlignmentName() : source.getReferenceSurfaceName();
    if (name.empty()) return;
    const PnNetworkWorkingMaps& maps = m_network.workingMaps();
    const std::map<std::wstring, OxDbObjectId>& byName = alignment ? maps.alignmentsByName : maps.surfacesByName;
    if (const auto found = byName.find(name); found != byName.end()) {
      setObjectAttribute(part, attributeId, found->second);
      return;
    }
    // The source names an object this drawing does not have. The attribute stays null, as
    // transferPart left it, and the report carries the source part's name and extents so that it
    // can be located.
    PnvEventReport::Item item;
    item.kind = kObjectEntryKind;
    item.flag = true;
    item.text = formatted(isPipe ? kPipeEntry : kStructureEntry, source.getName().c_str());
    item.extents = extentsOf(source);
    PnvEventReport::report(kReportLevel, loadModuleString(kMessageTitle).c_str(),
                           formatted(alignment ? kMissingAlignment : kMissingSurface, name), {item});
  }();
  PnvReferenceLock::setLocked(partId, first);
  PnvReferenceLock::setSecondLocked(partId, second);
}

void PnNetworkPartTransfer::remapBypassTargets() {
  const std::map<OxDbObjectId, OxDbObjectId>& copies = m_network.workingMaps().sourceToCopy;
  for (const auto& [sourceId, copyId] : copies) {
    OxDbObjectId target;
    {
      // The map also holds pipes and connectors; whatever does not open as a structure is skipped.
      // The inner block closes the source before the copy is opened for write.
      const PnOpenedObject<PnDbStructure> source(sourceId, OxDb::kForRead);
      if (!source) continue;
      target = objectAttribute(*source, kBypassTarget);
    }
    if (target.isNull()) continue;
    const auto mapped = copies.find(target);
    const PnOpenedObject<PnDbStructure> copy(copyId, OxDb::kForWrite);
    // If A points to B and both were transferred, the copy of A gets the copy of B. If B was not,
    // the link becomes null, because the copied id would still name an object of the source
    // drawing.
    if (copy) setObjectAttribute(*copy, kBypassTarget, mapped != copies.end() ? mapped->second : OxDbObjectId::kNull);
  }
}

// Returns the id of this drawing's definition with the source's dictionary name, making it if
// needed. Null means failure at any step, which the caller reports as a failed clone.
OxDbObjectId PnNetworkPartTransfer::clonePartDefinition(int domain, const OxDbObjectId& sourceDefId,
                                                        const PnDictNetworkPartDef& dictionary, OxDbDatabase* db) {
  const PnOpenedObject<PnDbNetworkPartDef> source(sourceDefId, OxDb::kForRead);
  if (!source || db == nullptr) return OxDbObjectId::kNull;
  std::wstring name;
  if (const PnOpenedObject<OxDbDictionary> owner(source->ownerId(), OxDb::kForRead);
      !owner || owner->nameAt(sourceDefId, name) != Oxad::eOk)
    return OxDbObjectId::kNull;
  OxDbObjectId id;
  // A definition of that name is reused as it is, without comparing its content, so parts that
  // share one definition get a single copy.
  if (dictionary.hasPartDef(name, id)) return id;
  auto copy = std::make_unique<PnDbNetworkPartDef>();
  if (source->implementation() == nullptr || copy->implementation() == nullptr ||
      copyFields(*source->implementation(), *copy->implementation()) != Oxad::eOk)
    return OxDbObjectId::kNull;
  // Structure definitions refer to blocks, which must exist in this drawing as well; for other
  // domains the copied fields are enough.
  if (domain == PnDomain::eStructure) {
    OxDbObjectId modelSpace;
    if (const PnOpenedObject<OxDbBlockTable> table(db->blockTableId(), OxDb::kForRead); table)
      table->getAt(L"*MODEL_SPACE", modelSpace);
    const OxDbObjectId block = source->getBlockId();
    const OxDbObjectId solid = source->getSolidBlockId();
    std::vector<OxDbObjectId> blocks;
    for (const OxDbObjectId& b : {block, solid})
      if (b.isValid()) blocks.push_back(b);
    OxDbIdMapping map;
    OxDbDatabase* sourceDb = sourceDefId.database();
    // Blocks are cloned before the definition is added, so a failure here leaves no new entry in
    // the dictionary.
    if (modelSpace.isNull() || sourceDb == nullptr ||
        sourceDb->wblockCloneObjects(blocks, modelSpace, map, OxDb::kDrcIgnore, false) != Oxad::eOk)
      return OxDbObjectId::kNull;
    const auto cloneOf = [&](const OxDbObjectId& original) {
      OxDbIdPair pair(original);
      return original.isValid() && map.compute(pair) ? pair.value() : OxDbObjectId::kNull;
    };
    // The copied fields still hold the source's block ids. Each is replaced by its clone from the
    // mapping, or by null when the block was not set or not mapped.
    if (PnNetworkPartViewDef* view = copy->getViewDefForWrite()) {
      view->setBlockId(cloneOf(block));
      view->setSolidBlockId(cloneOf(solid));
    }
  }
  const Oxad::ErrorStatus es = dictionary.addRecord(name, copy.get(), id);
  if (es != Oxad::eOk) return OxDbObjectId::kNull;
  // The dictionary owns the definition once addRecord has succeeded; without the release it would
  // be deleted twice. On a failure above, the unique_ptr frees it.
  copy.release();
  return id;
}

// Compares only the size fields of the first definition with the second, so a field found only in
// the second goes unnoticed. Without a record in the first the answer is false, and the caller
// keeps the part's style.
bool PnNetworkPartTransfer::partDefinitionsDiffer(const OxDbObjectId& first, const OxDbObjectId& second) {
  const PnOpenedObject<PnDbNetworkPartDef> a(first, OxDb::kForRead);
  const PnOpenedObject<PnDbNetworkPartDef> b(second, OxDb::kForRead);
  const PnNetworkPartRecord* recordA = a ? a->getPartRecord() : nullptr;
  const PnNetworkPartRecord* recordB = b ? b->getPartRecord() : nullptr;
  if (recordA == nullptr) return false;
  // A field counts as a size by its context or, failing that, by the usage in its header; a field
  // without a header can qualify only by context.
  const auto isSizeField = [](const PnDataField& field) {
    for (const int context : kSizeContexts)
      if (field.getContextId() == context) return true;
    const PnDataFieldHeader* header = field.getHeader();
    for (const std::uint32_t usage : kSizeUsages)
      if (header != nullptr && header->getUsage() == usage) return true;
    return false;
  };
  const auto firstOfContext = [&](int context) -> const PnDataField* {
    if (recordB == nullptr) return nullptr;
    for (int i = 0; i < recordB->getFieldCount(); ++i) {
      const PnNetworkPartDataField* field = recordB->getFieldAt(i);
      if (field != nullptr && field->getDataField() != nullptr && field->getDataField()->getContextId() == context)
        return field->getDataField();
    }
    return nullptr;
  };
  for (int i = 0; i < recordA->getFieldCount(); ++i) {
    const PnNetworkPartDataField* entry = recordA->getFieldAt(i);
    const PnDataField* field = entry != nullptr ? entry->getDataField() : nullptr;
    if (field == nullptr || !isSizeField(*field)) continue;
    // The partner is found by context, also for fields that qualified by usage. If context 401
    // holds 12 in the first and 15 in the second, the definitions differ; a missing partner counts
    // as a difference as well.
    const PnDataField* other = firstOfContext(field->getContextId());
    if (other == nullptr || !PnDataList::isSameValue(field, other)) return true;
  }
  return false;
}

// Builds the layer name by putting the part's name where the template has its asterisk, so L-* and
// P12 give L-P12. The given name is used only when useGivenName is set; otherwise the part's own
// is read.
bool PnNetworkPartTransfer::setPartLayerFromTemplate(PnDbNetworkPart& part, const std::wstring& name,
                                                     const std::wstring& layerTemplate, const std::wstring& baseLayer,
                                                     bool useGivenName) {
  std::wstring partName = useGivenName ? name : std::wstring();
  if (!useGivenName) IPnAttributeBin::readName(&part, partName);
  const std::wstring layerName = PnvLayerNames::replacePlaceholder(layerTemplate, L"*", partName);
  OxDbObjectId layerId;
  // The layer is found or made in the part's own drawing, and a failure here returns before the
  // part's layer is changed.
  if (PnvLayerNames::getOrCreate(part.database(), layerName, baseLayer, layerId) != Oxad::eOk) return false;
  return part.setLayer(layerId) == Oxad::eOk;
}
