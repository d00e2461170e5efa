// OxDbProxyData.cpp — filing of kept records.
#include "ox/OxDbProxyData.h"

#include "ox/OxDbDwgFiler.h"

// Files a kept record in one of two forms chosen by the filer's type, and both directions must
// make the same choice. A drawing file gets only the raw bytes, while other filers get the class
// entry, the version and then the bytes as separate items. Those items carry no labels here, so
// their order is the format.
Oxad::ErrorStatus OxDbProxyData::write(OxDbDwgFiler* filer) const {
  if (filer->filerType() == OxDb::kFileFiler) return filer->writeRawRecordBytes(bytes.data(), bytes.size());
  filer->writeString(classEntry.className);
  filer->writeString(classEntry.dxfName);
  filer->writeString(classEntry.appName);
  filer->writeInt32(classEntry.proxyFlags);
  filer->writeInt32(classEntry.dwgVersion);
  filer->writeInt32(classEntry.maintVersion);
  filer->writeUInt32(classEntry.flags);
  filer->writeInt16(objectVersion);
  filer->writeBytes(bytes.data(), bytes.size());
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbProxyData::read(OxDbDwgFiler* filer) {
  if (filer->filerType() == OxDb::kFileFiler) {
    // The class entry comes from the file's class table, the version from the record.
    objectVersion = filer->objectVersion();
    return filer->readRawRecordRest(&bytes);
  }
  // Must read in the exact order write uses; a field added to one side needs its counterpart at
  // the same place in the other.
  filer->readString(&classEntry.className);
  filer->readString(&classEntry.dxfName);
  filer->readString(&classEntry.appName);
  filer->readInt32(&classEntry.proxyFlags);
  filer->readInt32(&classEntry.dwgVersion);
  filer->readInt32(&classEntry.maintVersion);
  filer->readUInt32(&classEntry.flags);
  filer->readInt16(&objectVersion);
  filer->readBytes(&bytes);
  return filer->filerStatus();
}
