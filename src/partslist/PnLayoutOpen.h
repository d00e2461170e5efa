// PnLayoutOpen.h — a network part opened by the layout workers for one step, also while the caller's transaction holds it.
#pragma once
#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbTransactionManager.h"

// Laying out runs inside the caller's transaction, which keeps the new parts open for
// write until it ends: a part it holds is reached through it (and left open with it),
// any other part is opened and closed again with the scope. An object of another class
// answers eNotThatKindOfClass, a proxy eWasProxy.
template <class T>
class PnLayoutOpen {
public:
  PnLayoutOpen(const OxDbObjectId& id, OxDb::OpenMode mode) {
    OxDbObject* object = nullptr;
    m_status = oxdbOpenObject(object, id, mode);
    OxDbTransactionManager* transactions = id.database() ? id.database()->transactionManager() : nullptr;
    if (m_status == Oxad::eWasOpenForWrite && transactions != nullptr && transactions->numActiveTransactions() > 0) {
      m_status = transactions->getObject(object, id, mode);
      m_held = true;
    }
    if (m_status != Oxad::eOk) return;
    m_object = T::cast(object);
    if (m_object != nullptr) return;
    m_status = object->isProxy() ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
    if (!m_held) object->close();
  }
  ~PnLayoutOpen() {
    if (m_object != nullptr && !m_held) m_object->close();
  }
  PnLayoutOpen(const PnLayoutOpen&) = delete;
  PnLayoutOpen& operator=(const PnLayoutOpen&) = delete;

  explicit operator bool() const { return m_object != nullptr; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  T* m_object = nullptr;
  Oxad::ErrorStatus m_status = Oxad::eOk;
  bool m_held = false;
};
