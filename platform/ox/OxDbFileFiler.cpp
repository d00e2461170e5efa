// OxDbFileFiler.cpp — handles for ids, raw bytes for proxies.
#include "ox/OxDbFileFiler.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"

// Turns ids into handle values on writing and handles into ids on reading, and moves raw record
// bytes between the filer's buffers and the caller.
OX_DEFINE_MEMBERS(OxDbFileFiler, OxDbItemFiler)

std::uint64_t OxDbFileFiler::idToBits(const OxDbObjectId& id, OxDbItem::Type) {
  if (id.isNull() || id.database() != database()) return 0;
  return id.handle().value();
}

OxDbObjectId OxDbFileFiler::idFromBits(std::uint64_t bits, OxDbItem::Type) {
  OxDbObjectId id;
  // Without a database the answer is a null id and no error; a refused handle is recorded in the
  // filer's status.
  if (database() != nullptr && database()->getOxDbObjectId(id, true, OxDbHandle(bits)) != Oxad::eOk)
    setError(Oxad::eFilerError, L"a reference to a handle beyond the drawing's bound");
  return id;
}

Oxad::ErrorStatus OxDbFileFiler::readRawRecordRest(std::vector<std::uint8_t>* bytes) {
  if (filerStatus() != Oxad::eOk) return filerStatus();
  const std::size_t n = bytesLeft();
  // A null `bytes` still skips the rest of the record.
  if (bytes) bytes->assign(readCursor(), readCursor() + n);
  skipInput(n);
  return filerStatus();
}

Oxad::ErrorStatus OxDbFileFiler::writeRawRecordBytes(const std::uint8_t* bytes, std::size_t size) {
  if (size != 0) output().insert(output().end(), bytes, bytes + size);
  return filerStatus();
}
