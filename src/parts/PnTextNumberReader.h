// PnTextNumberReader.h — reads catalog numbers from the UTF-8 texts of a document.
#pragma once
#include <string_view>

// Gives for a UTF-8 text what scanLeadingInt and scanLeadingDouble (PnFieldHeaderXmlReader.h)
// give for the same text made wide, without making it wide where that cannot matter:
// plain numbers (ASCII blanks, an optional "-", digits) are read from the bytes; anything
// else (other blanks, "+", hexadecimal, words, values out of range) goes the wide way.
// Made for one read of a document: it asks the C library once which decimal point "%lf"
// reads, and reads doubles from bytes only when that is ".".
class PnTextNumberReader {
public:
  PnTextNumberReader();

  bool scanLeadingInt(std::string_view utf8, int& value) const;
  bool scanLeadingDouble(std::string_view utf8, double& value) const;

private:
  // What scanLeadingDouble reads when the text is no short decimal; kept out of line, so
  // that the usual path sets up nothing it needs.
  [[gnu::noinline]] bool scanOtherDouble(std::string_view utf8, double& value) const;

  bool m_pointIsDot;
};
