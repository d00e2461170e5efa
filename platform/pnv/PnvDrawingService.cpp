// PnvDrawingService.cpp — the open drawings by path.
#include "pnv/PnvDrawingService.h"

#include <map>

namespace {

// Maps paths to open databases, without owning them, so a drawing has to be unregistered before
// its database goes away. Paths must match exactly, and registering a path again replaces its
// database.
std::map<std::wstring, OxDbDatabase*>& drawings() {
  static std::map<std::wstring, OxDbDatabase*> map;
  return map;
}

}  // namespace

Oxad::ErrorStatus PnvDrawingService::provideDatabase(const std::wstring& path, int, OxDbDatabase*& db) {
  const auto found = drawings().find(path);
  // A path registered with null counts as unknown; db is then left untouched.
  if (found == drawings().end() || found->second == nullptr) return Oxad::eFileAccessErr;
  db = found->second;
  return Oxad::eOk;
}

void PnvDrawingService::registerDrawing(const std::wstring& path, OxDbDatabase* db) { drawings()[path] = db; }

void PnvDrawingService::unregisterDrawing(const std::wstring& path) { drawings().erase(path); }
