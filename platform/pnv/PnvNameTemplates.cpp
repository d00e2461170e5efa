// PnvNameTemplates.cpp — template fields and counters.
#include "pnv/PnvNameTemplates.h"

#include <map>

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDatabaseRecords.h"
#include "win/WinNoCase.h"

namespace {

// Expands name templates by copying plain text and replacing each delimited field with a counter
// number or an attribute's text. Counters are kept by drawing and template kind, with a separate
// set for calls without a drawing. Counting is a side effect of expansion: a number taken stays
// taken even if a later field fails.
constexpr wchar_t kFieldOpen[] = L"<[";
constexpr wchar_t kFieldClose[] = L"]>";
constexpr wchar_t kCounterField[] = L"Next Counter";

PnvDatabaseRecords<std::map<int, int>>& counters() {
  static auto* records = new PnvDatabaseRecords<std::map<int, int>>;  // databases may outlive statics
  return *records;
}
// Counters of templates expanded outside any drawing.
std::map<int, int>& detachedCounters() {
  static std::map<int, int> values;
  return values;
}

bool fieldText(OxDbDatabase* db, const std::wstring& field, int kind, const IPnAttributeBin* bin,
               std::wstring& out) {
  // The counter name is tested before the attribute registry, so an attribute of the same name
  // cannot be reached through a field.
  if (WinNoCase::equals(field, kCounterField)) {
    out += PnvNameTemplates::nextCounterText(db, kind);
    return true;
  }
  const std::uint32_t id = PnvAttributeRegistry::instance().findId(field);
  if (id == 0 || bin == nullptr) return false;
  PnAttribute value = PnAttribute::forKind(PnAttribute::eString);
  value.setId(id);
  if (!bin->getAttribute(value, nullptr)) return false;
  out += value.text();
  return true;
}

}  // namespace

bool PnvNameTemplates::expand(OxDbDatabase* db, const std::wstring& text, int kind, const IPnAttributeBin* bin,
                              std::wstring& out) {
  // Text gathers here first, so a failure leaves the caller's string as it was.
  std::wstring result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find(kFieldOpen, pos);
    if (open == std::wstring::npos) {
      result.append(text, pos);
      break;
    }
    result.append(text, pos, open - pos);
    // Both delimiters are two characters long. In "Pipe - <[Next Counter]>" open is 7, start 9,
    // close 21 and pos becomes 23, the end of the text.
    const std::size_t start = open + 2;
    const std::size_t close = text.find(kFieldClose, start);
    if (close == std::wstring::npos) return false;
    // The field's text goes straight to the result and is not scanned again, so delimiters inside
    // an attribute's value stay as plain text.
    if (!fieldText(db, text.substr(start, close - start), kind, bin, result)) return false;
    pos = close + 2;
  }
  out = std::move(result);
  return true;
}

std::wstring PnvNameTemplates::nextCounterText(OxDbDatabase* db, int kind) {
  std::map<int, int>& values = db != nullptr ? counters().obtain(db) : detachedCounters();
  // A missing kind starts at zero and is raised before use, so the first text is "1".
  return std::to_wstring(++values[kind]);
}

const std::wstring& PnvNameTemplates::counterFieldText() {
  static const std::wstring text = std::wstring(kFieldOpen) + kCounterField + kFieldClose;
  return text;
}

std::wstring PnvNameTemplates::attributeFieldText(const OxDbObjectId& /*object*/, std::uint32_t attributeId, int /*options*/) {
  if (attributeId == kCounterTextAttribute) return counterFieldText();
  const EvRmCString name = PnvAttributeRegistry::instance().getName(attributeId);
  if (name.empty()) return {};
  return std::wstring(kFieldOpen) + std::wstring(name) + kFieldClose;
}

std::wstring PnvNameTemplates::convertTemplateText(const std::wstring& text, int /*options*/) { return text; }
