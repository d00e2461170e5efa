// PnvObjectExtensions.cpp — the per-object extension table and the draw interface.
#include "pnv/PnvObjectExtensions.h"

#include "ev/EvStreamOxad.h"

namespace {

struct Table {
  // One entry per pair of object and interface id. The pointers are kept as given and nothing here
  // deletes them, so an owner must detach with null before destroying its extension, or a later
  // query hands out a dangling pointer.
  std::map<std::pair<OxDbObjectId, WinGuid>, void*> extensions;
  std::size_t queries = 0;
  std::size_t applied = 0;
};

Table& table() {
  static Table instance;
  return instance;
}

}  // namespace

void PnvObjectExtensions::attach(const OxDbObjectId& objectId, const WinGuid& interfaceId, void* extension) {
  if (extension == nullptr) table().extensions.erase({objectId, interfaceId});
  else table().extensions[{objectId, interfaceId}] = extension;
}

// A fresh table drops the entries and zeroes both counters in one assignment; the attached objects
// themselves are not destroyed.
void PnvObjectExtensions::clear() { table() = Table{}; }

int PnvObjectExtensions::query(const OxDbObjectId& objectId, const WinGuid& interfaceId, int flags,
                               void*& extension) {
  // Counted ahead of the null check, so failed queries count as well.
  ++table().queries;
  extension = nullptr;
  if (objectId.isNull()) return -1;
  const auto it = table().extensions.find({objectId, interfaceId});
  if (it == table().extensions.end()) return -1;
  extension = it->second;
  return 0;
}

std::size_t PnvObjectExtensions::queryCount() { return table().queries; }

std::unique_ptr<PnvDrawInterface> PnvObjectExtensions::drawInterfaceFor(EvStreamOxad& stream) {
  if (!stream.hasGraphicsContext()) return nullptr;
  return std::make_unique<PnvDrawInterface>(stream);
}

void PnvObjectExtensions::applyDrawInterface(EvStreamOxad& stream, PnvDrawInterface& drawInterface) {
  // Compared by address: an interface lent for another stream is ignored and not counted.
  if (&drawInterface.stream() == &stream) ++table().applied;
}

std::size_t PnvObjectExtensions::appliedCount() { return table().applied; }
