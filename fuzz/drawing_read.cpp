// drawing_read.cpp — libFuzzer harness: a drawing file read, then its bodies used and saved.
//
// The checksum is recomputed over every mutated input before it is read: without that
// nearly every input stops at the checksum test and the record readers are never reached.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxRxClass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return pnfuzz::loadModuleOnce() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (bytes.size() >= 4) {
    const std::uint32_t crc = OxDbDwgFile::crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
  OxDbDatabase db(false);
  if (OxDbDwgFile::decode(db, bytes.data(), bytes.size()) != Oxad::eOk) return 0;
  for (const OxDbObjectId& id : db.objectIds()) {
    if (id.objectClass() == nullptr || !id.objectClass()->isDerivedFrom(OxDbModelerEntity::desc())) continue;
    OxDbModelerEntity* entity = nullptr;
    if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
    pnfuzz::exerciseBody(entity->body());
    entity->close();
  }
  std::vector<std::uint8_t> saved;
  (void)OxDbDwgFile::encode(db, saved);
  return 0;
}
