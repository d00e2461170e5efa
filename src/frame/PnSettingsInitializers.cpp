// PnSettingsInitializers.cpp — the node check and the initializers forwarding to their slots
// (the structure node's own is with its schema, PnStructureSettings.cpp).
#include "frame/PnSettingsInitializers.h"

#include <cstdint>

#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"

namespace {

using Initializer = bool (*)(OxDbObject*);

// The slot's initializer. While the slot is empty nothing was prepared, so the answer is
// false; an object outside any drawing is refused either way.
bool runInitializer(Initializer PnFrameCallbacks::*slot, OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  const Initializer initializer = pnFrameCallbacks().*slot;
  return initializer != nullptr && initializer(settings);
}

// Writes the value under the id when the node lacks it (a stored value is never changed).
template <class Set>
void fillMissing(IPnAttributeBin& bin, std::uint32_t id, Set set) {
  PnAttribute value(id);
  if (bin.getAttribute(value, nullptr) != 0) return;
  set(value);
  bin.setAttribute(value, nullptr);
}

void fillBool(IPnAttributeBin& bin, std::uint32_t id, bool flag) {
  fillMissing(bin, id, [flag](PnAttribute& value) { value.setBoolValue(flag); });
}
void fillInt(IPnAttributeBin& bin, std::uint32_t id, std::int32_t number) {
  fillMissing(bin, id, [number](PnAttribute& value) { value.setIntValue(number); });
}
void fillReal(IPnAttributeBin& bin, std::uint32_t id, double number) {
  fillMissing(bin, id, [number](PnAttribute& value) { value.setRealValue(number); });
}

// The node's bin when the node may be prepared; null otherwise.
IPnAttributeBin* preparedBin(OxDbObject* settings) {
  return acceptSettingsNode(settings) ? IPnAttributeBin::of(settings) : nullptr;
}

constexpr std::uint32_t kDefaultLayoutCommand = 0x0D061015;
constexpr std::int32_t kLayoutCommand = 100;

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
  if (!acceptSettingsNode(settings)) return false;
  if (IPnAttributeBin* bin = preparedBin(settings)) fillInt(*bin, 0x0D00D008, 4);
  return true;
}

bool initInterferenceCheckCriteria(OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  IPnAttributeBin* bin = preparedBin(settings);
  if (bin == nullptr) return true;
  fillBool(*bin, 0x03067115, false);  // InterferenceCheckCriteriaApplyProximity
  fillInt(*bin, 0x0D067117, 0);       // InterferenceCheckCriteriaUseDistanceOrScaleFactor
  // InterferenceCheckCriteriaDistance: 10 feet or 3 metres in the drawing's units.
  const OxDbDatabase* db = settings->database();
  const PnvUnitPair units = PnvDrawingUnits::getUnitPair(db);
  const int drawingCode = units.linearUnit;
  const bool imperial = PnvDrawingUnits::isImperialDrawing(db);
  const double distance = imperial ? 10.0 * PnvUnitConverter::factor(PnvUnitCode::eFoot, drawingCode, units.footDefinition)
                                   : 3.0 * PnvUnitConverter::factor(PnvUnitCode::eMeter, drawingCode, units.footDefinition);
  fillReal(*bin, 0x02067118, distance);
  fillReal(*bin, 0x02067119, 2.0);  // InterferenceCheckCriteriaScaleFactor
  return true;
}

bool initInterferenceCheckSettings(OxDbObject* settings) { return initInterferenceCheckCriteria(settings); }

bool initCreateNetworkSettings(OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  IPnAttributeBin* bin = preparedBin(settings);
  if (bin == nullptr) return true;
  // The automatic plan and profile labels of pipes, the unnamed label flag, and those of structures.
  for (const std::uint32_t flag : {0x03061008u, 0x03061009u, 0x03061016u, 0x0306100Au, 0x0306100Bu})
    fillBool(*bin, flag, false);
  fillInt(*bin, kDefaultLayoutCommand, kLayoutCommand);
  return true;
}

bool initEditNetworkSettings(OxDbObject* settings) {
  if (!acceptSettingsNode(settings)) return false;
  if (IPnAttributeBin* bin = preparedBin(settings)) fillInt(*bin, kDefaultLayoutCommand, kLayoutCommand);
  return true;
}
