// PnComClassId.cpp — class ids from resource texts.
#include "parts/PnComClassId.h"

#include "frame/PnResourceModule.h"
#include "ox/OxEditor.h"

namespace {

constexpr const wchar_t* kQuickSelectCommand = L"QSELECT";

}  // namespace

Oxad::ErrorStatus pnResolveComClassId(int resourceId, std::optional<WinGuid>& cache, WinGuid& classId) {
  if (!cache) {
    WinGuid parsed;
    if (!WinGuid::parse(loadModuleString(resourceId).c_str(), parsed)) return Oxad::eInvalidInput;
    cache = parsed;
  }
  classId = *cache;
  return Oxad::eOk;
}

bool pnQuickSelectRunning() { return oxedEditor()->activeCommandName() == kQuickSelectCommand; }
