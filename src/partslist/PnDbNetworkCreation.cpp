// PnDbNetworkCreation.cpp — creating a network from a parameter block: name, attributes, part layers, styles and labels.
//
// Defined with the parts lists: resolving the parts' styles goes through their parts-list
// size filters.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbFeatureLabel.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkCreationParams.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnLayoutOpen.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartsListSlots.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvLayerNames.h"
#include "pnv/PnvNameLookup.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvNewObjects.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureSlots.h"
#include "win/WinNoCase.h"

namespace {

namespace Attr = PnNetworkAttribute;

constexpr int kUnresolvedStyleMessage = 2106;
constexpr int kMessageTitle = 2213;
constexpr int kReportLevel = 2;
constexpr double kPlanLabelParameter = 0.5;
// Stands in for the network name while a layer name is composed. setPartLayersFromTemplates hands
// the same text to compose and to replacePlaceholder, so the two calls must keep using one
// constant.
constexpr wchar_t kPlaceholder[] = L"*";

// The process-wide creation state the network copy reads.
bool g_creating = false;
bool g_copyMode = false;

// Scope guard for the two flags above: construction sets them and leaving the scope clears them,
// so createNetwork needs no reset at its early returns. Copying is deleted because a copy's
// destructor would clear the flags while the first guard was still in use.
class CreationState {
public:
  explicit CreationState(bool copyMode) {
    g_creating = true;
    g_copyMode = copyMode;
  }
  ~CreationState() {
    g_creating = false;
    g_copyMode = false;
  }
  CreationState(const CreationState&) = delete;
  CreationState& operator=(const CreationState&) = delete;
};

// The base layer, modifier kind and modifier text of the template entries, as stored.
constexpr std::uint32_t kEntryIds[][2] = {
    {Attr::kPipeLayer, 0},
    {Attr::kStructureLayer, 0},
    {Attr::kProfilePipeLayer, Attr::kSectionPipeProjectionLayer},
    {Attr::kProfileStructureLayer, Attr::kSectionStructureProjectionLayer},
    {Attr::kSectionNetworkLayer, 0},
};

// Reads the stored attribute with the same id and writes only when it is missing or differs. Text
// kinds are compared as text, other kinds by their 64-bit integer value. False means either that
// nothing had to change or that setAttribute answered 0.
bool setIfChanged(PnDbNetwork& network, const PnAttribute& value) {
  PnAttribute current(value.id());
  if (network.getAttribute(current, nullptr)) {
    if (PnAttribute::isTextKind(value.kind()) ? current.text() == value.text()
                                              : current.int64Value() == value.int64Value())
      return false;
  }
  return network.setAttribute(value, nullptr) != 0;
}

// An entry takes three consecutive attribute ids starting at first: base layer, modifier kind,
// modifier text. For an entry starting at id n, the kind goes to n + 1 and the modifier to n + 2,
// so the ids must stay adjacent.
void writeEntry(PnDbNetwork& network, std::uint32_t first, const PnPartLayerTemplates& templates, int entry) {
  PnAttribute base(first);
  base.setText(templates.baseLayer(entry));
  PnAttribute kind(first + 1);
  kind.setIntValue(templates.modifierKind(entry));
  PnAttribute modifier(first + 2);
  modifier.setText(templates.modifierText(entry));
  for (const PnAttribute* value : {&base, &kind, &modifier}) setIfChanged(network, *value);
}

// Writes the five entries (the view entries also at their second ids).
Oxad::ErrorStatus storePartLayerTemplates(PnImpNetwork& network, const PnPartLayerTemplates& templates) {
  // The attributes are written through the owning PnDbNetwork, so without an owner of that type
  // nothing is stored.
  PnDbNetwork* owner = PnDbNetwork::cast(network.ownerObject());
  if (owner == nullptr) return Oxad::eNotInDatabase;
  for (int entry = 0; entry < 5; ++entry) writeEntry(*owner, kEntryIds[entry][0], templates, entry);
  // Entries 2 and 3 are the rows of kEntryIds with a second id. The other rows hold 0 there, and
  // these loop bounds keep that 0 from being used as an attribute id.
  for (int entry = 2; entry < 4; ++entry) writeEntry(*owner, kEntryIds[entry][1], templates, entry);
  return Oxad::eOk;
}

// The initialiser runs while the program's static objects are set up and puts the function above
// into the network slots, where it can be called without naming this file. The bool merely gives
// the assignment a place to run.
const bool g_slotFilled = [] {
  pnNetworkSlots().setPartLayerTemplates = &storePartLayerTemplates;
  return true;
}();

}  // namespace

bool PnDbNetwork::isCreatingNetwork() { return g_creating; }
bool PnDbNetwork::isCreatingInCopyMode() { return g_copyMode; }

// Builds the network in a fixed order: name and description, adding to model space, defaults, the
// caller's attributes, then parts, layers, styles and labels. Once the network has been added, the
// answer is eOk; the results of the later steps are not passed on.
Oxad::ErrorStatus PnDbNetwork::createNetwork(const PnvCreationContext* context, PnNetworkCreationParams& params) {
  // Must stay a named local declared first, so that the flags hold for the whole function,
  // including the construction of the network and the work on its parts.
  const CreationState state(params.copyMode);
  params.newNetwork = OxDbObjectId::kNull;
  // The database is written back into params, so the caller can see which one was used when it
  // gave none.
  if (params.database == nullptr) params.database = oxdbHostApplicationServices()->workingDatabase();
  OxDbDatabase* db = params.database;
  auto* network = new (std::nothrow) PnDbNetwork;
  if (network == nullptr) return Oxad::eOutOfMemory;
  network->clearTargetObject();
  if (context != nullptr) network->setName(context->name);

  std::wstring candidate = params.nameTemplate;
  // Tries names until one is free. If the template expands to a name already taken, a counter
  // field in brackets is appended to the unexpanded candidate and the whole is expanded again; a
  // second clash appends a second bracket. Appending to candidate rather than expanded keeps the
  // template's fields live for the next round.
  for (;;) {
    std::wstring expanded = candidate;
    PnvNameTemplates::expand(db, candidate, PnvNameTemplates::kNetworkKind, network, expanded);
    if (PnvNameLookup::findNamed(db, desc(), expanded).isNull()) {
      network->setName(expanded);
      break;
    }
    candidate += L" (" + PnvNameTemplates::counterFieldText() + L")";
  }
  // Stored for the parts the context put in; the drawing's defaults replace them below.
  if (!params.partLayers.baseLayer(1).empty()) network->setPartLayerTemplates(params.partLayers);
  network->setDescription(params.description);

  // A network that cannot be added is deleted and the add's status answered (the id
  // stays null).
  OxDbObjectId id;
  const Oxad::ErrorStatus added = db != nullptr ? db->addOxDbObject(id, network, db->modelSpaceId()) : Oxad::eNoDatabase;
  if (added != Oxad::eOk) {
    // A database-resident object belongs to the database and must not be deleted here.
    if (!network->isDatabaseResident()) delete network;
    return added;
  }
  network->setDefaults(db);
  // Runs after setDefaults so that the caller's ids win over the defaults. Null ids are written as
  // well, so an id left unset in params is stored as null. The two label styles must be in place
  // before createDefaultPlanLabels reads them back.
  for (const auto& [attribute, value] : {std::pair{Attr::kPartList, params.partsList},
                                         std::pair{Attr::kPipePlanLabelStyle, params.pipePlanLabelStyle},
                                         std::pair{Attr::kStructurePlanLabelStyle, params.structurePlanLabelStyle},
                                         std::pair{Attr::kReferenceAlignment, params.referenceAlignment}}) {
    PnAttribute stored(attribute);
    stored.setObjectIdValue(value);
    network->setAttribute(stored, nullptr);
  }
  network->setReferenceAlignmentFlag(params.alignmentFlag);
  PnAttribute surface(Attr::kReferenceSurface);
  surface.setObjectIdValue(params.referenceSurface);
  network->setAttribute(surface, nullptr);
  network->setReferenceSurfaceFlag(params.surfaceFlag);

  PnvEntityFlags::setFlags(network, params.frameworkFlags, params.frameworkFlags, PnvEntityFlags::kSetMode);
  // Works by id and needs a context in any case, so a default-constructed one is passed when the
  // caller gave none.
  PnvEntitySettings::applyDefaults(id, context != nullptr ? *context : PnvCreationContext{});
  PnvEntitySettings::setByte(id, params.entitySetting);
  params.newNetwork = id;
  // Without a context both numbers are noted as -1.
  PnvNewObjects::note(id, context != nullptr ? context->first : -1, context != nullptr ? context->second : -1);

  // The parts are first tied to this network, then given layers and styles. The layers come from
  // params.partLayers, not from the stored templates, which setDefaults may have replaced by now.
  network->adoptParts();
  network->setPartLayersFromTemplates(params.partLayers);
  network->resolvePartStyles(false);
  // In copy mode no default labels are made.
  if (!params.copyMode) network->createDefaultPlanLabels();
  network->close();
  return Oxad::eOk;
}

// Goes through the stored pipe and structure id lists and writes this network's id into each part
// that opens for write. A part that does not open is skipped and the answer is still eOk.
Oxad::ErrorStatus PnDbNetwork::adoptParts() {
  return layOut([&](PnImpNetwork& imp) {
    for (const std::vector<OxDbObjectId>* list : {&imp.storedPipeIds(), &imp.storedStructureIds()})
      for (const OxDbObjectId& partId : *list)
        if (const PnLayoutOpen<PnDbNetworkPartBase> part(partId, OxDb::kForWrite); part)
          part->setNetworkId(objectId());
    return Oxad::eOk;
  });
}

// Puts pipes on the layer built from template entry 0 and structures on the one from entry 1;
// entries 2 to 4 play no part here. A composed name such as "PIPE-*" in a network called Storm
// would become "PIPE-Storm".
Oxad::ErrorStatus PnDbNetwork::setPartLayersFromTemplates(const PnPartLayerTemplates& templates) {
  return layOut([&](PnImpNetwork& imp) {
    const std::wstring name = imp.getName();
    std::vector<OxDbObjectId> pipes;
    std::vector<OxDbObjectId> structures;
    imp.getPipeIds(pipes);
    imp.getStructureIds(structures);
    for (const auto& [entry, ids, cls] : {std::tuple{0, &pipes, PnDbPipe::desc()},
                                          std::tuple{1, &structures, PnDbStructure::desc()}}) {
      const std::wstring layerName = PnvLayerNames::replacePlaceholder(
          PnvLayerNames::compose(templates.baseLayer(entry), templates.modifierKind(entry),
                                 templates.modifierText(entry), kPlaceholder),
          kPlaceholder, name);
      OxDbObjectId layerId;
      // A layer that cannot be had leaves the parts of this entry on their present layers, and the
      // loop goes on with the other entry.
      if (PnvLayerNames::getOrCreate(database(), layerName, templates.baseLayer(entry), layerId) != Oxad::eOk)
        continue;
      for (const OxDbObjectId& partId : *ids) {
        const PnLayoutOpen<PnDbNetworkPart> part(partId, OxDb::kForWrite);
        // The id lists are not taken at their word: a part must also be of the entry's class
        // before its layer is changed.
        if (part && part->isKindOf(cls)) part->setLayer(layerId);
      }
    }
    return Oxad::eOk;
  });
}

// Gives parts their styles, either just the collected ones or all pipes and structures of the
// network. A part's size filter decides first; without a filter the text from getRuleMessage is
// looked up as a style name. Where neither yields a style, the default style is tried, and the
// remembered name is reported after the loop.
Oxad::ErrorStatus PnDbNetwork::resolvePartStyles(bool collectedOnly) {
  return layOut([&](PnImpNetwork& imp) {
    std::vector<OxDbObjectId> parts;
    if (collectedOnly) parts = collectedParts();
    if (!collectedOnly) {
      std::vector<OxDbObjectId> structures;
      imp.getPipeIds(parts);
      imp.getStructureIds(structures);
      parts.insert(parts.end(), structures.begin(), structures.end());
    }
    OxDbDatabase* db = database();
    // Both name maps are built once before the loop, so each part costs a lookup instead of a pass
    // over the drawing's styles.
    const std::map<std::wstring, OxDbObjectId> structureStyles =
        PnNetworkLayout::objectsByName(db, oxrxFindOxRxClass(L"PnDbStructureStyle"));
    const std::map<std::wstring, OxDbObjectId> pipeStyles = PnNetworkLayout::objectsByName(db, oxrxFindOxRxClass(L"PnDbPipeStyle"));
    std::set<OxDbObjectId> prior;
    // Parts listed in priorPartByGuid are left out below and keep the style they have.
    for (const auto& [guid, id] : imp.workingMaps().priorPartByGuid) prior.insert(id);
    const PnPartsListSlots& slots = pnPartsListSlots();
    std::vector<std::wstring> unresolved;
    for (const OxDbObjectId& partId : parts) {
      if (prior.count(partId) != 0) continue;
      const PnLayoutOpen<PnDbNetworkPart> part(partId, OxDb::kForWrite);
      if (!part) continue;
      const bool isPipe = part->isKindOf(PnDbPipe::desc());
      // Falls back to the default style from the parts-list slots; an unfilled slot or an invalid
      // id leaves the part's style alone. It does not set resolved, so a part given the default is
      // still reported.
      const auto standard = [&] {
        const auto slot = isPipe ? slots.defaultPipeStyleId : slots.defaultStructureStyleId;
        const OxDbObjectId style = slot != nullptr ? slot(db, true) : OxDbObjectId::kNull;
        if (style.isValid()) part->setStyleId(style);
      };
      const std::wstring remembered = part->getRuleMessage();
      bool resolved = false;
      OxDbObjectId filterId;
      PnNetworkUtils::collectPartsListReferences(partId, filterId);
      if (filterId.isValid()) {
        PnDbPartSizeFilter* filter = nullptr;
        // If the filter does not open, neither its style nor the default is applied, and the part
        // counts as unresolved.
        if (PnDbPartSizeFilter::open(filter, filterId, OxDb::kForRead) == Oxad::eOk) {
          const OxDbObjectId style = filter->getStyleId();
          // The filter is closed as soon as its style id has been read, before the part is
          // changed.
          filter->close();
          if (style.isValid()) {
            resolved = part->setStyleId(style) == Oxad::eOk;
          } else {
            standard();
          }
        }
      } else {
        const std::map<std::wstring, OxDbObjectId>& styles = isPipe ? pipeStyles : structureStyles;
        const auto found = styles.find(remembered);
        if (found != styles.end()) {
          resolved = part->setStyleId(found->second) == Oxad::eOk;
        } else {
          standard();
        }
      }
      // Names are kept once, in the order first met: five parts remembering the same missing style
      // give one message, not five.
      if (!resolved && std::find(unresolved.begin(), unresolved.end(), remembered) == unresolved.end())
        unresolved.push_back(remembered);
    }
    for (const std::wstring& name : unresolved) {
      std::wstring message = loadModuleString(kUnresolvedStyleMessage).c_str();
      // Replaces the first %s, two characters, by the name. A text without %s is reported as it
      // stands.
      if (const std::size_t at = message.find(L"%s"); at != std::wstring::npos) message.replace(at, 2, name);
      PnvEventReport::report(kReportLevel, loadModuleString(kMessageTitle).c_str(), message);
    }
    return Oxad::eOk;
  });
}

// Labels structures and pipes with the plan label styles stored on the network. Each kind is
// passed over as a whole when its style id is invalid or the slot that creates its labels is not
// filled.
Oxad::ErrorStatus PnDbNetwork::createDefaultPlanLabels() {
  return layOut([&](PnImpNetwork& imp) {
    OxDbDatabase* db = database();
    std::vector<OxDbObjectId> structures;
    std::vector<OxDbObjectId> pipes;
    imp.getStructureIds(structures);
    imp.getPipeIds(pipes);
    const OxDbObjectId structureStyle = PnNetworkLayout::networkObjectId(*this, Attr::kStructurePlanLabelStyle);
    const OxDbObjectId pipeStyle = PnNetworkLayout::networkObjectId(*this, Attr::kPipePlanLabelStyle);
    if (structureStyle.isValid() && pnStructureSlots().createStructureLabel != nullptr)
      for (const OxDbObjectId& id : structures) {
        // Opening is just a test that the structure can be written. The opened object goes out of
        // scope with this if statement, so it is no longer held when the label is created from the
        // id. The pipes below are handled the same way.
        if (const PnLayoutOpen<PnDbStructure> structure(id, OxDb::kForWrite); !structure) continue;
        // The id form: each label at its structure's centre (position 0, no direction).
        pnStructureSlots().createStructureLabel(true, structureStyle, id, {}, 0.0, OxGeVector3d(0, 0, 0), db, true);
      }
    if (pipeStyle.isValid() && pnPipeSlots().createPipeLabel != nullptr)
      for (const OxDbObjectId& id : pipes) {
        if (const PnLayoutOpen<PnDbPipe> pipe(id, OxDb::kForWrite); !pipe) continue;
        double parameter = kPlanLabelParameter;
        pnPipeSlots().createPipeLabel(true, pipeStyle, id, {}, parameter, db, true);
      }
    return Oxad::eOk;
  });
}
