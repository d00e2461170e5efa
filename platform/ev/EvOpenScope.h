// EvOpenScope.h — an object opened for the length of a scope.
#pragma once
#include "ox/OxDbObject.h"

// Opens the object of an id as a T (typed open: eNotThatKindOfClass or eWasProxy for
// another class) and closes it when the scope ends. get() is null when the open
// failed; status() tells why.
template <class T, OxDb::OpenMode Mode>
class EvOpenScope {
public:
  explicit EvOpenScope(const OxDbObjectId& id) : m_status(oxdbOpenObject(m_object, id, Mode)) {}
  ~EvOpenScope() {
    if (m_object != nullptr) m_object->close();
  }
  EvOpenScope(const EvOpenScope&) = delete;
  EvOpenScope& operator=(const EvOpenScope&) = delete;

  Oxad::ErrorStatus status() const { return m_status; }
  bool isOpen() const { return m_object != nullptr; }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }

private:
  T* m_object = nullptr;
  Oxad::ErrorStatus m_status;
};

template <class T>
using EvReadScope = EvOpenScope<T, OxDb::kForRead>;
template <class T>
using EvWriteScope = EvOpenScope<T, OxDb::kForWrite>;
