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

}  // namespace

int hostBrowseCatalog() {
  void* handle = ::dlopen(commandModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    say(L"host: the command module did not open: " + winFromUtf8(reason ? reason : ""));
    return 1;
  }
  using CommandFn = int (*)();
  auto browse = reinterpret_cast<CommandFn>(::dlsym(handle, "pnHostBrowseCatalog"));
  auto configuration = reinterpret_cast<CommandFn>(::dlsym(handle, "pnHostShowPartConfiguration"));
  int code = 1;
  if (browse == nullptr || configuration == nullptr) {
    say(L"host: the command module has no catalog browser");
  } else {
    code = browse();
    const int shown = configuration();
    if (code == 0) code = shown;
  }
  ::dlclose(handle);
  return code;
}
