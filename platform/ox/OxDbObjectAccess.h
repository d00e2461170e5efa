// OxDbObjectAccess.h — the host's own ways into an object's state (not for modules).
#pragma once
#include "ox/OxDbObject.h"

// Used by the database, its readers and the owning containers: they file objects,
// restore snapshots and re-parent children without going through the open
// protocol (which would take snapshots and send notifications at the wrong time).
class OxDbObjectAccess {
public:
  // Makes the object writable for the host's own filing; answers whether it was
  // not writable before (pass that to endWrite).
  static bool beginWrite(OxDbObject* obj) {
    if (obj->m_writeOpen) return false;
    obj->m_writeOpen = true;
    obj->m_modified = false;
    return true;
  }
  // Ends what beginWrite began; with notify, a change made meanwhile is reported.
  static void endWrite(OxDbObject* obj, bool began, bool notify) {
    if (began) obj->endWriteOpening(notify);
  }
  static void setOwner(OxDbObject* obj, const OxDbObjectId& owner) { obj->m_ownerId = owner; }
  static void setErased(OxDbObject* obj, bool erased) { obj->m_erased = erased; }
  static void notifyErased(OxDbObject* obj, bool erasing) { obj->notifyErased(erasing); }
  static void notifyModified(OxDbObject* obj) { obj->notifyModified(); }
  // Ends one opening of `mode` without notifications (a transaction being aborted).
  static void dropOpening(OxDbObject* obj, OxDb::OpenMode mode) {
    if (mode == OxDb::kForWrite && obj->m_writeOpen) {
      obj->m_writeOpen = false;
      obj->m_modified = false;
    } else if (mode == OxDb::kForRead && obj->m_readCount > 0) {
      --obj->m_readCount;
    } else if (mode == OxDb::kForNotify && obj->m_notifyCount > 0) {
      --obj->m_notifyCount;
    }
  }
  // Ends one opening of `mode` as close() would for it.
  static void closeOpening(OxDbObject* obj, OxDb::OpenMode mode) {
    if (mode == OxDb::kForWrite && obj->m_writeOpen)
      obj->endWriteOpening(true);
    else
      dropOpening(obj, mode);
  }
};
