// OxDbMemoryFiler.cpp — ids kept as stub pointers in memory.
#include "ox/OxDbMemoryFiler.h"

#include <cstdint>

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbMemoryFiler, OxDbItemFiler)

// The stream never leaves the process and lives shorter than the databases whose
// stubs it names, so the stub address is the id.
std::uint64_t OxDbMemoryFiler::idToBits(const OxDbObjectId& id, OxDbItem::Type) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.stub()));
}

OxDbObjectId OxDbMemoryFiler::idFromBits(std::uint64_t bits, OxDbItem::Type) {
  return OxDbObjectId(reinterpret_cast<OxDbStub*>(static_cast<std::uintptr_t>(bits)));
}
