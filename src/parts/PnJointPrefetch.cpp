// PnJointPrefetch.cpp — one link of a part's joint chain fetched per stage.
#include "parts/PnJointPrefetch.h"

#include <typeinfo>

#include "parts/PnDbNetworkPart.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnPartConnectionGravity.h"

// The lines of a database object a read touches first: its class, open state and
// revision, and the pointer to its implementation (the first 168 bytes, over three or
// four lines).
void PnJointPrefetch::fetchObjectHead(const OxDbObject* object) {
  const char* at = reinterpret_cast<const char*>(object);
  for (int offset : {0, 64, 128, 167}) __builtin_prefetch(at + offset);
}

void PnJointPrefetch::advance(const OxDbObjectId& id, int stage) {
  const OxDbStub* stub = id.stub();
  if (stub == nullptr) return;
  if (stage == 0) return __builtin_prefetch(stub);
  const OxDbObject* object = stub->object;
  if (object == nullptr) return;
  if (stage == 1) return fetchObjectHead(object);
  const PnDbNetworkPart* part = PnDbNetworkPart::cast(object);
  if (part == nullptr) return;
  const PnImpObj* data = part->implementation();
  if (stage == 2) return __builtin_prefetch(data);
  const PnImpNetworkPart* imp = PnImpNetworkPart::cast(data);
  if (imp == nullptr) return;
  if (stage == 3) return imp->prefetchJointLines();
  const PnPartConnectionList& slots = imp->connectionSlots();
  if (slots.empty()) return;
  if (stage == 4) return __builtin_prefetch(slots.data());
  for (const auto& record : slots) {
    if (record == nullptr) continue;
    if (stage == 5) {
      // A gravity record with its remembered joint spans two lines.
      __builtin_prefetch(record.get());
      __builtin_prefetch(reinterpret_cast<const char*>(record.get()) + 64);
    } else if (typeid(*record) == typeid(PnPartConnectionGravity)) {
      static_cast<const PnPartConnectionGravity*>(record.get())->prefetchJoint();
    }
  }
}
