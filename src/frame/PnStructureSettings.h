// PnStructureSettings.h — the schema of the "PnPipeStructure" settings node.
#pragma once

// Exported. The eleven inlet settings of structures: their names (once per process) and
// their type information (made anew on every call, replacing the earlier ones).
void registerStructureSettingNames();
void registerStructureSettingTypes();
