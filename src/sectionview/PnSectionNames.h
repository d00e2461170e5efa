// PnSectionNames.h — the texts a section pipe network is named and layered by.
#pragma once
#include <string>

// Names are built from a constant format with the parts as arguments, so a part's text is
// never read as a format.
class PnSectionNames {
public:
  // "group - sample line - network".
  static std::wstring joinName(const std::wstring& group, const std::wstring& sampleLine, const std::wstring& network);
  // The text up to its first blank (the whole text without one).
  static std::wstring firstWord(const std::wstring& text);
  // A layer name the host can hold: not empty, no control character and none of
  // < > / \ " : ; ? * | , = `.
  static bool isValidLayerName(const std::wstring& name);
  // `format` with its one "%s" replaced by `argument` (nothing else is read from it).
  static std::wstring formatOne(const std::wstring& format, const std::wstring& argument);
};
