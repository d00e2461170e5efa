// PnRuleContent.cpp — the content folder from the registry, placeholder expansion and string tables.
#include "rules/PnRuleContent.h"

#include <cwctype>
#include <map>
#include <memory>

#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostContentSetup.h"
#include "win/WinEnvironment.h"
#include "win/WinPath.h"
#include "win/WinRegistry.h"
#include "win/WinResourceLibrary.h"

namespace {

// Locates the installed content folder and turns string numbers into display texts. Each expansion
// first publishes the registry value to the environment; libraryOf expands the placeholder to find
// a module's file and keeps the outcome in this map, which serves all the text lookups. Tables and
// texts handed out as pointers lie inside the kept libraries, so they hold only until
// forgetModules clears the map.
std::map<std::wstring, std::unique_ptr<WinResourceLibrary>>& modules() {
  static auto* all = new std::map<std::wstring, std::unique_ptr<WinResourceLibrary>>;  // until exit
  return *all;
}

bool isNumber(const std::wstring& text, int& number) {
  // Nine digits fit an int whatever they are (999999999 is below 2147483647), while ten could
  // overflow. On false, number may hold a partial value: "12a" leaves 12.
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (const wchar_t c : text) {
    if (!std::iswdigit(c)) return false;
    number = number * 10 + (c - L'0');
  }
  return true;
}

// The same for UTF-8 text: a byte of a longer sequence is never a digit.
bool isNumber(std::string_view text, int& number) {
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

}  // namespace

void PnRuleContent::publishContentFolder() {
  const OxDbHostApplicationServices* host = oxdbHostApplicationServices();
  if (host == nullptr || host->getMachineRegistryProductRootKey().empty()) return;
  WinHKey key = kWinHKeyNull;
  if (winRegOpenKeyEx(kWinHKeyLocalMachine, host->getMachineRegistryProductRootKey(), WinReg::kKeyRead, &key) !=
      Win::eSuccess)
    return;
  std::wstring folder;
  // The installer writes at most a path's length; a longer value is not the folder.
  if (winRegQueryStringValue(key, OxHostContentSetup::kContentDirValue, folder) == Win::eSuccess &&
      folder.size() <= 260)
    winSetEnvironmentVariable(OxHostContentSetup::kContentDirValue, folder);
  winRegCloseKey(key);
}

std::wstring PnRuleContent::expand(const std::wstring& text) {
  publishContentFolder();
  return winExpandEnvironmentStrings(text);
}

std::wstring PnRuleContent::singleSeparators(const std::wstring& path) {
  std::wstring result;
  result.reserve(path.size());
  for (const wchar_t c : path) {
    const bool separator = c == L'\\' || c == L'/';
    // The look back is at the result, where both kinds are already "/", so a mixed pair such as
    // "\/" also shrinks to one.
    if (separator && !result.empty() && result.back() == L'/') continue;
    result.push_back(separator ? L'/' : c);
  }
  return result;
}

namespace {

// The module's table, read on first use; null for a module that has no strings.
const WinResourceLibrary* libraryOf(const std::wstring& module) {
  // Refused names return before the map is touched and leave no entry in it.
  if (module.empty() || module.find_first_of(L"\\/:") != std::wstring::npos || module == L"." || module == L"..")
    return nullptr;
  auto& all = modules();
  auto found = all.find(module);
  if (found == all.end()) {
    const std::wstring folder = PnRuleContent::expand(PnRuleContent::kPlaceholder);
    std::unique_ptr<WinResourceLibrary> library;
    // Text that comes back unchanged means no folder is known; the library then stays null.
    if (folder != PnRuleContent::kPlaceholder) library = WinResourceLibrary::loadAsDataFile(winPathJoin(folder, module));
    // A null library is kept too, so a missing module is looked for once and one installed later
    // stays unseen until forgetModules.
    found = all.emplace(module, std::move(library)).first;
  }
  return found->second.get();
}

}  // namespace

std::wstring PnRuleContent::moduleString(const std::wstring& module, int id) {
  const WinResourceLibrary* library = libraryOf(module);
  return library != nullptr ? library->string(id) : std::wstring();
}

void PnRuleContent::readModule(const std::wstring& module) { libraryOf(module); }

const WinResourceLibrary* PnRuleContent::moduleTable(const std::wstring& module) { return libraryOf(module); }

const std::wstring* PnRuleContent::tableText(const WinResourceLibrary* table, std::string_view number) {
  int id = 0;
  if (table == nullptr || !isNumber(number, id)) return nullptr;
  const std::wstring* text = table->find(id);
  // An empty string counts as missing, as in displayText, so both ways of lookup fall back to the
  // number itself.
  return text != nullptr && !text->empty() ? text : nullptr;
}

std::wstring PnRuleContent::displayText(const std::wstring& module, const std::wstring& number) {
  int id = 0;
  if (!isNumber(number, id)) return number;
  std::wstring text = moduleString(module, id);
  return text.empty() ? number : text;
}

void PnRuleContent::forgetModules() { modules().clear(); }
