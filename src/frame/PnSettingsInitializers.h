// PnSettingsInitializers.h — the settings initializers of the command-settings nodes.
#pragma once

class OxDbObject;

// Each prepares a node's settings object before a command reads it and answers true; false
// without an object or for one that belongs to no drawing. acceptSettingsNode does nothing
// more. The others write the defaults their node lacks (a value the node holds is never
// changed); those of the band style go through their slot in PnFrameCallbacks and answer
// the slot's result, false while it is empty. The root node's (initPipeNetworkSettings)
// writes the drawing's standard styles, rule sets, parts list, mappings and storm-sewer
// defaults (made when missing), the label styles of its kinds, the name templates, the
// profile and section options, the render material and the catalog ids.
// initInterferenceCheckCriteria writes the interference-check criteria that
// initInterferenceCheckSettings writes, for callers outside the settings tree.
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
