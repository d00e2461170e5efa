// PnValidationSubtypeCache.cpp — the current catalog, its content check and subtype names, once per validation pass.
#include "catalog/PnValidationSubtypeCache.h"

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"

namespace {

// One read and the last error it left, set again for every later caller.
struct Read {
  bool ok = false;
  std::int32_t lastError = 0;
  PnvIdNameList names;
};
using Key = std::tuple<const PnPartCatalog*, std::int32_t, std::int32_t>;
// Whether a catalog's content is present, and the last error the check left.
struct Presence {
  bool ok = false;
  std::int32_t lastError = 0;
};

// The names and presences of the open scope; null outside one. The host runs validation
// on its one thread.
std::unique_ptr<std::map<Key, Read>> g_names;
std::unique_ptr<std::map<const PnPartCatalog*, Presence>> g_presences;
// Keyed by the path exactly as given, so two spellings of one file are looked up separately.
std::unique_ptr<std::unordered_map<std::wstring, bool>> g_files;
using PartKey = std::tuple<std::uint32_t, int, std::uint32_t>;
// Records are held by pointer, so a reference from partFields stays valid while more are added,
// until the outermost scope closes.
std::unique_ptr<std::map<PartKey, std::unique_ptr<PnDataRecord>>> g_partFields;
// The current catalog once looked up within the scope.
bool g_currentKnown = false;
PnPartCatalog* g_current = nullptr;
// Number of open scopes. With two nested ones it goes 0, 1, 2 and back; the maps are made on the
// first step up and dropped on the last step down.
int g_depth = 0;

}  // namespace

PnValidationSubtypeCache::PnValidationSubtypeCache() {
  if (g_depth++ != 0) return;
  g_names = std::make_unique<std::map<Key, Read>>();
  g_presences = std::make_unique<std::map<const PnPartCatalog*, Presence>>();
  g_files = std::make_unique<std::unordered_map<std::wstring, bool>>();
  g_partFields = std::make_unique<std::map<PartKey, std::unique_ptr<PnDataRecord>>>();
}

PnValidationSubtypeCache::~PnValidationSubtypeCache() {
  if (--g_depth != 0) return;
  g_names.reset();
  g_presences.reset();
  g_files.reset();
  g_partFields.reset();
  // Cleared with the maps, so the next scope looks the current catalog up again and does not
  // answer with this one's.
  g_currentKnown = false;
  g_current = nullptr;
}

PnPartCatalog* PnValidationSubtypeCache::currentCatalog(PnPartCatalog* (*lookUp)()) {
  if (g_depth == 0) return lookUp();
  if (!g_currentKnown) {
    g_current = lookUp();
    // A separate flag lets a null result be remembered too; testing the pointer alone would repeat
    // the lookup each time.
    g_currentKnown = true;
  }
  return g_current;
}

bool PnValidationSubtypeCache::checkContentPresent(PnPartCatalog& catalog) {
  if (g_presences == nullptr) return catalog.checkContentPresent();
  auto found = g_presences->find(&catalog);
  if (found == g_presences->end()) {
    // The check runs before the last error is read, so the stored pair belongs together. A failed
    // check is kept as well and is not repeated in this scope.
    const bool ok = catalog.checkContentPresent();
    found = g_presences->emplace(&catalog, Presence{ok, getCatalogLastError()}).first;
  } else {
    setCatalogLastError(found->second.lastError);
  }
  return found->second.ok;
}

bool PnValidationSubtypeCache::fileExists(const std::wstring& path) {
  if (g_files == nullptr) return winFileExists(path);
  const auto found = g_files->find(path);
  if (found != g_files->end()) return found->second;
  const bool exists = winFileExists(path);
  g_files->emplace(path, exists);
  return exists;
}

const PnDataRecord& PnValidationSubtypeCache::partFields(std::uint32_t domain, int partType, std::uint32_t shape,
                                                         PnDataRecord& own) {
  // Outside a scope the fields go into the caller's record. Inside one that record stays
  // untouched, so callers must use the returned reference and not `own`.
  if (g_partFields == nullptr) {
    PnNetworkUtils::addPartFields(domain, partType, shape, own);
    return own;
  }
  // The subscript inserts a null pointer for a new key, which marks the record as still to be
  // made.
  std::unique_ptr<PnDataRecord>& made = (*g_partFields)[PartKey{domain, partType, shape}];
  if (made == nullptr) {
    made = std::make_unique<PnDataRecord>();
    PnNetworkUtils::addPartFields(domain, partType, shape, *made);
  }
  return *made;
}

bool PnValidationSubtypeCache::getSubtypeNames(PnPartCatalog& catalog, std::int32_t domain, std::int32_t partType,
                                               PnvIdNameList& names) {
  if (g_names == nullptr) return catalog.getSubtypeNames(domain, partType, names);
  const Key key{&catalog, domain, partType};
  auto found = g_names->find(key);
  if (found == g_names->end()) {
    Read read;
    read.ok = catalog.getSubtypeNames(domain, partType, read.names);
    // Read straight after the catalog call, before another call can change it; later callers get
    // this same error set again.
    read.lastError = getCatalogLastError();
    found = g_names->emplace(key, std::move(read)).first;
  } else {
    setCatalogLastError(found->second.lastError);
  }
  // Names are added behind those the caller's list already holds, and also when the read failed,
  // with whatever it had delivered.
  for (const PnvIdNameEntry& entry : found->second.names) names.append(entry);
  return found->second.ok;
}
