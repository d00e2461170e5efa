// PnDotNetUtils.cpp — built-in rule classes, run only for the content folder's stand-in assembly.
#include "siblings/PnDotNetUtils.h"

#include "win/WinEnvironment.h"
#include "win/WinFile.h"
#include "win/WinPath.h"

namespace {

std::map<std::wstring, std::map<std::wstring, PnDotNetUtils::Method>>& classes() {
  static auto* all = new std::map<std::wstring, std::map<std::wstring, PnDotNetUtils::Method>>;  // until exit
  return *all;
}

// The method of a registered class, or null when the assembly is not the stand-in.
const PnDotNetUtils::Method* findMethod(const std::wstring& assembly, const std::wstring& className,
                                        const std::wstring& method) {
  const std::wstring standIn = PnDotNetUtils::assemblyPath();
  if (standIn.empty() || assembly.empty() || !winFileExists(assembly) || winPathCanonical(assembly) != standIn)
    return nullptr;
  const auto found = classes().find(className);
  if (found == classes().end()) return nullptr;
  const auto entry = found->second.find(method);
  return entry == found->second.end() || !entry->second ? nullptr : &entry->second;
}

}  // namespace

void PnDotNetUtils::registerClass(const std::wstring& className, std::map<std::wstring, Method> methods) {
  classes()[className] = std::move(methods);
}

void PnDotNetUtils::unregisterClass(const std::wstring& className) { classes().erase(className); }

std::wstring PnDotNetUtils::assemblyPath() {
  std::wstring folder;
  if (!winGetEnvironmentVariable(kContentFolderVariable, folder) || folder.empty()) return {};
  const std::wstring path = winPathJoin(folder, kAssemblyName);
  return winFileExists(path) ? winPathCanonical(path) : std::wstring();
}

bool PnDotNetUtils::Verify(const std::wstring& assembly, const std::wstring& className, const std::wstring& method) {
  return findMethod(assembly, className, method) != nullptr;
}

bool PnDotNetUtils::Execute(const std::wstring& assembly, const std::wstring& className, const std::wstring& method) {
  const Method* found = findMethod(assembly, className, method);
  if (found == nullptr) return false;
  const Method run = *found;  // a copy: a method may register or drop classes while it runs
  return run();
}
