// EvInsertFixUp.cpp — the framework's insert fix-up.
#include "ev/EvInsertFixUp.h"

#include "ox/OxDbIdMapping.h"
#include "ox/OxDbObject.h"

namespace {

EvInsertFixUp::Call g_lastCall;
std::size_t g_callCount = 0;

}  // namespace

Oxad::ErrorStatus EvInsertFixUp::fixUp(const OxRxClass* ownerClass, const OxDbIdMapping& map, std::int64_t flags,
                                       OxDbDatabase* target) {
  ++g_callCount;
  // The request is noted before the arguments are checked, so lastCall and callCount also cover
  // calls refused with eInvalidInput; such a call leaves ownerClones at 0.
  g_lastCall = Call{ownerClass, &map, flags, target, 0};
  if (ownerClass == nullptr || target == nullptr) return Oxad::eInvalidInput;
  for (const OxDbIdPair& pair : map.pairs()) {
    // A target id without a stub, or a stub without an object, gives null here, and the pair is
    // then left out of the count.
    const OxDbObject* clone = pair.value().stub() ? pair.value().stub()->object : nullptr;
    if (pair.isCloned() && clone != nullptr && clone->isKindOf(ownerClass)) ++g_lastCall.ownerClones;
  }
  return Oxad::eOk;
}

const EvInsertFixUp::Call& EvInsertFixUp::lastCall() { return g_lastCall; }

std::size_t EvInsertFixUp::callCount() { return g_callCount; }
