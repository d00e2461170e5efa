// PnvFrameworkLink.cpp — the links, by drawing object.
#include "pnv/PnvFrameworkLink.h"

#include <map>

#include "ev/PnImpObj.h"
#include "ox/OxDbObject.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

struct Link {
  std::wstring path;
  OxDbHandle handle;
};

// By the object's id, not its implementation's address: an object made later at the
// address of a deleted one has no link of it.
PnvDatabaseRecords<std::map<OxDbObjectId, Link>>& links() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, Link>>;  // databases may outlive statics
  return *records;
}

// Gives the null id when there is no implementation, no owner object or an owner outside a
// database; such objects can hold no link.
OxDbObjectId idOf(const PnImpObj* imp) {
  const OxDbObject* object = imp != nullptr ? imp->ownerObject() : nullptr;
  return object != nullptr && object->isDatabaseResident() ? object->objectId() : OxDbObjectId::kNull;
}

// The result points into the stored map, not to a copy, so it is good only until that entry is
// erased or replaced.
const Link* linkOf(const PnImpObj* imp) {
  const OxDbObjectId id = idOf(imp);
  const auto* byId = links().find(id.database());
  if (byId == nullptr) return nullptr;
  const auto found = byId->find(id);
  return found != byId->end() ? &found->second : nullptr;
}

}  // namespace

// Replaces an earlier link of the same object, and does nothing for an object without a database.
void PnvFrameworkLink::setLink(const PnImpObj* imp, const std::wstring& sourcePath, const OxDbHandle& sourceHandle) {
  const OxDbObjectId id = idOf(imp);
  if (!id.isNull() && id.database() != nullptr) links().obtain(id.database())[id] = Link{sourcePath, sourceHandle};
}

void PnvFrameworkLink::clearLink(const PnImpObj* imp) {
  const OxDbObjectId id = idOf(imp);
  if (auto* byId = links().find(id.database())) byId->erase(id);
}

// The output is left untouched when there is no link.
bool PnvFrameworkLink::getSourcePath(const PnImpObj* imp, std::wstring& path) {
  const Link* link = linkOf(imp);
  if (link == nullptr) return false;
  path = link->path;
  return true;
}

bool PnvFrameworkLink::getSourceHandle(const PnImpObj* imp, OxDbHandle& handle) {
  const Link* link = linkOf(imp);
  if (link == nullptr) return false;
  handle = link->handle;
  return true;
}

void PnvFrameworkLink::shareLink(const PnImpObj* container, const PnImpObj* member) {
  if (const Link* link = linkOf(container)) {
    // Copied out first, because link points into the same store that setLink writes to.
    const Link shared = *link;
    setLink(member, shared.path, shared.handle);
  } else {
    // Without this a member would keep the link of an earlier container.
    clearLink(member);
  }
}
