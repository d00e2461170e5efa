// PnSettingsInitializers.cpp — the node check and the initializers forwarding to their slots
// (the structure node's own is with its schema, PnStructureSettings.cpp).
#include "frame/PnSettingsInitializers.h"

#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbObject.h"

namespace {

using Initializer = bool (*)(OxDbObject*);

// The slot's initializer. While the slot is empty nothing was prepared, so the answer is
// false; an object outside any drawing is refused either way.
bool runInitializer(Initializer PnFrameCallbacks::*slot, OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  const Initializer initializer = pnFrameCallbacks().*slot;
  return initializer != nullptr && initializer(settings);
}

}  // namespace

bool acceptSettingsNode(OxDbObject* settings) { return settings != nullptr && settings->database() != nullptr; }

bool ensurePipeNetworkBandStyleForGraph(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::ensurePipeNetworkBandStyleForGraph, settings);
}

bool initPipeNetworkSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initPipeNetworkSettings, settings);
}

bool ensurePipeNetworkBandStyleForCommand(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::ensurePipeNetworkBandStyleForCommand, settings);
}

bool initPipeTableSettings(OxDbObject* settings) { return runInitializer(&PnFrameCallbacks::initPipeTableSettings, settings); }

bool initStructureTableSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initStructureTableSettings, settings);
}

bool initAnalyzeNetworkSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initAnalyzeNetworkSettings, settings);
}

bool initAlignFromNetworkSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initAlignFromNetworkSettings, settings);
}

bool initInterferenceCheckSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initInterferenceCheckSettings, settings);
}

bool initCreateNetworkSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initCreateNetworkSettings, settings);
}

bool initEditNetworkSettings(OxDbObject* settings) {
  return runInitializer(&PnFrameCallbacks::initEditNetworkSettings, settings);
}
