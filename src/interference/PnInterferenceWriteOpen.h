// PnInterferenceWriteOpen.h — an object opened for write by id, also while a caller higher up holds it open for write.
#pragma once
#include "ox/OxDbObject.h"

// An interference and its check change each other: erasing a check erases its
// interferences, and each of them takes itself off the check's list, while the check is
// still open for write by its own erase. A second write opening is refused then
// (eWasOpenForWrite), so the object is reached through a read opening of the object that
// is already writable, which is what that write opening would have given. Typed like the
// host's open (eWasProxy, eNotThatKindOfClass); closed when the scope ends.
template <class T>
class PnInterferenceWriteOpen {
public:
  explicit PnInterferenceWriteOpen(const OxDbObjectId& id) {
    m_status = oxdbOpenObject(m_object, id, OxDb::kForWrite);
    if (m_status != Oxad::eWasOpenForWrite) return;
    T* reader = nullptr;
    if (oxdbOpenObject(reader, id, OxDb::kForRead) != Oxad::eOk) return;
    if (!reader->isWriteEnabled()) {
      reader->close();
      return;
    }
    m_object = reader;
    m_status = Oxad::eOk;
  }
  ~PnInterferenceWriteOpen() {
    if (m_object != nullptr) m_object->close();
  }
  PnInterferenceWriteOpen(const PnInterferenceWriteOpen&) = delete;
  PnInterferenceWriteOpen& operator=(const PnInterferenceWriteOpen&) = delete;

  explicit operator bool() const { return m_object != nullptr; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  T* m_object = nullptr;
  Oxad::ErrorStatus m_status = Oxad::eOk;
};
