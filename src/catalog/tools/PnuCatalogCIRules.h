// PnuCatalogCIRules.h — the consistency rules of a catalog file (its PnCIRules section).
#pragma once

class ComXmlNode;

// Held by every catalog XML reader; reads the rule settings of a loaded catalog document.
// Keeps no state: each operation is a function of its arguments.
class PnuCatalogCIRules {
public:
  // 0 when the document's first "RelativePathPreference" reads "Table" (without case):
  // part-family table paths are relative to the table file; 1 otherwise (relative to the
  // catalog), also when there is no such element.
  int readRelativePathPreference(const ComXmlNode& document) const;
};
