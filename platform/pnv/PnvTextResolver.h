// PnvTextResolver.h — the base module's resolution of a text with fields against an object's attribute bin.
#pragma once
#include <cstdint>
#include <string>

class IPnAttributeBin;
class OxDbDatabase;
class PnAttribute;

// Supplies the value of one field: the default provider asks the bin itself; a provider
// of one entry of a multi-valued attribute asks it for that entry (a request with the
// entry's index), so the same text shows each entry in turn.
class PnvValueProvider {
public:
  virtual ~PnvValueProvider() = default;
  // Non-zero when the bin answered the value.
  virtual int provide(const IPnAttributeBin& bin, PnAttribute& value) const;
};

// The five options of a resolution, in the order the callers pass them.
struct PnvTextOptions {
  // A field nobody answers is kept as written ("<[Name]>") instead of showing nothing.
  bool keepUnanswered = false;
  // The caller's provider answers the fields; without it the bin's own answer is used.
  bool useProvider = true;
  // Reals are written as the drawing's value formatter writes the attribute; otherwise
  // as plain numbers with 3 places.
  bool formatValues = true;
  // The text is in the label text form (escapes and enclosing braces) and is unescaped
  // before its fields are resolved.
  bool labelTextForm = false;
  // Blanks around the result are trimmed.
  bool trim = true;

  static PnvTextOptions fromValues(int keepUnanswered, int useProvider, int formatValues, int labelTextForm, int trim) {
    return {keepUnanswered != 0, useProvider != 0, formatValues != 0, labelTextForm != 0, trim != 0};
  }
};

// A text holds literal runs and fields "<[AttributeName]>" (names of the attribute
// registry). Each field is asked, in its own value kind, of the provider (or the bin),
// and written in text form: reals as the options say, integers as they are, everything
// else asked in text form. A field without its closing "]>" is kept as written.
class PnvTextResolver {
public:
  static std::wstring resolve(const std::wstring& text, const IPnAttributeBin& bin, const PnvValueProvider* provider,
                              const PnvTextOptions& options, const OxDbDatabase* db);
};
