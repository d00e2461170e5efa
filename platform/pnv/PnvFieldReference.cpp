// PnvFieldReference.cpp — field-reference tokens and the label text form.
#include "pnv/PnvFieldReference.h"

#include <cwchar>
#include <string>
#include <vector>

#include "pnv/PnvObjectTypeContext.h"
#include "win/WinNumberText.h"

namespace {

constexpr wchar_t kOpen[] = L"<[";
constexpr wchar_t kClose[] = L"]>";

EvRmCString token(const std::wstring& source, std::uint32_t id) {
  return EvRmCString(std::wstring(kOpen) + source + L":0x" + winHexWText(id, 8) + kClose);
}

}  // namespace

EvRmCString PnvFieldReference::forDrawing(std::uint32_t attributeId, const OxDbDatabase* db) {
  return db == nullptr ? EvRmCString() : token(L"dwg", attributeId);
}

EvRmCString PnvFieldReference::forContext(std::uint32_t attributeId, const PnvObjectTypeContext* context) {
  return context == nullptr ? EvRmCString() : token(context->name(), attributeId);
}

// Copies whole tokens unchanged and escapes everything else character by character: a{b becomes
// {a\{b}.
EvRmCString PnvFieldReference::toLabelTextForm(const EvRmCString& text) {
  const std::wstring& in = text;
  std::wstring out = L"{";
  for (std::size_t i = 0; i < in.size();) {
    if (in.compare(i, 2, kOpen) == 0) {
      const std::size_t end = in.find(kClose, i);
      // An opening without a closing is literal text, so it falls through to the escaping below.
      if (end != std::wstring::npos) {
        out.append(in, i, end + 2 - i);
        i = end + 2;
        continue;
      }
    }
    if (in[i] == L'\\' || in[i] == L'{' || in[i] == L'}') out.push_back(L'\\');
    out.push_back(in[i++]);
  }
  out.push_back(L'}');
  return EvRmCString(out);
}

std::vector<std::uint32_t> PnvFieldReference::referencedIds(const EvRmCString& text) {
  const std::wstring& in = text;
  std::vector<std::uint32_t> ids;
  // The search resumes just behind the opening mark, so a malformed token is passed over without
  // ending the scan.
  for (std::size_t at = in.find(kOpen); at != std::wstring::npos; at = in.find(kOpen, at + 2)) {
    const std::size_t end = in.find(kClose, at);
    const std::size_t hex = in.find(L":0x", at);
    // A ":0x" found beyond the closing mark belongs to later text, not to this token.
    if (end == std::wstring::npos || hex == std::wstring::npos || hex > end) continue;
    // The offset 3 skips ":0x", and the conversion stops at the closing bracket:
    // <[dwg:0x0000001F]> yields 31.
    ids.push_back(static_cast<std::uint32_t>(std::wcstoul(in.c_str() + hex + 3, nullptr, 16)));
  }
  return ids;
}
