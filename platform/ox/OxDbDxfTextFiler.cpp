// OxDbDxfTextFiler.cpp — the text form of exchange items.
#include "ox/OxDbDxfTextFiler.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbFileWriter.h"
#include "win/WinNumberText.h"
#include "win/WinText.h"

namespace {

// Turns the item list into text and back, one line per item: group code, tab, a one-letter kind,
// tab, value. toText hands each value to ValueWriter; fromText splits the lines and parseValue
// rebuilds the value from the same letter, so the two must change together. Tabs, newlines and
// backslashes in strings are escaped, which keeps them apart from the separators. Files hold
// exactly the bytes of that text.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
}

// Fails on an unknown escape or a lone backslash at the end; out then holds the part decoded so
// far.
bool unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    if (text[i] == '\\') out += '\\';
    else if (text[i] == 't') out += '\t';
    else if (text[i] == 'n') out += '\n';
    else return false;
  }
  return true;
}

// Seventeen significant digits are enough for any finite double to read back as the same value.
std::string realText(double v) { return winNumberText(v, std::chars_format::general, 17); }

// The whole text must be the number and fit T: "12x" fails, and so does "40000" for an
// std::int16_t.
template <class T>
bool parseInt(std::string_view text, T& out, int base = 10) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseReal(std::string_view text, double& out) {
  // strtod needs a terminated string; the copy also bounds what it may read.
  const std::string copy(text);
  if (copy.empty()) return false;
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // strtod also reads inf and nan; fromText stores such values, and acceptsItem judges them when
  // the item is read.
  return end == copy.c_str() + copy.size();
}

struct ValueWriter {
  std::string& out;
  void operator()(std::monostate) const { out += "N\t"; }
  void operator()(bool v) const { out += v ? "B\t1" : "B\t0"; }
  void operator()(std::int16_t v) const { out += "S\t" + std::to_string(v); }
  void operator()(std::int32_t v) const { out += "I\t" + std::to_string(v); }
  void operator()(std::int64_t v) const { out += "L\t" + std::to_string(v); }
  void operator()(double v) const { out += "R\t" + realText(v); }
  void operator()(const std::wstring& v) const {
    out += "T\t";
    appendEscaped(out, winToUtf8(v));
  }
  void operator()(const OxGePoint3d& p) const { out += "P\t" + realText(p.x) + "," + realText(p.y) + "," + realText(p.z); }
  void operator()(const OxDbHandle& h) const { out += "H\t" + winToUtf8(h.toString()); }
  // An id is written as its handle under the same letter, so it reads back as an OxDbHandle, which
  // readObjectId looks up again.
  void operator()(const OxDbObjectId& id) const { out += "H\t" + winToUtf8(id.handle().toString()); }
};

bool parseValue(char kind, std::string_view text, OxDbDxfItem::Value& value) {
  switch (kind) {
    case 'N': value = std::monostate(); return text.empty();
    case 'B':
      if (text != "0" && text != "1") return false;
      value = text == "1";
      return true;
    case 'S': { std::int16_t v = 0; if (!parseInt(text, v)) return false; value = v; return true; }
    case 'I': { std::int32_t v = 0; if (!parseInt(text, v)) return false; value = v; return true; }
    case 'L': { std::int64_t v = 0; if (!parseInt(text, v)) return false; value = v; return true; }
    case 'R': { double v = 0; if (!parseReal(text, v)) return false; value = v; return true; }
    case 'T': {
      std::string raw;
      std::wstring wide;
      // Unescaping the bytes before decoding works because UTF-8 never uses the backslash byte
      // inside a longer sequence.
      if (!unescape(text, raw) || !winFromUtf8Strict(raw, wide)) return false;
      value = std::move(wide);
      return true;
    }
    case 'P': {
      // For "1,2.5,3" c1 is 1 and c2 is 5, so the middle piece is three characters from position
      // 2. Without a first comma c2 becomes npos too, and one test covers both.
      const std::size_t c1 = text.find(','), c2 = c1 == std::string_view::npos ? c1 : text.find(',', c1 + 1);
      if (c2 == std::string_view::npos) return false;
      OxGePoint3d p;
      if (!parseReal(text.substr(0, c1), p.x) || !parseReal(text.substr(c1 + 1, c2 - c1 - 1), p.y) ||
          !parseReal(text.substr(c2 + 1), p.z))
        return false;
      value = p;
      return true;
    }
    case 'H': { std::uint64_t v = 0; if (!parseInt(text, v, 16)) return false; value = OxDbHandle(v); return true; }
    default: return false;
  }
}

}  // namespace

std::string OxDbDxfTextFiler::toText() const {
  std::string out;
  for (const OxDbDxfItem& item : items()) {
    out += std::to_string(item.groupCode);
    out += '\t';
    std::visit(ValueWriter{out}, item.value);
    out += '\n';
  }
  return out;
}

Oxad::ErrorStatus OxDbDxfTextFiler::fromText(const std::string& text) {
  clear();
  // Lines collect here and reach the filer only when all have parsed, so a bad line leaves it
  // empty with eBadDxfSequence set.
  std::vector<OxDbDxfItem> parsed;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    const std::size_t t1 = line.find('\t');
    // With group code 10, t1 is 2, the kind sits at 3, the second tab at 4 and the value starts at
    // 5. The value may be empty, as for N; a blank line has no tab and fails.
    if (t1 == std::string_view::npos || line.size() < t1 + 3 || line[t1 + 2] != '\t') {
      setError(Oxad::eBadDxfSequence, L"a malformed exchange line");
      return filerStatus();
    }
    OxDbDxfItem item;
    if (!parseInt(line.substr(0, t1), item.groupCode) || !parseValue(line[t1 + 1], line.substr(t1 + 3), item.value)) {
      setError(Oxad::eBadDxfSequence, L"a malformed exchange line");
      return filerStatus();
    }
    parsed.push_back(std::move(item));
  }
  mutableItems() = std::move(parsed);
  return filerStatus();
}

Oxad::ErrorStatus OxDbDxfTextFiler::writeFile(const std::filesystem::path& path) const {
  const std::string text = toText();
  return OxDbFileWriter::writeAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

Oxad::ErrorStatus OxDbDxfTextFiler::readFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  // A failed read returns before fromText, so the filer keeps its items and status.
  if (const Oxad::ErrorStatus es = OxDbFileWriter::readAll(path, bytes); es != Oxad::eOk) return es;
  return fromText(std::string(bytes.begin(), bytes.end()));
}
