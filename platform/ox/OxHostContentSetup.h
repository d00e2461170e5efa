// OxHostContentSetup.h — the installer's share of the host stand-in: a profile and the content preferences.
#pragma once
#include <string>

// On a real machine the product's installer records the current profile and points the
// network module's preferences at the installed content. The stand-in does the same for
// the content folder of this source tree (samples/content) when the platform is loaded, so
// the registry points at the sample content by default; tests replace the values they need.
//
// What it writes, below the current-user hive and the host's product root key
// (OxDbHostApplicationServices): the unnamed value of "\Profiles" (the current profile's
// name), and under "\Profiles\<profile>\Preferences\PnUiNetwork130" the shared content
// folder ("SharedContentPath"), the catalog files of the two metric default catalogs,
// named by their catalog ids, and the rule scripts' resource library
// ("RuleScriptResources"); below the current-user product key the folder of all users'
// files ("AllUsersFolder"), and below the local-machine product key the installed content
// folder ("PnContent_Dir"), both the content folder. Values that exist are left as they are.
class OxHostContentSetup {
public:
  static constexpr const wchar_t* kContentDirValue = L"PnContent_Dir";
  static constexpr const wchar_t* kAllUsersFolderValue = L"AllUsersFolder";
  static const wchar_t* defaultProfileName() { return L"<<Unnamed Profile>>"; }
  // The sample content folder of the source tree this platform was built from.
  static std::wstring defaultContentFolder();
  // Writes what is missing (every value with `replace`), with the files of `contentFolder`;
  // false when no product root key is given or a key cannot be created.
  static bool installPreferences(const std::wstring& contentFolder, bool replace = false);
};
