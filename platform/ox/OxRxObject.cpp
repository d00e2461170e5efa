// OxRxObject.cpp — root runtime class and type tests.
#include "ox/OxRxObject.h"

#include "ox/OxRxClass.h"

// Supplies the root of the runtime class tree and the type tests built on it. desc() looks the
// class up by name before creating it, so an already registered one is reused. The tests go
// through the virtual isA(), so they see the object's actual class.
OxRxClass* OxRxObject::desc() {
  static OxRxClass* cls = nullptr;
  if (cls == nullptr) {
    cls = oxrxFindOxRxClass(L"OxRxObject");
    if (cls == nullptr) cls = newOxRxClass(L"OxRxObject", nullptr);
  }
  return cls;
}

OxRxClass* OxRxObject::isA() const { return OxRxObject::desc(); }

bool OxRxObject::isKindOf(const OxRxClass* cls) const {
  const OxRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(cls);
}

OxRxObject* OxRxObject::queryX(const OxRxClass* protocolClass) const {
  const OxRxClass* mine = isA();
  return mine ? mine->queryX(protocolClass) : nullptr;
}

OxRxObject* OxRxObject::x(const OxRxClass* protocolClass) const {
  OxRxObject* found = queryX(protocolClass);
  // The result is checked because queryX() passes on whatever object was attached, of whatever
  // class.
  return (found && found->isKindOf(protocolClass)) ? found : nullptr;
}
