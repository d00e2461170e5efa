// PnComClassId.cpp — class ids from resource texts.
#include "parts/PnComClassId.h"

#include "ev/EvClassId.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEditor.h"

namespace {

// Turns a resource string into a class id through the caller's cache, which is filled only after a
// successful conversion, and tells whether the editor's active command is the quick-select
// command.
constexpr const wchar_t* kQuickSelectCommand = L"QSELECT";

}  // namespace

Oxad::ErrorStatus pnResolveComClassId(int resourceId, std::optional<WinGuid>& cache, WinGuid& classId) {
  if (!cache) {
    WinGuid parsed;
    if (const Oxad::ErrorStatus es = evClassIdFromText(loadModuleString(resourceId), parsed); es != Oxad::eOk)
      return es;
    cache = parsed;
  }
  classId = *cache;
  return Oxad::eOk;
}

bool pnQuickSelectRunning() { return oxedEditor()->activeCommandName() == kQuickSelectCommand; }
