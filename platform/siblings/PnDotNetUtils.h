// PnDotNetUtils.h — the managed-code bridge of the rule scripts: built-in rule classes by name.
#pragma once
#include <functional>
#include <map>
#include <string>

// Rule scripts name an assembly, a class in it and a method. Nothing is ever loaded here:
// the bridge runs only rule classes built into the module, registered by class name with
// their entry points, and only for the content folder's stand-in assembly, compared by its
// canonical path. Any other assembly, class or method is refused (false). No argument
// travels with a call: a method finds its context through the drawing's objects.
class PnDotNetUtils {
public:
  using Method = std::function<bool()>;
  // The stand-in assembly's file name in the content folder.
  static constexpr const wchar_t* kAssemblyName = L"TRNPipeNetworkRules.dll";
  // The variable that names the content folder.
  static constexpr const wchar_t* kContentFolderVariable = L"PNCONTENT_DIR";

  static void registerClass(const std::wstring& className, std::map<std::wstring, Method> methods);
  static void unregisterClass(const std::wstring& className);

  // True when the assembly is the stand-in and its class has the method.
  static bool Verify(const std::wstring& assembly, const std::wstring& className, const std::wstring& method);
  // True when the method ran and answered true.
  static bool Execute(const std::wstring& assembly, const std::wstring& className, const std::wstring& method);

  // The stand-in's canonical path (from the content folder variable); empty without one.
  static std::wstring assemblyPath();
};
