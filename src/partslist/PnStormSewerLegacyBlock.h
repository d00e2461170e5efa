// PnStormSewerLegacyBlock.h — the storm-sewer settings block of older catalog definitions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PnStormSewerSettings;

// Drawings of object versions 719 to 799 carry the storm-sewer settings as one block of
// 33,704 bytes: the settings values at the offsets of the settings record (0 to 154), a
// line count, the flag, texts A, B and C (128 UTF-16LE units each) and the rainfall text
// as 128 lines of 128 units each, every text zero-terminated.
class PnStormSewerLegacyBlock {
public:
  static constexpr std::size_t kSize = 33704;
  static constexpr std::size_t kLineCountOffset = 156;
  static constexpr std::size_t kFlagOffset = 160;
  static constexpr std::size_t kStringOffsets[3] = {162, 418, 674};
  static constexpr std::size_t kLinesOffset = 930;
  static constexpr std::size_t kLines = 128;
  static constexpr std::size_t kLineUnits = 128;
  static constexpr std::size_t kMaxLineLength = kLineUnits - 1;
  static constexpr std::int32_t kDefaultLineCount = 22;

  // The block as it is before a record is read into it: the initial values, empty texts,
  // the default rainfall lines (each cut to 127 characters) and their count.
  static std::vector<std::uint8_t> prefilled();
  // Takes flag, texts and values of a block (kSize bytes) into the settings; the rainfall
  // text is lines 0 to count − 1 (lines from 128 on count as empty), each line that is not
  // empty followed by a line feed; a count below 1 gives no text.
  static void toSettings(const std::uint8_t* block, PnStormSewerSettings& settings);
  // The block of the settings: the rainfall text split at its line feeds into at most 128
  // lines of at most 127 characters.
  static std::vector<std::uint8_t> fromSettings(const PnStormSewerSettings& settings);

  // Older drawings kept the rainfall text in the node's own text with a line before each
  // line: the first, third, fifth … lines (each with its line feed) are removed; a last
  // line without a line feed stays.
  static std::wstring keepEverySecondLine(std::wstring text);
};
