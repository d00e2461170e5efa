// PnvBaseScope.cpp — open scopes, counted per drawing.
#include "pnv/PnvBaseScope.h"

#include "pnv/PnvDatabaseRecords.h"

namespace {

PnvDatabaseRecords<int>& openScopes() {
  static auto* records = new PnvDatabaseRecords<int>;  // databases may outlive statics
  return *records;
}

}  // namespace

PnvBaseScope::PnvBaseScope(OxDbDatabase* db) : m_db(db) {
  if (m_db != nullptr) ++openScopes().obtain(m_db);
}

PnvBaseScope::~PnvBaseScope() {
  // A drawing that went away meanwhile took its count with it.
  if (int* count = openScopes().find(m_db)) --*count;
}

int PnvBaseScope::openCount(const OxDbDatabase* db) {
  const int* count = openScopes().find(db);
  return count != nullptr ? *count : 0;
}
