// PnLandHooks.cpp — hook registrations and the land module's calls through them.
#include "land/PnLandHooks.h"

#include <algorithm>

#include "ev/EvOpenScope.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"

// Keeps the callbacks modules register and calls them for the land module. Each registration goes
// into two lists: m_current, which unregistering shortens and all calls read, and m_log, which
// keeps the history until it is cleared. Callbacks are stored type-erased, so each must have been
// registered with the signature its hook is cast back to here.
PnLandHooks& PnLandHooks::instance() {
  static auto* hooks = new PnLandHooks;  // modules unregister from static destructors
  return *hooks;
}

void PnLandHooks::registerHook(PnLandHook::Kind hook, PnLandCallback function, int argument) {
  m_log.push_back(Registration{hook, function, argument});
  m_current.push_back(Registration{hook, function, argument});
}

void PnLandHooks::unregisterHook(PnLandHook::Kind hook, PnLandCallback function) {
  // The argument is not compared, and only the earliest match goes: a function registered twice
  // stays registered once.
  auto it = std::find_if(m_current.begin(), m_current.end(),
                         [&](const Registration& r) { return r.hook == hook && r.function == function; });
  if (it != m_current.end()) m_current.erase(it);
}

std::vector<PnLandCallback> PnLandHooks::hooks(PnLandHook::Kind hook) const {
  // A copy, so a callback may register or unregister hooks while a caller loops over the result.
  std::vector<PnLandCallback> out;
  for (const Registration& r : m_current)
    if (r.hook == hook) out.push_back(r.function);
  return out;
}

bool PnLandHooks::classForCode(std::int32_t code, OxRxClass** cls) const {
  for (PnLandCallback f : hooks(PnLandHook::kClassForCode))
    if (f != nullptr && reinterpret_cast<PnLandClassForCodeHook>(f)(code, cls)) return true;
  return false;
}

PnDbScheduleTable* PnLandHooks::createScheduleTable(std::uint32_t contextCode, std::int32_t argument) const {
  for (PnLandCallback f : hooks(PnLandHook::kCreateScheduleTable))
    if (f != nullptr)
      if (PnDbScheduleTable* table = reinterpret_cast<PnLandCreateScheduleTableHook>(f)(contextCode, argument))
        return table;
  return nullptr;
}

void PnLandHooks::runNewDrawingHooks(OxDbDatabase* db) const {
  // One write scope spans both hook kinds, so the name-template hooks see what the catalog hooks
  // stored. Their results are ignored, and one that returns false does not stop the rest.
  EvWriteScope<PnDbSettingsNode> object(newDrawingObjectId(db, true));
  for (PnLandHook::Kind hook : {PnLandHook::kNewDrawingCatalog, PnLandHook::kNewDrawingNameTemplates})
    for (PnLandCallback f : hooks(hook))
      if (f != nullptr) reinterpret_cast<PnLandNewDrawingHook>(f)(object.get());
}

OxDbObjectId PnLandHooks::newDrawingObjectId(OxDbDatabase* db, bool create) {
  return PnvDrawingSettings::nodeId(db, kNewDrawingNode, create);
}
