// PnDisplayOverrides.h — the registries through which other modules draw more for pipes and structures.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "win/WinGuid.h"

class EvStreamOxad;
class OxDbEntity;
class PnvDrawInterface;

// A display override: called with the view mode (1 plan drawing, 2 model drawing), the
// object the calling module attached to the part and the draw interface; true when it drew.
using PnDisplayOverrideCallback = bool (*)(const std::int32_t* viewMode, void* overrideData, PnvDrawInterface* draw);
// Overrides by name, walked in the names' code-unit order (case matters).
using PnDisplayOverrideMap = std::map<std::wstring, PnDisplayOverrideCallback>;

// Inserts the callback under the name, or replaces the callback of exactly that name.
void buildNetworkIdMap(const std::wstring& name, PnDisplayOverrideCallback callback, PnDisplayOverrideMap& registry);

class PnDisplayOverrides {
public:
  // The interface ids under which the parts' override data are attached.
  static const WinGuid& pipeDataId();
  static const WinGuid& structureDataId();

  // The process-wide registries (created empty at load).
  static PnDisplayOverrideMap& pipeRegistry();
  static PnDisplayOverrideMap& structureRegistry();

  // Runs the registry's callbacks for the part: nothing when the registry is empty (the part's
  // data is not even looked up), the stream drags or suppresses overrides, the part is
  // null or not in a drawing, or no data is attached under `dataId`. Each callback that
  // answers true has its draw interface applied. The number of callbacks that drew.
  static int run(const PnDisplayOverrideMap& registry, const WinGuid& dataId, EvStreamOxad& stream,
                 const OxDbEntity* part, std::int32_t viewMode);
};

void registerPipeDisplayOverride(const std::wstring& name, PnDisplayOverrideCallback callback);
void registerStructureDisplayOverride(const std::wstring& name, PnDisplayOverrideCallback callback);
