// PnFrameCallbacks.h — slots through which higher subsystems hand the frame their start-up
// and shut-down work, so the frame never includes them.
#pragma once
#include "land/PnLandHooks.h"
#include "pnv/PnvBaseModule.h"

class EvAppKmx;
class OxDbObject;
class OxRxClass;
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
  // Frame, with the network event reactor: opens a drawing's catalog-definition tree for
  // the base module (out status, drawing).
  PnvCatalogTreeCallback loadCatalogDefinitionTree = nullptr;
  // Labels: registers the concrete label classes with the family's label framework.
  void (*registerLabelClasses)(EvAppKmx* app) = nullptr;
  // Networks: the runtime class of the network's project-store extension.
  OxRxClass* (*projectStoreNetworkClass)() = nullptr;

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
  PnLandCallback newDrawingCatalogHook = nullptr;           // frame, new-drawing hooks
  PnLandCallback newDrawingNameTemplateHook = nullptr;
  PnLandCallback getPartOnAlignment = nullptr;              // network part model
  PnLandCallback getPartElevation = nullptr;
  PnLandCallback highlightNetworkPipes = nullptr;

  // Frame, command settings: the settings initializers of the nodes that have their own
  // (acceptSettingsNode serves the others). Until one is filled its node is accepted as
  // it stands.
  bool (*ensurePipeNetworkBandStyleForGraph)(OxDbObject* settings) = nullptr;
  bool (*initPipeNetworkSettings)(OxDbObject* settings) = nullptr;
  bool (*initPipeStructureSettings)(OxDbObject* settings) = nullptr;
  bool (*ensurePipeNetworkBandStyleForCommand)(OxDbObject* settings) = nullptr;
  bool (*initPipeTableSettings)(OxDbObject* settings) = nullptr;
  bool (*initStructureTableSettings)(OxDbObject* settings) = nullptr;
  bool (*initAnalyzeNetworkSettings)(OxDbObject* settings) = nullptr;
  bool (*initAlignFromNetworkSettings)(OxDbObject* settings) = nullptr;
  bool (*initInterferenceCheckSettings)(OxDbObject* settings) = nullptr;
  bool (*initCreateNetworkSettings)(OxDbObject* settings) = nullptr;
  bool (*initEditNetworkSettings)(OxDbObject* settings) = nullptr;
};

// The process-wide slots, created on first use.
PnFrameCallbacks& pnFrameCallbacks();
