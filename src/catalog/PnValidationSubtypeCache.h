// PnValidationSubtypeCache.h — the current catalog, its content check, subtype names and file checks, once per validation pass.
#pragma once
#include <cstdint>
#include <string>

class PnDataRecord;
class PnPartCatalog;
class PnvIdNameList;

// Every family of a validation pass asks the current catalog whether its subtype is one of
// the catalog's, and each answer looks for the content files and reads the catalog file.
// While an object of this class lives, the current catalog is looked up once, the files
// are looked for once per catalog and the names read once per catalog, domain and part
// type, and handed out again:
// a pass writes family tables back, never catalog files. Scopes nest; the outermost one
// holds the names. Outside a scope every call reads the file.
class PnValidationSubtypeCache {
public:
  PnValidationSubtypeCache();
  ~PnValidationSubtypeCache();
  PnValidationSubtypeCache(const PnValidationSubtypeCache&) = delete;
  PnValidationSubtypeCache& operator=(const PnValidationSubtypeCache&) = delete;

  // What `lookUp` answers for the current catalog, asked once within a scope: a pass
  // changes no drawing setting naming the current catalog. Outside a scope it asks every time.
  static PnPartCatalog* currentCatalog(PnPartCatalog* (*lookUp)());
  // PnPartCatalog::checkContentPresent, asked once per catalog within a scope (the same
  // premise: a pass removes no catalog file).
  static bool checkContentPresent(PnPartCatalog& catalog);
  // Whether the file (a family's image or recipe) exists, looked for once per path within
  // a scope: a pass writes tables and reports, never images or recipes.
  static bool fileExists(const std::wstring& path);
  // The required parameters and shape dimensions of a part (PnNetworkUtils::addPartFields),
  // made once per domain, part type and shape within a scope (a pass changes no part
  // definitions); outside one they are made into `own`, which the answer is then.
  static const PnDataRecord& partFields(std::uint32_t domain, int partType, std::uint32_t shape, PnDataRecord& own);
  // PnPartCatalog::getSubtypeNames, its names appended to `names`.
  static bool getSubtypeNames(PnPartCatalog& catalog, std::int32_t domain, std::int32_t partType,
                              PnvIdNameList& names);
};
