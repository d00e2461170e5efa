// PnOpenedObject.h — an object opened by id for the length of a scope.
#pragma once
#include "ox/OxDbObject.h"
#include "parts/PnTypedOpen.h"

// Opens the object of an id as a T (typed open: eNotThatKindOfClass or eWasProxy for an
// object of another class) and closes it when the scope ends, on every return path.
template <class T>
class PnOpenedObject {
public:
  PnOpenedObject(const OxDbObjectId& id, OxDb::OpenMode mode) : m_status(oxdbOpenObject(m_object, id, mode)) {}
  // The same, and the object must also be of `cls` (a class of a higher subsystem, found
  // by name or code): eNotThatKindOfClass otherwise, also for a null class.
  PnOpenedObject(const OxDbObjectId& id, OxDb::OpenMode mode, const OxRxClass* cls) : PnOpenedObject(id, mode) {
    if (m_object == nullptr || (cls != nullptr && m_object->isKindOf(cls))) return;
    m_object->close();
    m_object = nullptr;
    m_status = Oxad::eNotThatKindOfClass;
  }
  // The module's typed open (PnTypedOpen): eWrongObjectType for an object of another class.
  struct Typed {};
  PnOpenedObject(const OxDbObjectId& id, OxDb::OpenMode mode, Typed) : m_status(PnTypedOpen<T>::open(m_object, id, mode)) {}
  ~PnOpenedObject() {
    if (m_object != nullptr) m_object->close();
  }
  PnOpenedObject(const PnOpenedObject&) = delete;
  PnOpenedObject& operator=(const PnOpenedObject&) = delete;
  // Moving hands the opening on (a pass keeping many objects open holds them in a vector).
  PnOpenedObject(PnOpenedObject&& other) noexcept : m_object(other.m_object), m_status(other.m_status) {
    other.m_object = nullptr;
  }
  PnOpenedObject& operator=(PnOpenedObject&&) = delete;

  explicit operator bool() const { return m_object != nullptr; }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  // The status of the open (eOk when it opened).
  Oxad::ErrorStatus status() const { return m_status; }

private:
  T* m_object = nullptr;
  Oxad::ErrorStatus m_status;
};
