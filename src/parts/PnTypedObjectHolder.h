// PnTypedObjectHolder.h — a holder that a typed open fills and that closes what it holds.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnTypedOpen.h"

// Holds one object of class T open: filled by open() (the module's typed open:
// eNullObjectId for the null id, eWrongObjectType for another class or a proxy, else the
// host's open status), closed by release(), by the next open() and when the holder ends.
template <class T>
class PnTypedObjectHolder {
public:
  PnTypedObjectHolder() = default;
  ~PnTypedObjectHolder() { release(); }
  PnTypedObjectHolder(const PnTypedObjectHolder&) = delete;
  PnTypedObjectHolder& operator=(const PnTypedObjectHolder&) = delete;

  Oxad::ErrorStatus open(const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased = false) {
    release();
    m_status = PnTypedOpen<T>::open(m_object, id, mode, openErased);
    return m_status;
  }
  void release() {
    if (m_object != nullptr) m_object->close();
    m_object = nullptr;
  }

  explicit operator bool() const { return m_object != nullptr; }
  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  T* m_object = nullptr;
  Oxad::ErrorStatus m_status = Oxad::eNullObjectId;
};
