// PnStormSewerLegacyBlock.cpp — reading, writing and pre-filling the legacy storm-sewer block.
#include "partslist/PnStormSewerLegacyBlock.h"

#include <algorithm>

#include "siblings/PnStormSewerSettings.h"
#include "siblings/PnUtf16Text.h"

namespace {

// Converts storm-sewer settings to and from the fixed-size legacy block. Both writers, prefilled
// and fromSettings, go through one fill function, and toSettings reads at the same offsets, so the
// layout constants govern both directions. Integers are handled byte by byte, lowest first, which
// makes the block independent of the machine's byte order. The line remover at the end works on
// plain text and touches no block.
void putInt32(std::uint8_t* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t getInt32(const std::uint8_t* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

constexpr std::size_t lineOffset(std::size_t line) {
  return PnStormSewerLegacyBlock::kLinesOffset + 2 * PnStormSewerLegacyBlock::kLineUnits * line;
}

// Writes values, count, flag, texts and lines into a block.
void fill(std::uint8_t* block, const PnStormSewerSettings::Values& values, std::uint8_t flag,
          const std::wstring (&texts)[3], const std::vector<std::wstring>& lines) {
  using Block = PnStormSewerLegacyBlock;
  // Zeroing first gives unused lines, gaps and the tail a defined content.
  std::fill(block, block + Block::kSize, std::uint8_t{0});
  std::copy(values.begin(), values.end(), block);
  // The stored count is the capped one, so 200 lines are recorded as 128 and the count matches
  // what is written.
  const std::size_t count = std::min(lines.size(), Block::kLines);
  putInt32(block + Block::kLineCountOffset, static_cast<std::int32_t>(count));
  block[Block::kFlagOffset] = flag;
  for (std::size_t i = 0; i < 3; ++i)
    PnUtf16Text::writeField(block + Block::kStringOffsets[i], PnStormSewerSettings::kStringUnits, texts[i]);
  for (std::size_t i = 0; i < count; ++i) PnUtf16Text::writeField(block + lineOffset(i), Block::kLineUnits, lines[i]);
}

}  // namespace

std::vector<std::uint8_t> PnStormSewerLegacyBlock::prefilled() {
  std::vector<std::uint8_t> block(kSize);
  const std::wstring empty[3];
  fill(block.data(), PnStormSewerSettings::initialValues(), 0, empty, PnStormSewerSettings::defaultRainfallLines());
  return block;
}

void PnStormSewerLegacyBlock::toSettings(const std::uint8_t* block, PnStormSewerSettings& settings) {
  constexpr std::size_t units = PnStormSewerSettings::kStringUnits;
  settings.setFlag(block[kFlagOffset]);
  settings.setStringA(PnUtf16Text::readField(block + kStringOffsets[0], units, PnStormSewerSettings::kMaxStringLength));
  PnStormSewerSettings::Values values;
  std::copy(block, block + values.size(), values.begin());
  settings.setValues(values);
  settings.setStringB(PnUtf16Text::readField(block + kStringOffsets[1], units, PnStormSewerSettings::kMaxStringLength));
  settings.setStringC(PnUtf16Text::readField(block + kStringOffsets[2], units, PnStormSewerSettings::kMaxStringLength));
  std::wstring rainfall;
  const std::int32_t count = getInt32(block + kLineCountOffset);
  // The test below 1 must come before the cast: -1 would turn into a huge unsigned number and be
  // capped to 128 lines instead of 0.
  const std::size_t lines = count < 1 ? 0 : std::min(static_cast<std::size_t>(count), kLines);
  for (std::size_t i = 0; i < lines; ++i) {
    const std::wstring line = PnUtf16Text::readField(block + lineOffset(i), kLineUnits, kMaxLineLength);
    // Empty lines are dropped, so the settings text can have fewer lines than the block's count
    // says.
    if (!line.empty()) rainfall += line + L"\n";
  }
  settings.setRainfallText(std::move(rainfall));
}

std::vector<std::uint8_t> PnStormSewerLegacyBlock::fromSettings(const PnStormSewerSettings& settings) {
  std::vector<std::wstring> lines;
  const std::wstring& text = settings.getRainfallText();
  std::size_t start = 0;
  // A final line feed adds no empty line: "a\nb\n" gives two lines, because start then equals the
  // text size. An empty line in the middle is kept.
  while (start < text.size() && lines.size() < kLines) {
    const std::size_t end = text.find(L'\n', start);
    lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  const std::wstring texts[3] = {settings.getStringA(), settings.getStringB(), settings.getStringC()};
  std::vector<std::uint8_t> block(kSize);
  fill(block.data(), settings.values(), settings.getFlag(), texts, lines);
  return block;
}

std::wstring PnStormSewerLegacyBlock::keepEverySecondLine(std::wstring text) {
  // The position marks the start of the next line to remove. After the erase the line to keep
  // begins there, and the position moves past it. For example, "x\na\ny\nb\n" becomes "a\nb\n",
  // while "x\na\ny" becomes "a\ny".
  std::size_t p = 0;
  for (;;) {
    std::size_t newline = text.find(L'\n', p);
    if (newline == std::wstring::npos) break;
    text.erase(p, newline - p + 1);
    newline = text.find(L'\n', p);
    if (newline == std::wstring::npos) break;
    p = newline + 1;
  }
  return text;
}
