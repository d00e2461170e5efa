// WinRegistryFile.cpp — writing and strictly reading the store's text form.
#include "win/WinRegistryFile.h"

#include <cstdio>
#include <cwchar>
#include <optional>
#include <vector>

#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

// Turns the hives of a store into UTF-8 text lines and back. The writer walks each tree depth
// first: a key line with the full path, the values of that key, then its subkeys. The reader
// splits each line into tokens, and a value line belongs to the latest key line before it. It
// builds new trees on the side and hands them over only after the end line has been seen. Writer
// and reader must change together, since anything the writer emits has to pass the reader's strict
// checks.
constexpr std::wstring_view kHeader = L"pnregistry 1";
constexpr const wchar_t* kHiveNames[WinReg::kHiveCount] = {
    L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};

// ---- writing ----

void appendQuoted(std::wstring& out, std::wstring_view text) {
  out.push_back(L'"');
  for (wchar_t c : text) {
    // wchar_t is signed on Linux. As an unsigned number, a negative unit lands above 0x10FFFF and
    // is escaped below instead of passing for a small one.
    const auto cp = static_cast<std::uint32_t>(c);
    // `continue` here moves on to the next character, so only characters without a short escape
    // reach the code below. Line breaks must be escaped, because parse cuts the text at each
    // newline before it looks at quotes.
    switch (c) {
      case L'"': out.append(L"\\\""); continue;
      case L'\\': out.append(L"\\\\"); continue;
      case L'\n': out.append(L"\\n"); continue;
      case L'\r': out.append(L"\\r"); continue;
      case L'\t': out.append(L"\\t"); continue;
      default: break;
    }
    // Controls, and anything UTF-8 cannot carry, go as escapes so every unit comes back.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out.append(L"\\u{" + winHexWText(cp) + L"}");
      continue;
    }
    out.push_back(c);
  }
  out.push_back(L'"');
}

void appendHex(std::wstring& out, const std::vector<std::uint8_t>& bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  for (std::uint8_t b : bytes) {
    // High half first: 0x4F becomes "4f", the order parseHexBytes expects.
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
}

// Terminated, with no zero inside: the only strings the quoted form gives back exactly.
bool isPlainString(const WinRegistryValue& value) {
  // Rebuilds the value from its text and compares. L"ab" stored without a terminator has 8 bytes
  // but is rebuilt with 12, so it is not plain and will be written as raw bytes.
  return WinRegistryValue::string(value.asString(), value.type()) == value;
}

void appendValue(std::wstring& out, const std::wstring& name, const WinRegistryValue& value) {
  out.append(L"value ");
  appendQuoted(out, name);
  const std::uint32_t type = value.type();
  std::uint32_t number = 0;
  // Each readable form is used only when it reads back as the same value; what does not fit falls
  // through to raw with its type number. A dword value of the three bytes 01 02 03, for example,
  // becomes "raw 4 010203".
  if ((type == WinReg::eString || type == WinReg::eExpandString) && isPlainString(value)) {
    out.append(type == WinReg::eString ? L" sz " : L" expand-sz ");
    appendQuoted(out, value.asString());
  } else if (type == WinReg::eDword && value.asDword(number)) {
    out.append(L" dword 0x" + winHexWText(number, 8));
  } else if (type == WinReg::eMultiString && WinRegistryValue::multiString(value.asMultiString()) == value) {
    out.append(L" multi-sz");
    for (const std::wstring& item : value.asMultiString()) {
      out.push_back(L' ');
      appendQuoted(out, item);
    }
  } else if (type == WinReg::eBinary) {
    out.append(L" binary ");
    appendHex(out, value.bytes());
  } else {
    // The type is written in decimal. With no bytes the line ends in a space, which tokenize
    // skips, and parseValue accepts the missing hex part.
    out.append(L" raw " + std::to_wstring(type) + L" ");
    appendHex(out, value.bytes());
  }
  out.push_back(L'\n');
}

// `path` is shared by the whole recursion: a name is pushed before the descent and popped after
// it, so it comes back unchanged. A key without values still gets its line, or it would be lost on
// reading.
void appendKey(std::wstring& out, const WinRegistryKey& key, int hive, std::vector<std::wstring>& path) {
  out.append(L"key ");
  out.append(kHiveNames[hive]);
  for (const std::wstring& part : path) {
    out.push_back(L' ');
    appendQuoted(out, part);
  }
  out.push_back(L'\n');
  // Values must come before the subkeys, because the reader gives a value to the latest key line.
  for (std::size_t i = 0; i < key.valueCount(); ++i) appendValue(out, key.valueNameAt(i), key.valueAt(i));
  for (std::size_t i = 0; i < key.subkeyCount(); ++i) {
    const WinRegistryKey& sub = *key.subkeyAt(i);
    path.push_back(sub.name());
    appendKey(out, sub, hive, path);
    path.pop_back();
  }
}

// ---- reading ----

struct Token {
  std::wstring text;
  // Tells the string "end" or "sz" from the bare word, so stored text cannot act as a keyword.
  bool quoted = false;
};

// The digit's value from 0 to 15, or -1. Upper case is accepted too, although appendHex writes
// lower case.
int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Splits a line into bare words and quoted strings; nullopt on a broken quote or escape.
std::optional<std::vector<Token>> tokenize(std::wstring_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == L' ' || line[i] == L'\t') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] != L'"') {
      while (i < line.size() && line[i] != L' ' && line[i] != L'\t') {
        // A quote may open a token but not appear inside a bare word: ab"c" is refused.
        if (line[i] == L'"') return std::nullopt;
        token.text.push_back(line[i++]);
      }
      tokens.push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++i;
    // Tells a string that met its closing quote from one that ran into the end of the line.
    bool closed = false;
    while (i < line.size()) {
      const wchar_t c = line[i++];
      if (c == L'"') {
        closed = true;
        break;
      }
      if (c != L'\\') {
        token.text.push_back(c);
        continue;
      }
      // A backslash as the last character has nothing to escape.
      if (i >= line.size()) return std::nullopt;
      const wchar_t e = line[i++];
      switch (e) {
        case L'"': token.text.push_back(L'"'); break;
        case L'\\': token.text.push_back(L'\\'); break;
        case L'n': token.text.push_back(L'\n'); break;
        case L'r': token.text.push_back(L'\r'); break;
        case L't': token.text.push_back(L'\t'); break;
        case L'u': {
          if (i >= line.size() || line[i] != L'{') return std::nullopt;
          ++i;
          std::uint64_t cp = 0;
          int digits = 0;
          while (i < line.size() && line[i] != L'}') {
            const int d = hexDigit(line[i++]);
            // Eight hex digits fill exactly 32 bits, so any unit appendQuoted escapes fits and
            // nothing is lost in the cast below; a ninth digit is refused.
            if (d < 0 || ++digits > 8) return std::nullopt;
            cp = (cp << 4) | static_cast<std::uint64_t>(d);
          }
          // Either the line ended before the closing brace or the braces were empty.
          if (i >= line.size() || digits == 0) return std::nullopt;
          ++i;  // the closing brace
          token.text.push_back(static_cast<wchar_t>(static_cast<std::uint32_t>(cp)));
          break;
        }
        default: return std::nullopt;
      }
    }
    if (!closed) return std::nullopt;
    // A quoted string must stand alone: the next character, if any, separates.
    if (i < line.size() && line[i] != L' ' && line[i] != L'\t') return std::nullopt;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool parseHexBytes(const std::wstring& text, std::vector<std::uint8_t>& bytes) {
  // An even length also makes text[i + 1] valid in the loop. "4f0a" gives the bytes 0x4F and 0x0A.
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = hexDigit(text[i]);
    const int lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>((hi << 4) | lo));
  }
  return true;
}

bool parseNumber(const std::wstring& text, int base, std::uint64_t limit, std::uint64_t& out) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (wchar_t c : text) {
    const int d = hexDigit(c);
    // hexDigit knows more digits than base 10 has, so in "12a" the last one gives 10 and is
    // refused here.
    if (d < 0 || d >= base) return false;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Checked after every digit, so the value is at most `limit` before the next multiplication.
    // With the 32-bit limit used here, the 64-bit arithmetic cannot overflow. `out` is set only on
    // success.
    if (value > limit) return false;
  }
  out = value;
  return true;
}

bool allQuoted(const std::vector<Token>& tokens, std::size_t from) {
  // With no tokens left from `from` on the answer is true, which allows a key line naming only a
  // hive and a multi-sz without items.
  for (std::size_t i = from; i < tokens.size(); ++i) {
    if (!tokens[i].quoted) return false;
  }
  return true;
}

// Builds the value of a "value" line from its type word on (tokens[2] onwards).
std::optional<WinRegistryValue> parseValue(const std::vector<Token>& t) {
  if (t.size() < 3 || t[2].quoted) return std::nullopt;
  const std::wstring& kind = t[2].text;
  if (kind == L"sz" || kind == L"expand-sz") {
    if (t.size() != 4 || !t[3].quoted) return std::nullopt;
    return WinRegistryValue::string(t[3].text, kind == L"sz" ? WinReg::eString : WinReg::eExpandString);
  }
  if (kind == L"dword") {
    std::uint64_t number = 0;
    // At least three characters means one digit or more after "0x". The number is bare; a quoted
    // one is refused.
    if (t.size() != 4 || t[3].quoted || t[3].text.size() < 3 || t[3].text.compare(0, 2, L"0x") != 0 ||
        !parseNumber(t[3].text.substr(2), 16, 0xFFFFFFFFULL, number)) {
      return std::nullopt;
    }
    return WinRegistryValue::dword(static_cast<std::uint32_t>(number));
  }
  if (kind == L"multi-sz") {
    if (!allQuoted(t, 3)) return std::nullopt;
    std::vector<std::wstring> items;
    for (std::size_t i = 3; i < t.size(); ++i) {
      // In the stored form an empty string looks like the extra zero that ends the list, so it
      // cannot be an item.
      if (t[i].text.empty()) return std::nullopt;
      items.push_back(t[i].text);
    }
    return WinRegistryValue::multiString(items);
  }
  std::vector<std::uint8_t> bytes;
  if (kind == L"binary") {
    // Three tokens are an empty value; a fourth must be bare hex.
    if (t.size() > 4 || (t.size() == 4 && (t[3].quoted || !parseHexBytes(t[3].text, bytes)))) return std::nullopt;
    return WinRegistryValue::binary(std::move(bytes));
  }
  if (kind == L"raw") {
    std::uint64_t type = 0;
    // Four tokens are a type without data, five add the bytes. Any 32-bit type number is accepted,
    // so tags without a name survive.
    if (t.size() < 4 || t.size() > 5 || t[3].quoted || !parseNumber(t[3].text, 10, 0xFFFFFFFFULL, type)) {
      return std::nullopt;
    }
    if (t.size() == 5 && (t[4].quoted || !parseHexBytes(t[4].text, bytes))) return std::nullopt;
    return WinRegistryValue(static_cast<std::uint32_t>(type), std::move(bytes));
  }
  return std::nullopt;
}

int hiveFromName(const std::wstring& name) {
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) {
    // The match is exact, case included.
    if (name == kHiveNames[hive]) return hive;
  }
  return -1;
}

}  // namespace

const wchar_t* WinRegistryFile::hiveName(int hive) {
  return hive >= 0 && hive < WinReg::kHiveCount ? kHiveNames[hive] : L"";
}

WinRegistryFile::Roots WinRegistryFile::emptyRoots() {
  Roots roots;
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) {
    // Every hive gets a key object, so a hive that a file does not mention is an empty tree and
    // not a null pointer.
    roots[hive] = std::make_shared<WinRegistryKey>(kHiveNames[hive], 0);
  }
  return roots;
}

std::string WinRegistryFile::format(const Roots& roots) {
  std::wstring out(kHeader);
  out.push_back(L'\n');
  std::vector<std::wstring> path;
  // Each root is dereferenced, so none may be null; emptyRoots gives a set that meets this. `path`
  // is empty again after each hive.
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) appendKey(out, *roots[hive], hive, path);
  out.append(L"end\n");
  return winToUtf8(out);
}

bool WinRegistryFile::parse(std::string_view text, Roots& roots, std::wstring& error) {
  // Cleared first and filled only at the very end, so after a failure the caller has neither the
  // old trees nor half-read ones.
  roots = {};
  std::wstring wide;
  if (!winFromUtf8Strict(text, wide)) {
    error = L"the file is not valid UTF-8";
    return false;
  }
  Roots fresh = emptyRoots();
  std::shared_ptr<WinRegistryKey> current;
  bool sawHeader = false;
  bool sawEnd = false;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  // Returns false so that a failing check can set the message and leave parse in one statement.
  auto failAt = [&](const wchar_t* what) {
    error = L"line " + std::to_wstring(lineNumber) + L": " + what;
    return false;
  };

  while (start < wide.size()) {
    std::size_t end = wide.find(L'\n', start);
    // The last line may lack its newline; `start` then moves past the end and the loop stops.
    if (end == std::wstring::npos) end = wide.size();
    std::wstring_view line(wide.data() + start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++lineNumber;
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    // These are skipped anywhere, even before the header and after the end line.
    if (line.empty() || line.front() == L'#') continue;
    if (sawEnd) return failAt(L"text after the end line");
    if (!sawHeader) {
      if (line != kHeader) return failAt(L"not a registry store file");
      sawHeader = true;
      continue;
    }
    const auto tokens = tokenize(line);
    if (!tokens || tokens->empty()) return failAt(L"broken quoting");
    const std::vector<Token>& t = *tokens;
    if (t[0].quoted) return failAt(L"unknown line");
    // "end" with anything behind it is not the end line and falls through to the unknown line
    // error.
    if (t[0].text == L"end" && t.size() == 1) {
      sawEnd = true;
      continue;
    }
    if (t[0].text == L"key") {
      const int hive = t.size() >= 2 && !t[1].quoted ? hiveFromName(t[1].text) : -1;
      if (hive < 0) return failAt(L"unknown hive");
      if (!allQuoted(t, 2)) return failAt(L"key names must be quoted");
      current = fresh[hive];
      // Each key line walks from the hive root, so missing parents are made on the way.
      // createSubkey gives null for a name or depth it refuses, which stops the loop before the
      // next step uses it.
      for (std::size_t i = 2; i < t.size() && current; ++i) current = current->createSubkey(t[i].text);
      if (!current) return failAt(L"invalid key name or key too deep");
      continue;
    }
    if (t[0].text == L"value") {
      if (!current) return failAt(L"value before any key");
      // The same length limit as in winRegSetValueEx, so a file cannot bring in a name that the
      // calls would refuse.
      if (t.size() < 2 || !t[1].quoted || t[1].text.size() > WinReg::kMaxValueNameLength) {
        return failAt(L"invalid value name");
      }
      auto value = parseValue(t);
      if (!value) return failAt(L"invalid value");
      current->setValue(t[1].text, std::move(*value));
      continue;
    }
    return failAt(L"unknown line");
  }
  // Reached when the text held nothing but blank and comment lines.
  if (!sawHeader) {
    error = L"empty file";
    return false;
  }
  // The writer puts the end line last, so a file cut off at a line boundary, which otherwise looks
  // well formed, is caught here.
  if (!sawEnd) {
    error = L"the file is truncated (no end line)";
    return false;
  }
  roots = std::move(fresh);
  return true;
}
