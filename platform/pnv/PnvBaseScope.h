// PnvBaseScope.h — the base module's scope over a drawing, around one operation on the family's objects there.
#pragma once

class OxDbDatabase;

// The family's operations that change many objects of a drawing at once (copying a
// network, making one) run inside a scope of the base module, so it knows until the scope
// closes that the drawing's objects are in the middle of such an operation. Scopes of one
// drawing nest; a scope for a null drawing does nothing. Kept per drawing in memory.
class PnvBaseScope {
public:
  explicit PnvBaseScope(OxDbDatabase* db);
  ~PnvBaseScope();
  PnvBaseScope(const PnvBaseScope&) = delete;
  PnvBaseScope& operator=(const PnvBaseScope&) = delete;

  // How many of the drawing's scopes are open now (0 for a null drawing or none open).
  static int openCount(const OxDbDatabase* db);

private:
  OxDbDatabase* m_db;
};
