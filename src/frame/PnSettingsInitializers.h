// PnSettingsInitializers.h — the settings initializers of the command-settings nodes.
#pragma once

class OxDbObject;

// Each prepares a node's settings object before a command reads it and answers true; false
// without an object or for one that belongs to no drawing. acceptSettingsNode does nothing
// more. The structure, alignment, interference-check and network creation and editing
// initializers fill what their node lacks themselves; the others do it through their slot
// in PnFrameCallbacks and answer the slot's result (an initializer whose slot is empty
// prepared nothing and answers false).
bool acceptSettingsNode(OxDbObject* settings);
bool ensurePipeNetworkBandStyleForGraph(OxDbObject* settings);
bool initPipeNetworkSettings(OxDbObject* settings);
bool initPipeStructureSettings(OxDbObject* settings);
bool ensurePipeNetworkBandStyleForCommand(OxDbObject* settings);
bool initPipeTableSettings(OxDbObject* settings);
bool initStructureTableSettings(OxDbObject* settings);
bool initAnalyzeNetworkSettings(OxDbObject* settings);
bool initAlignFromNetworkSettings(OxDbObject* settings);
bool initInterferenceCheckSettings(OxDbObject* settings);
// The interference-check criteria of initInterferenceCheckSettings; no node names it.
bool initInterferenceCheckCriteria(OxDbObject* settings);
bool initCreateNetworkSettings(OxDbObject* settings);
bool initEditNetworkSettings(OxDbObject* settings);
