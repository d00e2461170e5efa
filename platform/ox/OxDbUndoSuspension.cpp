// OxDbUndoSuspension.cpp — the objects whose undo recording is suspended.
#include "ox/OxDbUndoSuspension.h"

#include <unordered_set>

#include "ox/OxDbObject.h"

namespace {

// By stub: an object's stub outlives every opening of it.
std::unordered_set<const OxDbStub*>& suspended() {
  static std::unordered_set<const OxDbStub*> stubs;
  return stubs;
}

}  // namespace

bool oxdbSuspendUndoRecording(const OxDbObject& object, bool suspend) {
  const OxDbStub* stub = object.objectId().stub();
  if (stub == nullptr) return true;
  const bool wasRecording = suspended().count(stub) == 0;
  if (suspend)
    suspended().insert(stub);
  else
    suspended().erase(stub);
  return wasRecording;
}

bool oxdbIsUndoRecordingSuspended(const OxDbObject& object) {
  const OxDbStub* stub = object.objectId().stub();
  return stub != nullptr && suspended().count(stub) != 0;
}
