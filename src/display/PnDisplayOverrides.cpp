// PnDisplayOverrides.cpp — override registries and their run.
#include "display/PnDisplayOverrides.h"

#include "ev/EvStreamOxad.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnvObjectExtensions.h"

namespace {
// Keeps one callback table for pipes and one for structures, and runs a table for a part being
// drawn. The register functions fill the tables through buildNetworkIdMap; run takes a table and a
// data id separately, so the caller must pair them correctly.
WinGuid guidOf(const char* text) {
  WinGuid guid{};
  WinGuid::parse(std::string_view(text), guid);
  return guid;
}
}  // namespace

void buildNetworkIdMap(const std::wstring& name, PnDisplayOverrideCallback callback, PnDisplayOverrideMap& registry) {
  registry.insert_or_assign(name, callback);
}

const WinGuid& PnDisplayOverrides::pipeDataId() {
  static const WinGuid id = guidOf("{E936001B-0088-4186-8DF9-3D5372B7DC57}");
  return id;
}

const WinGuid& PnDisplayOverrides::structureDataId() {
  static const WinGuid id = guidOf("{E9360019-0088-4186-8DF9-3D5372B7DC57}");
  return id;
}

PnDisplayOverrideMap& PnDisplayOverrides::pipeRegistry() {
  // Built on the first call, so a registration made during another file's static initialisation
  // already finds a live map.
  static PnDisplayOverrideMap registry;
  return registry;
}

PnDisplayOverrideMap& PnDisplayOverrides::structureRegistry() {
  static PnDisplayOverrideMap registry;
  return registry;
}

int PnDisplayOverrides::run(const PnDisplayOverrideMap& registry, const WinGuid& dataId, EvStreamOxad& stream,
                            const OxDbEntity* part, std::int32_t viewMode) {
  if (registry.empty() || stream.isDragging() || stream.suppressesOverrides() || part == nullptr ||
      part->objectId().isNull())
    return 0;
  void* data = nullptr;
  if (PnvObjectExtensions::query(part->objectId(), dataId, 1, data) < 0 || data == nullptr) return 0;
  int drew = 0;
  for (const auto& [name, callback] : registry) {
    // The registry accepts null callbacks, so registering null under an existing name switches
    // that override off.
    if (callback == nullptr) continue;
    // Each callback gets its own interface, destroyed at the end of its turn, so what one that
    // answers false put there is not applied.
    const std::unique_ptr<PnvDrawInterface> draw = PnvObjectExtensions::drawInterfaceFor(stream);
    if (draw == nullptr) continue;
    // The view mode pointer refers to this call's parameter and must not be kept.
    if (callback(&viewMode, data, draw.get())) {
      PnvObjectExtensions::applyDrawInterface(stream, *draw);
      ++drew;
    }
  }
  return drew;
}

void registerPipeDisplayOverride(const std::wstring& name, PnDisplayOverrideCallback callback) {
  buildNetworkIdMap(name, callback, PnDisplayOverrides::pipeRegistry());
}

void registerStructureDisplayOverride(const std::wstring& name, PnDisplayOverrideCallback callback) {
  buildNetworkIdMap(name, callback, PnDisplayOverrides::structureRegistry());
}
