// OxDbDxfTextFiler.h — the exchange filer's text form, written to and read from disk.
#pragma once
#include <filesystem>
#include <string>

#include "ox/OxDbDxfFiler.h"

// Reports filer type 0 (an exchange file on disk). The text holds one item a line:
// "<group code>\t<kind letter>\t<value>" with kinds B bool, S int16, I int32,
// L int64, R real, T text, P point (x,y,z), H handle, N none; text escapes
// backslash, tab and newline. Ids are written as their handles.
class OxDbDxfTextFiler : public OxDbDxfFiler {
public:
  OxDb::FilerType filerType() const override { return OxDb::kFileFiler; }

  std::string toText() const;
  // Replaces the items by those of `text`; a malformed line is eBadDxfSequence and
  // leaves no items.
  Oxad::ErrorStatus fromText(const std::string& text);
  Oxad::ErrorStatus writeFile(const std::filesystem::path& path) const;
  Oxad::ErrorStatus readFile(const std::filesystem::path& path);
};
