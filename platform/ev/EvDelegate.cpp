// EvDelegate.cpp — the framework's delegates and its status report.
#include "ev/EvDelegate.h"

#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "win/WinNoCase.h"

// Keeps one delegate per application name in a process-wide map that owns them, and separately the
// last reported status with a running count. Registration makes the delegate through the given
// function, and lookup lends a plain pointer. Release destroys the delegate, so a pointer obtained
// earlier must not be used after it.
OX_DEFINE_MEMBERS(EvDelegate, OxRxObject)

namespace {

using DelegateMap = std::map<std::wstring, std::unique_ptr<EvDelegate>, WinNoCase::Less>;

DelegateMap& delegates() {
  static auto* map = new DelegateMap;  // never destroyed: modules release from static destructors
  return *map;
}

struct ReportState {
  Oxad::ErrorStatus last = Oxad::eOk;
  std::size_t count = 0;
};

ReportState& reportState() {
  static ReportState state;
  return state;
}

}  // namespace

Oxad::ErrorStatus EvDelegates::registerApplication(const std::wstring& appName, EvDelegateClass delegateClass) {
  if (appName.empty() || delegateClass == nullptr) return Oxad::eInvalidInput;
  DelegateMap& map = delegates();
  // Tested before the creator runs, so a duplicate name makes no new delegate and the registered
  // one stays.
  if (map.count(appName) != 0) return Oxad::eDuplicateRecordName;
  std::unique_ptr<EvDelegate> delegate(delegateClass());
  if (!delegate) return Oxad::eOutOfMemory;
  map.emplace(appName, std::move(delegate));
  return Oxad::eOk;
}

EvDelegate* EvDelegates::delegateFor(const std::wstring& appName) {
  DelegateMap& map = delegates();
  auto it = map.find(appName);
  return it == map.end() ? nullptr : it->second.get();
}

// A name that is not registered is ignored.
void EvDelegates::release(const std::wstring& appName) { delegates().erase(appName); }

void EvStatusReport::report(Oxad::ErrorStatus status) {
  ReportState& state = reportState();
  // Nothing is filtered: eOk also replaces the last status and raises the count.
  state.last = status;
  ++state.count;
  OxEdCommandLine::print(std::wstring(L"Framework: status ") + Oxad::errorStatusText(status) + L"\n");
}

Oxad::ErrorStatus EvStatusReport::lastReported() { return reportState().last; }

std::size_t EvStatusReport::reportCount() { return reportState().count; }
