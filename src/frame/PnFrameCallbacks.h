// PnFrameCallbacks.h — slots through which higher subsystems hand the frame their start-up
// and shut-down work, so the frame never includes them.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvBaseModule.h"

class EvAppKmx;
class EvPlanOutline;
class OxDbDatabase;
class OxDbObject;
class OxRxClass;
class OxRxObject;
class PnPartConfigurationReader;

// Each slot is filled by its owning subsystem during static initialization. An empty
// slot means that subsystem is not part of the build: its start-up or shut-down step is
// skipped, except the land hooks, which are registered in any case (the land module
// keeps an empty hook registration and never calls it).
struct PnFrameCallbacks {
  // Catalog: deletes every registered part catalog and empties the registry (unload).
  void (*clearCatalogRegistry)() = nullptr;
  // Catalog: makes the part-configuration reader run once at start-up (the caller owns it).
  PnPartConfigurationReader* (*createPartConfigurationReader)() = nullptr;
  // Labels: registers the concrete label classes with the family's label framework.
  void (*registerLabelClasses)(EvAppKmx* app) = nullptr;
  // Networks: the runtime class of the network's project-store extension.
  OxRxClass* (*projectStoreNetworkClass)() = nullptr;
  // Networks, with the network event reactor: before a drawing is saved, each network
  // that is no locked reference copy hands the base module its signature and keeps its
  // parts' names checksum.
  void (*storeNetworkFingerprints)(OxDbDatabase* db) = nullptr;

  // The functions handed to the land module at start-up, in the order they are
  // registered (each filled by the subsystem that owns the function, in the land hook's
  // signature, through pnLandCallback).
  PnLandCallback getNetworkIds = nullptr;                   // networks
  PnLandCallback createSectionNetworkForSection = nullptr;  // section views
  PnLandCallback createSectionNetworksForSampleLine = nullptr;
  PnLandCallback sectionNetworkEmptyHook = nullptr;
  PnLandCallback structureApplicationEvent = nullptr;       // structures
  PnLandCallback structureCopyIdList = nullptr;
  PnLandCallback pipeClassContextEvent = nullptr;           // pipes
  PnLandCallback pipeContextAttributeIds = nullptr;
  PnLandCallback profilePartOpenAndNotify = nullptr;        // profile views
  PnLandCallback profilePartElevationRange = nullptr;
  PnLandCallback pipeClassDefaultAttributes = nullptr;      // pipes
  PnLandCallback structureAllFilterAttributes = nullptr;    // structures
  PnLandCallback bandDefaultLabelStyle = nullptr;           // profile views
  PnLandCallback createPipeAndStructureTable = nullptr;     // labels
  PnLandCallback callPipeById = nullptr;                    // network part model
  PnLandCallback getNetworkPartIds = nullptr;
  PnLandCallback getNetworkName = nullptr;
  PnLandCallback profileNetworkPartIds = nullptr;           // profile views
  PnLandCallback getPartOnAlignment = nullptr;              // network part model
  PnLandCallback getPartElevation = nullptr;
  PnLandCallback highlightNetworkPipes = nullptr;

  // Frame, command settings: the initializers of the nodes that make the drawing's default
  // pipe-network band style. Until one is filled its initializer answers false: nothing
  // prepared the node.
  bool (*ensurePipeNetworkBandStyleForGraph)(OxDbObject* settings) = nullptr;
  bool (*ensurePipeNetworkBandStyleForCommand)(OxDbObject* settings) = nullptr;

  // Frame, command-settings defaults: the drawing's standard objects that new networks
  // and parts start with, each made when missing and `create` is set; null while empty.
  using DefaultObjectGetter = OxDbObjectId (*)(OxDbDatabase* db, bool create);
  DefaultObjectGetter getDefaultPipeStyleId = nullptr;          // styles
  DefaultObjectGetter getDefaultStructureStyleId = nullptr;
  DefaultObjectGetter getDefaultPipeRulesId = nullptr;          // rules
  DefaultObjectGetter getDefaultStructureRulesId = nullptr;
  DefaultObjectGetter getDefaultInterferenceStyleId = nullptr;  // interference checks
  DefaultObjectGetter getImportStormSewerDefaultsId = nullptr;  // parts lists
  DefaultObjectGetter getDefaultPartsListId = nullptr;
  DefaultObjectGetter getPropertyMappingsId = nullptr;
  // Parts lists: fills a list of at most one family item from the current catalog.
  void (*fillPartsListFromCatalog)(int& status, const OxDbObjectId& partsListId) = nullptr;
  // Parts lists: the default (structure, pipe) catalog ids of the working drawing's unit
  // system, upper-cased for a metric one.
  void (*getDefaultCatalogIds)(EvRmCString& structureCatalogId, EvRmCString& pipeCatalogId) = nullptr;

  // Managers (frame/PnModuleManagers.cpp makes all of them, in the order of their tables):
  // the attribute-schema registration of each class with an attribute initializer, and the
  // maker of each of the module's own protocol-extension objects. The managers reach them
  // only when the base module runs them; an empty schema slot registers nothing, an empty
  // maker leaves its manager detached.
  using SchemaRegistration = void (*)();
  using ProtocolObjectMaker = OxRxObject* (*)();
  SchemaRegistration pipeStyleBaseSchema = nullptr;                          // styles
  SchemaRegistration importStormSewerDefaultsSchema = nullptr;               // parts lists
  SchemaRegistration networkSchema = nullptr;                                // networks
  SchemaRegistration networkPartSchema = nullptr;                            // network part model
  SchemaRegistration pipeSchema = nullptr;                                   // pipes
  SchemaRegistration pipeStyleSchema = nullptr;                              // styles
  SchemaRegistration structureSchema = nullptr;                              // structures
  SchemaRegistration structureStyleSchema = nullptr;                         // styles
  SchemaRegistration sectionProjectionPartSchema = nullptr;                  // section views
  SchemaRegistration interferenceCheckSchema = nullptr;                      // interference checks
  SchemaRegistration interferenceSchema = nullptr;
  SchemaRegistration interferenceStyleSchema = nullptr;
  SchemaRegistration profileNetworkPartSchema = nullptr;                     // profile views
  SchemaRegistration pipeNetworkBandStyleSchema = nullptr;
  ProtocolObjectMaker newCrossingPipeProfileLabeling = nullptr;              // labels
  ProtocolObjectMaker newPipeBaseProtocols = nullptr;                        // pipes
  ProtocolObjectMaker newStructureBaseProtocols = nullptr;                   // structures
  ProtocolObjectMaker newStructureProfileLabeling = nullptr;                 // labels
  ProtocolObjectMaker newPipeProfileLabeling = nullptr;
  ProtocolObjectMaker newPipeLabeling = nullptr;
  ProtocolObjectMaker newStructureLabeling = nullptr;
  ProtocolObjectMaker newPipeSectionLabeling = nullptr;
  ProtocolObjectMaker newStructureSectionLabeling = nullptr;
  ProtocolObjectMaker newSpanningPipeLabeling = nullptr;
  ProtocolObjectMaker newSpanningPipeProfileLabeling = nullptr;

  // Profile views, with the network event reactor: when a drawing has been opened, its
  // profile-view parts are told to draw again; then the ones its record names turn the
  // label items of old records into label objects.
  void (*notifyProfileNetworkParts)(OxDbDatabase* db) = nullptr;
  void (*updateProfileNetworkPartsOnEvent)(const std::set<OxDbObjectId>& ids) = nullptr;
  // Structures, with the network event reactor: once a drawing has been read, the
  // structures read from records older than version 400 get their part bodies repaired
  // and their part blocks put on their layers (opening the blocks while reading is unsafe).
  void (*repairOldStructureBodies)(OxDbDatabase* db) = nullptr;

  // Section views, with the network event reactor: once a drawing has been opened, after
  // the profile-view pass, the section pipe networks read from old records (the ids the
  // drawing record held) turn their label data into section labels.
  void (*updateSectionPipeNetworksOnEvent)(const std::set<OxDbObjectId>& ids) = nullptr;

  // --- The drawing-level work of the frame (event reactor, upgrade pass, clean-up). Each
  // slot opens the object of the id itself; an empty slot skips its step.
  // Network part model:
  // The part's definition; false when the part does not open (its definition unknown).
  bool (*getPartDefId)(const OxDbObjectId& part, OxDbObjectId& definition) = nullptr;
  // Connection slots, empty ones included (0 when the part does not open).
  int (*getConnectionCount)(const OxDbObjectId& part) = nullptr;
  // Whether the slot's connector link holds both ways (true for an empty slot); false
  // also when the part or its connector does not open.
  bool (*isSlotLinkMutual)(const OxDbObjectId& part, int slot) = nullptr;
  // Gives the slot a connector of its own.
  Oxad::ErrorStatus (*replaceSlotConnector)(const OxDbObjectId& part, int slot) = nullptr;
  OxDbObjectId (*getNetworkId)(const OxDbObjectId& part) = nullptr;
  Oxad::ErrorStatus (*setNetworkId)(const OxDbObjectId& part, const OxDbObjectId& network) = nullptr;
  // 1 pipe, 2 structure, 0 when the part does not open.
  int (*getDomain)(const OxDbObjectId& part) = nullptr;
  OxDbObjectId (*getStyleId)(const OxDbObjectId& part) = nullptr;
  // Write the name only when it differs from the stored one.
  Oxad::ErrorStatus (*setReferenceSurfaceName)(const OxDbObjectId& part, const std::wstring& name) = nullptr;
  Oxad::ErrorStatus (*setReferenceAlignmentName)(const OxDbObjectId& part, const std::wstring& name) = nullptr;
  // Networks: the object version of the network read last in this process; the drawing's
  // networks; the name of a network or network part.
  std::uint16_t (*lastReadVersion)() = nullptr;
  bool (*getNetworkIdsOfDrawing)(OxDbDatabase* db, std::vector<OxDbObjectId>& ids) = nullptr;
  Oxad::ErrorStatus (*setName)(const OxDbObjectId& object, const std::wstring& name) = nullptr;
  // Pipes: old label items become labels; the pipe joins its network's pipe list; a new
  // pipe reactor is attached.
  int (*convertLegacyItems)(const OxDbObjectId& pipe) = nullptr;
  Oxad::ErrorStatus (*addPipeToNetwork)(const OxDbObjectId& pipe) = nullptr;
  void (*attachPipeReactor)(const OxDbObjectId& pipe) = nullptr;
  // Structures: queued labels are made; the structure joins its network's structure list
  // (in elevation order); a new structure reactor is attached; the outline copies (null
  // when missing) and their rebuild.
  int (*createQueuedLabels)(const OxDbObjectId& structure) = nullptr;
  Oxad::ErrorStatus (*addStructureToNetwork)(const OxDbObjectId& structure) = nullptr;
  void (*attachStructureReactor)(const OxDbObjectId& structure) = nullptr;
  std::unique_ptr<EvPlanOutline> (*copyFirstOutline)(const OxDbObjectId& structure) = nullptr;
  std::unique_ptr<EvPlanOutline> (*copySecondOutline)(const OxDbObjectId& structure) = nullptr;
  Oxad::ErrorStatus (*captureOutlines)(const OxDbObjectId& structure) = nullptr;
  // Styles: what a structure style shows in plan (false when it does not open).
  bool (*planStyleOf)(const OxDbObjectId& style, bool& outlineVisible, bool& symbolVisible, bool& hasSymbolBlock,
                      int& planOption) = nullptr;
  // Parts lists: the drawing's catalog definition (made with `create`), its sync with the
  // catalog, and the mappings container below a settings node (made with `create`).
  OxDbObjectId (*getCatalogDefId)(OxDbDatabase* db, bool create) = nullptr;
  bool (*syncWithCatalog)(const OxDbObjectId& catalogDefinition) = nullptr;
  OxDbObjectId (*findMappingsId)(const OxDbObjectId& settingsNode, bool create) = nullptr;
  // Design rules: the rule sets of both kinds read from old records are brought up to date.
  void (*upgradeAllRuleSets)(OxDbDatabase* db) = nullptr;
  // Profile views: when the part's profile-view part belongs to another part (a copy's
  // source), the part drops its profile-view references; true when it did.
  bool (*clearProfileViewPartIds)(const OxDbObjectId& part) = nullptr;
};

// The process-wide slots, created on first use.
PnFrameCallbacks& pnFrameCallbacks();
