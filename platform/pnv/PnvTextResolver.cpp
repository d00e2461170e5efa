// PnvTextResolver.cpp — texts with fields resolved against attribute bins.
#include "pnv/PnvTextResolver.h"

#include <cwchar>

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvValueFormatter.h"

namespace {

// Replaces each "<[Name]>" field in a text by the value an attribute bin answers. resolve() picks
// the provider, unescapes the text if asked, then copies the literal runs and hands each name to
// fieldText(), which finds the attribute id, asks the provider and writes the answer according to
// its kind. Field values go straight to the result and are not scanned again, so a value that
// itself holds "<[" stays literal.
constexpr wchar_t kFieldOpen[] = L"<[";
constexpr wchar_t kFieldClose[] = L"]>";

// The label text form: braces around the whole, "\" "{" "}" escaped by a backslash.
std::wstring unescape(const std::wstring& text) {
  std::wstring body = text;
  // The braces go only as a pair. The size test also keeps front() and back() off an empty string.
  if (body.size() >= 2 && body.front() == L'{' && body.back() == L'}') body = body.substr(1, body.size() - 2);
  std::wstring out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    // The character after a backslash is taken as it is, so "a\{b" gives "a{b"; a backslash at the
    // very end has nothing to escape and is kept.
    if (body[i] == L'\\' && i + 1 < body.size()) ++i;
    out += body[i];
  }
  return out;
}

std::wstring plainReal(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.3f", value);
  return buffer;
}

// The field's text; false when nobody answered it.
bool fieldText(const std::wstring& name, const IPnAttributeBin& bin, const PnvValueProvider& provider,
               const PnvTextOptions& options, const OxDbDatabase* db, std::wstring& text) {
  const std::uint32_t id = PnvAttributeRegistry::instance().findId(name);
  if (id == 0) return false;
  PnAttribute value(id);
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::eReal || kind == PnAttribute::eValueObject) {
    if (!provider.provide(bin, value)) return false;
    double real = value.realValue();
    // The number computed from a value object wins over the plain real, which stands when the
    // computation fails.
    if (value.hasValueObject() && value.computeRealIntoCache()) real = *value.realCacheSlot();
    text = options.formatValues ? PnvValueFormatter::format(db, L"", id, real) : plainReal(real);
    return true;
  }
  // Integer codes are left out here and fall through to the text request below.
  if (PnAttribute::isIntegerKind(kind) && kind != PnAttribute::eIntegerCode) {
    if (!provider.provide(bin, value)) return false;
    text = std::to_wstring(value.intValue());
    return true;
  }
  // Everything else is asked in text form (names, texts, sides).
  PnAttribute asText = PnAttribute::forKind(PnAttribute::eString);
  asText.setId(id);
  if (!provider.provide(bin, asText)) return false;
  text = asText.text().c_str();
  return true;
}

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

int PnvValueProvider::provide(const IPnAttributeBin& bin, PnAttribute& value) const {
  return bin.getAttribute(value, nullptr);
}

std::wstring PnvTextResolver::resolve(const std::wstring& text, const IPnAttributeBin& bin,
                                      const PnvValueProvider* provider, const PnvTextOptions& options,
                                      const OxDbDatabase* db) {
  static const PnvValueProvider kDefaultProvider;
  const PnvValueProvider& answering = options.useProvider && provider != nullptr ? *provider : kDefaultProvider;
  const std::wstring contents = options.labelTextForm ? unescape(text) : text;
  std::wstring result;
  std::size_t pos = 0;
  while (pos < contents.size()) {
    const std::size_t open = contents.find(kFieldOpen, pos);
    // With no opener left, npos is passed on as the closer, so the one test below covers a missing
    // opener and a missing closer.
    const std::size_t close = open == std::wstring::npos ? open : contents.find(kFieldClose, open + 2);
    if (close == std::wstring::npos) {
      result.append(contents, pos);
      break;
    }
    result.append(contents, pos, open - pos);
    std::wstring field;
    // In "a<[X]>b" open is 1 and close is 4, so the name is the one character at 3 and the scan
    // goes on at 6.
    if (fieldText(contents.substr(open + 2, close - open - 2), bin, answering, options, db, field))
      result += field;
    else if (options.keepUnanswered)
      result.append(contents, open, close + 2 - open);
    pos = close + 2;
  }
  return options.trim ? trimmed(result) : result;
}
