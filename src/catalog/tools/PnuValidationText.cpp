// PnuValidationText.cpp — file titles, GUID texts, report file names and HTML text of the validation reports.
#include "catalog/tools/PnuValidationText.h"

#include <cwctype>
#include <string>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuExpansionDump.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace {

constexpr wchar_t kNoName[] = L"NoName";

// Plain ASCII ranges, independent of the locale. Bytes from 0x80 up match none of them, so each
// byte of a multi-byte UTF-8 character gets encoded.
bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

EvRmCString getFileTitle(const EvRmCString& path) {
  std::wstring name = winPathName(path);
  // A drive without a separator ("C:part.xml") is no part of the name.
  if (name.size() >= 2 && name[1] == L':' && std::iswalpha(static_cast<std::wint_t>(name[0])) != 0) name.erase(0, 2);
  // The extension goes last: "C:part.xml" is first cut to "part.xml", then to "part".
  return winPathRemoveExtension(name);
}

EvRmCString makeGuidBstr() { return PnDataRawTable::newIdentifierText(); }

EvRmCString makeReportFileName(const EvRmCString& name) {
  EvRmCString cleaned;
  // The result is ignored because it tells merely whether the name was already valid; the cleaned
  // text is used either way.
  sanitizeCatalogName(name, cleaned);
  cleaned = PnuExpansionDump::fileNameComponent(cleaned);
  return cleaned.isEmpty() ? EvRmCString(kNoName) : cleaned;
}

EvRmCString escapeHtmlText(const EvRmCString& text) {
  EvRmCString out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    // Each character is looked at once, so the ampersands written here are not escaped again. Text
    // that is already escaped does get escaped a second time.
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

EvRmCString makeFileUrl(const EvRmCString& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::wstring url = L"file://";
  for (unsigned char c : winToUtf8(winPathCanonical(path))) {
    if (isUnreserved(c)) {
      url += static_cast<wchar_t>(c);
      continue;
    }
    // One byte becomes three characters, high half first: a blank (0x20) gives "%20", and "é"
    // (bytes C3 A9) gives "%C3%A9".
    url += L'%';
    url += static_cast<wchar_t>(kHex[c >> 4]);
    url += static_cast<wchar_t>(kHex[c & 0x0F]);
  }
  return url;
}
