// PnFrameCallbacks.h — slots through which higher subsystems hand the frame their start-up
// and shut-down work, so the frame never includes them.
#pragma once

// Each slot is filled by its owning subsystem during static initialization; an empty slot
// means that subsystem is not part of the build and its step is skipped.
struct PnFrameCallbacks {
  // Deletes every registered part catalog and empties the registry (module unload).
  void (*clearCatalogRegistry)() = nullptr;
};

// The process-wide slots, created on first use.
PnFrameCallbacks& pnFrameCallbacks();
