// PnSectionNames.cpp — names, layer names and one-argument formats of section pipe networks.
#include "sectionview/PnSectionNames.h"

#include <string_view>

std::wstring PnSectionNames::joinName(const std::wstring& group, const std::wstring& sampleLine,
                                      const std::wstring& network) {
  // The parts are only ever arguments: a "%s" in a name stays text.
  return group + L" - " + sampleLine + L" - " + network;
}

std::wstring PnSectionNames::firstWord(const std::wstring& text) {
  const std::size_t blank = text.find(L' ');
  return blank == std::wstring::npos ? text : text.substr(0, blank);
}

bool PnSectionNames::isValidLayerName(const std::wstring& name) {
  if (name.empty()) return false;
  for (const wchar_t c : name)
    if (c < 0x20 || std::wstring_view(L"<>/\\\":;?*|,=`").find(c) != std::wstring_view::npos) return false;
  return true;
}

std::wstring PnSectionNames::formatOne(const std::wstring& format, const std::wstring& argument) {
  std::wstring out = format;
  const std::size_t at = out.find(L"%s");
  if (at != std::wstring::npos) out.replace(at, 2, argument);
  return out;
}
