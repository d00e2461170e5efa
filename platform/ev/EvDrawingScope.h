// EvDrawingScope.h — the framework's scope over a drawing, around a pass that changes many of its objects.
#pragma once

class OxDbDatabase;

// A module opens one around a pass that changes many objects of one drawing (a network
// copy brings every part of another drawing over), so the framework knows that drawing is
// in such a pass until the scope closes. Scopes of one drawing nest; the pass ends when
// the outermost closes. The framework offers a scope for a drawing only: for a null one
// the scope is not open.
class EvDrawingScope {
public:
  explicit EvDrawingScope(OxDbDatabase* db);
  ~EvDrawingScope();
  EvDrawingScope(const EvDrawingScope&) = delete;
  EvDrawingScope& operator=(const EvDrawingScope&) = delete;

  // Whether the framework offered this scope.
  bool isOpen() const { return m_db != nullptr; }

  // How many scopes of the drawing are open now (0 for a null drawing).
  static int depth(const OxDbDatabase* db);

private:
  OxDbDatabase* m_db;
};
