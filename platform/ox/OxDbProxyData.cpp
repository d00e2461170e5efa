// OxDbProxyData.cpp — filing of kept records.
#include "ox/OxDbProxyData.h"

#include "ox/OxDbDwgFiler.h"

Oxad::ErrorStatus OxDbProxyData::write(OxDbDwgFiler* filer) const {
  if (filer->filerType() == OxDb::kFileFiler) return filer->writeRawRecordBytes(bytes.data(), bytes.size());
  filer->writeString(className);
  filer->writeString(dxfName);
  filer->writeString(appName);
  filer->writeInt32(proxyFlags);
  filer->writeInt32(dwgVersion);
  filer->writeInt32(maintVersion);
  filer->writeUInt32(classFlags);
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
  filer->readString(&className);
  filer->readString(&dxfName);
  filer->readString(&appName);
  filer->readInt32(&proxyFlags);
  filer->readInt32(&dwgVersion);
  filer->readInt32(&maintVersion);
  filer->readUInt32(&classFlags);
  filer->readInt16(&objectVersion);
  filer->readBytes(&bytes);
  return filer->filerStatus();
}
