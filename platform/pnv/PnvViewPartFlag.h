// PnvViewPartFlag.h — the base module's boolean property of views and the view parts made for them.
#pragma once

class OxDbObject;

// A land view carries one boolean property that the base module reads; a network view
// part made for the view takes the view's value through the base module's setter. The
// base module keeps the value per drawing object; an object never set answers false.
class PnvViewPartFlag {
public:
  // False for an object outside a database (nothing stored).
  static bool set(OxDbObject* object, bool value);
  static bool get(const OxDbObject* object);
};
