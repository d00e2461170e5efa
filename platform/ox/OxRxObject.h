// OxRxObject.h — the root of every object the host knows by runtime class.
#pragma once

class OxRxClass;

// Every host-visible object answers its runtime class; type tests walk the class
// chain, so they work for classes registered at run time by any module.
class OxRxObject {
public:
  virtual ~OxRxObject() = default;

  static OxRxClass* desc();
  virtual OxRxClass* isA() const;

  bool isKindOf(const OxRxClass* cls) const;
  static OxRxObject* cast(const OxRxObject* obj) { return const_cast<OxRxObject*>(obj); }

  // The protocol-extension object attached for `protocolClass` to this object's
  // class or the nearest parent that has one; null when none.
  OxRxObject* queryX(const OxRxClass* protocolClass) const;
  // Same as queryX, but null unless the object found is of `protocolClass`.
  OxRxObject* x(const OxRxClass* protocolClass) const;

  // Host defaults for the copy and comparison slots of the root object.
  virtual OxRxObject* clone() const { return nullptr; }
};

// Declares the runtime-class members of a class whose runtime class the platform
// creates itself: `desc()` creates the class on first use, parents first.
#define OX_DECLARE_MEMBERS(CLASS)                                        \
public:                                                                  \
  static OxRxClass* desc();                                              \
  OxRxClass* isA() const override;                                       \
  static CLASS* cast(const OxRxObject* obj) {                            \
    return (obj && obj->isKindOf(CLASS::desc()))                         \
               ? static_cast<CLASS*>(const_cast<OxRxObject*>(obj))       \
               : nullptr;                                                \
  }                                                                      \
private:
