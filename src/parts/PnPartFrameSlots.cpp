// PnPartFrameSlots.cpp — what the frame's drawing-level passes ask of network parts.
#include "frame/PnFrameCallbacks.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"

namespace {

using ReadPart = PnOpenedObject<PnDbNetworkPartBase>;
using Part = PnOpenedObject<PnDbNetworkPart>;

// On false `definition` keeps its old value. True says only that the part opened; the id can still
// be null, for a part without a definition.
bool getPartDefId(const OxDbObjectId& id, OxDbObjectId& definition) {
  const ReadPart part(id, OxDb::kForRead, ReadPart::Typed{});
  if (!part) return false;
  definition = part->getPartDefId();
  return true;
}

// 0 stands both for a part without connections and for an id that did not open as a part, so
// callers cannot tell the two apart.
int getConnectionCount(const OxDbObjectId& id) {
  const Part part(id, OxDb::kForRead, Part::Typed{});
  return part ? part->getConnectionCount() : 0;
}

bool isSlotLinkMutual(const OxDbObjectId& id, int slot) {
  const Part part(id, OxDb::kForRead, Part::Typed{});
  return part && part->isSlotLinkMutual(slot);
}

Oxad::ErrorStatus replaceSlotConnector(const OxDbObjectId& id, int slot) {
  const Part part(id, OxDb::kForWrite, Part::Typed{});
  // When the part does not open, the caller gets the opener's own status and nothing is replaced.
  return part ? part->replaceSlotConnector(slot) : part.status();
}

OxDbObjectId getNetworkId(const OxDbObjectId& id) {
  const ReadPart part(id, OxDb::kForRead, ReadPart::Typed{});
  return part ? part->getNetworkId() : OxDbObjectId();
}

// ReadPart names the class that is opened, not the mode: kForWrite here makes the base-class part
// writable.
Oxad::ErrorStatus setNetworkId(const OxDbObjectId& id, const OxDbObjectId& network) {
  const ReadPart part(id, OxDb::kForWrite, ReadPart::Typed{});
  return part ? part->setNetworkId(network) : part.status();
}

int getDomain(const OxDbObjectId& id) {
  const ReadPart part(id, OxDb::kForRead, ReadPart::Typed{});
  // The fallback 0 equals PnDomain::eUndefined, so a part that does not open reads as one of
  // undefined domain.
  return part ? part->getPartDomain() : 0;
}

OxDbObjectId getStyleId(const OxDbObjectId& id) {
  const Part part(id, OxDb::kForRead, Part::Typed{});
  return part ? part->getStyleId() : OxDbObjectId();
}

Oxad::ErrorStatus setReferenceSurfaceName(const OxDbObjectId& id, const std::wstring& name) {
  const Part part(id, OxDb::kForWrite, Part::Typed{});
  return part ? part->setReferenceSurfaceName(EvRmCString(name)) : part.status();
}

Oxad::ErrorStatus setReferenceAlignmentName(const OxDbObjectId& id, const std::wstring& name) {
  const Part part(id, OxDb::kForWrite, Part::Typed{});
  return part ? part->setReferenceAlignmentName(EvRmCString(name)) : part.status();
}

// The initializer runs for its side effect. The functions above have internal linkage, so code
// outside reaches them only through these pointers; a new one needs its assignment here too, and a
// slot read before this initializer has run is not yet filled from here.
const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.getPartDefId = &getPartDefId;
  slots.getConnectionCount = &getConnectionCount;
  slots.isSlotLinkMutual = &isSlotLinkMutual;
  slots.replaceSlotConnector = &replaceSlotConnector;
  slots.getNetworkId = &getNetworkId;
  slots.setNetworkId = &setNetworkId;
  slots.getDomain = &getDomain;
  slots.getStyleId = &getStyleId;
  slots.setReferenceSurfaceName = &setReferenceSurfaceName;
  slots.setReferenceAlignmentName = &setReferenceAlignmentName;
  return true;
}();

}  // namespace
