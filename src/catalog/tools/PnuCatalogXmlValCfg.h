// PnuCatalogXmlValCfg.h — the validation configuration "PnCatValCfg.xml": validation mode and write-back mode.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class ComXmlNode;

// The two settings of a validation run. The validation mode says how much a run checks
// and writes (Basic 0, Level1 1, Level2 2, Level3 3), the write-back mode whether the
// family checks correct and write back tables (None 0, AutoCorrect 1, SpecialCaseOnly 2,
// ForceAll 3).
struct PnuValidationSettings {
  enum ValidationMode : std::int32_t { eBasic = 0, eLevel1 = 1, eLevel2 = 2, eLevel3 = 3 };
  enum WritebackMode : std::int32_t { eNone = 0, eAutoCorrect = 1, eSpecialCaseOnly = 2, eForceAll = 3 };

  std::int32_t validationMode = eLevel1;
  std::int32_t writebackMode = eNone;

  bool isDetailed() const { return validationMode == eLevel2 || validationMode == eLevel3; }
};

// Reads the settings from the "PnCatValConfigSet" element of the file (found anywhere in
// it), whose children "ValidationMode" and "WritebackMode" name a value (without case).
// Holds no data.
class PnuCatalogXmlValCfg {
public:
  virtual ~PnuCatalogXmlValCfg() = default;

  // The settings start as (Level1, None); then the folder's "PnCatValCfg.xml" is read.
  // False, the defaults kept, when it does not load or readSettings finds nothing.
  bool readConfigFile(const EvRmCString& folder, PnuValidationSettings& settings) const;
  // A child whose text names no value leaves its setting as it was. True when at least
  // one of the two was recognised; false without the element.
  bool readSettings(const ComXmlNode& document, PnuValidationSettings& settings) const;
};
