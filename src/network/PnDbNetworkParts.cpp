// PnDbNetworkParts.cpp — the network's extents and the move of parts to another network.
#include "network/PnDbNetwork.h"

#include "frame/PnNetworkPartClasses.h"
#include "network/PnNetworkStatus.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvReferenceLock.h"

namespace {

// A candidate name the target network does not use for a part of the kind: the part's
// own name, else the name followed by "(0)", "(1)", ...
std::wstring unclashedName(const PnDbNetwork& target, const std::wstring& name, bool pipe) {
  // Every round builds the candidate from the original name, so suffixes do not pile up: with "P"
  // and "P(0)" taken in the target, the result is "P(1)". Pipes are compared with pipes and
  // structures with structures, so a pipe may share a structure's name.
  std::wstring candidate = name;
  OxDbObjectId found;
  for (int counter = 0; pipe ? target.findPipeByName(candidate, found) : target.findStructureByName(candidate, found);
       ++counter)
    candidate = name + L"(" + std::to_wstring(counter) + L")";
  return candidate;
}

// Disconnects the part from every connected part that belongs to another network; the
// first status that is not eOk.
Oxad::ErrorStatus breakCrossNetworkConnections(const OxDbObjectId& id) {
  const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
  if (!part) return part.status();
  std::vector<OxDbObjectId> connected;
  part->getConnectedPartIds(connected);
  for (const OxDbObjectId& otherId : connected) {
    OxDbObjectId otherNetwork;
    {
      // The inner block ends the read access to the other part before disconnectFrom is called
      // with its id.
      const PnOpenedObject<PnDbNetworkPart> other(otherId, OxDb::kForRead);
      if (!other) return other.status();
      otherNetwork = other->getNetworkId();
    }
    // The network ids are compared as they stand now, so the moved parts must already carry their
    // new network id when this runs.
    if (otherNetwork == part->getNetworkId()) continue;
    if (const Oxad::ErrorStatus es = part->disconnectFrom(otherId); es != Oxad::eOk) return es;
  }
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus PnDbNetwork::getGeomExtents(OxGeExtents3d& extents) const {
  std::vector<OxDbObjectId> ids;
  getPipeIds(ids);
  std::vector<OxDbObjectId> structures;
  getStructureIds(structures);
  ids.insert(ids.end(), structures.begin(), structures.end());
  for (const OxDbObjectId& id : ids) PnNetworkUtils::getPartExtents(id, extents);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetwork::movePartsToNetwork(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& targetId) {
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Without this exit each part would find its own name in the target and be renamed, "P" becoming
  // "P(0)".
  if (targetId == objectId()) return Oxad::eOk;
  const PnOpenedObject<PnDbNetwork> target(targetId, OxDb::kForWrite, PnOpenedObject<PnDbNetwork>::Typed{});
  if (!target) return target.status();
  if (PnvReferenceLock::isLocked(target.get())) return Oxad::eLockedReferenceCopy;

  const OxRxClass* pipeClass = networkPartClassForCode(kPnPipeClassCode);
  const OxRxClass* structureClass = networkPartClassForCode(kPnStructureClassCode);
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
    if (!part) return part.status();
    // The class is compared exactly; a part of some other class is skipped without an error.
    const bool pipe = part->isA() == pipeClass;
    if (!pipe && part->isA() != structureClass) continue;
    const std::wstring name = part->getName();
    // The name is chosen before the part joins the target's list, otherwise the search would find
    // the part itself.
    const std::wstring candidate = unclashedName(*target, name, pipe);
    // An id listed twice fails here the second time, because the first round took it out of this
    // network. Parts handled before the failure stay moved.
    if (!(pipe ? removePipeId(id) : removeStructureId(id))) return PnNetworkStatus::ePartNotInNetwork;
    if (pipe) target->addPipeId(id);
    else target->addStructureId(id);
    if (candidate != name) part->setName(candidate);
    part->setNetworkId(targetId);
  }

  std::vector<OxDbObjectId> remaining;
  getPartIds(remaining);
  // With no part left behind, the whole network went over together and no connection crosses
  // between the two.
  if (remaining.empty()) return Oxad::eOk;
  // Connections are checked in a second pass, after every part has its new network id. In a single
  // pass, a pipe moved before its structure would seem to be connected across networks and would
  // be cut off from it.
  for (const OxDbObjectId& id : ids)
    if (const Oxad::ErrorStatus es = breakCrossNetworkConnections(id); es != Oxad::eOk) return es;
  return Oxad::eOk;
}
