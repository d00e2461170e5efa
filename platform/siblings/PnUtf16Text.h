// PnUtf16Text.h — wide text in fixed blocks of little-endian UTF-16 code units.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sibling modules keep texts of their settings blocks as UTF-16 code units in
// little-endian byte order, whatever the width of wchar_t. Characters outside the basic
// plane take two units (a surrogate pair).
namespace PnUtf16Text {

// The text as code units.
std::u16string encode(const std::wstring& text);
// Units back to text; an unpaired surrogate becomes U+FFFD.
std::wstring decode(const char16_t* units, std::size_t count);
// The first `maxUnits` units of the text, never ending inside a surrogate pair.
std::u16string cut(std::u16string units, std::size_t maxUnits);

// Writes the text into a field of `fieldUnits` units at `out` (2 × fieldUnits bytes):
// at most fieldUnits − 1 units, then zeros to the end of the field.
void writeField(std::uint8_t* out, std::size_t fieldUnits, const std::wstring& text);
// The text of a field: its units up to the first zero unit, at most `maxUnits`.
std::wstring readField(const std::uint8_t* in, std::size_t fieldUnits, std::size_t maxUnits);

// Units to little-endian bytes and back (an odd last byte is ignored).
std::vector<std::uint8_t> toBytes(const std::u16string& units);
std::u16string fromBytes(const std::uint8_t* bytes, std::size_t size);

}  // namespace PnUtf16Text
