// HostCommandModule.cpp — opening the command module and running its catalog browser.
#include "HostCommandModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "ox/OxEdCommandLine.h"
#include "win/WinText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::filesystem::path commandModulePath() { return std::filesystem::path(PN_MODULE_DIR) / "libpnhostcommands.so"; }

// Opens the command module, finds `symbol` and runs it through `run`; 1, with the reason
// on the command line, when the module does not open or lacks the entry.
template <typename Fn, typename Run>
int runCommand(const char* symbol, const wchar_t* what, Run run) {
  void* handle = ::dlopen(commandModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    say(L"host: the command module did not open: " + winFromUtf8(reason ? reason : ""));
    return 1;
  }
  auto entry = reinterpret_cast<Fn>(::dlsym(handle, symbol));
  int code = 1;
  if (entry == nullptr) say(std::wstring(L"host: the command module has no ") + what);
  else code = run(entry);
  ::dlclose(handle);
  return code;
}

}  // namespace

int hostBrowseCatalog() {
  using BrowseFn = int (*)();
  return runCommand<BrowseFn>("pnHostBrowseCatalog", L"catalog browser", [](BrowseFn browse) { return browse(); });
}

int hostStructureOutlines(OxDbDatabase* db, bool addSample) {
  using OutlinesFn = int (*)(OxDbDatabase*, int);
  return runCommand<OutlinesFn>("pnHostStructureOutlines", L"structure outlines",
                                [&](OutlinesFn outlines) { return outlines(db, addSample ? 1 : 0); });
}
