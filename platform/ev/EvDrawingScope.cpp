// EvDrawingScope.cpp — the open scopes, per drawing.
#include "ev/EvDrawingScope.h"

#include <map>

namespace {

// Only drawings with an open scope have an entry.
std::map<const OxDbDatabase*, int>& depths() {
  static auto* map = new std::map<const OxDbDatabase*, int>;  // scopes may close after statics go
  return *map;
}

}  // namespace

EvDrawingScope::EvDrawingScope(OxDbDatabase* db) : m_db(db) {
  if (m_db != nullptr) ++depths()[m_db];
}

EvDrawingScope::~EvDrawingScope() {
  if (m_db == nullptr) return;
  const auto found = depths().find(m_db);
  if (found != depths().end() && --found->second <= 0) depths().erase(found);
}

int EvDrawingScope::depth(const OxDbDatabase* db) {
  const auto found = depths().find(db);
  return found != depths().end() ? found->second : 0;
}
