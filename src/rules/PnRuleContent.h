// PnRuleContent.h — where design rules find their files: the content folder and its string tables.
#pragma once
#include <string>
#include <string_view>

class WinResourceLibrary;

// The installed content folder is recorded by the installer in the registry ("PnContent_Dir"
// below the host's machine product key); rules publish it as the process variable of the
// same name and name their files through the placeholder "%PNCONTENT_DIR%". Paths use "/";
// a "\" in stored texts is read as a separator.
class PnRuleContent {
public:
  static constexpr const wchar_t* kPlaceholder = L"%PNCONTENT_DIR%";
  // The rule-scripts string table: the display texts of legacy parameter ids.
  static constexpr const wchar_t* kRuleScriptsModule = L"PnPipeRuleScriptsRC.dll";

  // Copies the registry value to the process environment when it is there.
  static void publishContentFolder();
  // `text` with the placeholder expanded (after publishing); unchanged without a value.
  static std::wstring expand(const std::wstring& text);
  // Doubled separators made single, "\" made "/".
  static std::wstring singleSeparators(const std::wstring& path);
  // The string `id` of a string-table module named by a plain file name in the content
  // folder (a module named with a folder, or one that is missing, has no strings); empty when
  // it has none. Tables are read once per process.
  static std::wstring moduleString(const std::wstring& module, int id);
  // Reads the module's table now unless it was read: texts taken from it later come from
  // the content folder of this moment.
  static void readModule(const std::wstring& module);
  // The text of a number given as text from the module; the text itself when it is no number
  // or the module has no such string.
  static std::wstring displayText(const std::wstring& module, const std::wstring& number);
  // The module's table as `moduleString` reads it (null when it has no strings), and the
  // text `displayText` gives for a UTF-8 number text from it, in place: null when the
  // number text itself is the display text (no number, no table or no such string). A
  // reader taking many texts of one module finds its table once and converts no number.
  static const WinResourceLibrary* moduleTable(const std::wstring& module);
  static const std::wstring* tableText(const WinResourceLibrary* table, std::string_view number);
  // Forgets the tables read (tests change the content folder).
  static void forgetModules();
};
