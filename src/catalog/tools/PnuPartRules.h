// PnuPartRules.h — the base of the catalog's rules objects and its naming service for files.
#pragma once
#include "ev/EvRmCString.h"

// False for the nine characters a file name may not hold: " * / : < > ? \ |.
bool isValidFileNameChar(wchar_t c);
// True for the field contexts that stand for catalog ids or custom sizes (0, 206, 215, 999).
bool isCatalogIdOrCustomSizeContext(int contextId);

// Holds no data.
class PnuPartRules {
public:
  virtual ~PnuPartRules() = default;

  // `name` is the text with every character isValidFileNameChar refuses made "_" and
  // trimmed; true only when the text was not empty and nothing changed.
  static bool makeValidFileName(const EvRmCString& text, EvRmCString& name);
};
