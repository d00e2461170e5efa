// PnImpStructurePipeValues.cpp — values of the pipes at a structure's slots: elevations, sizes, texts, lengths and depths below the rim.
#include <numbers>

#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnCompassDirection.h"
#include "pnv/PnAttribute.h"
#include "structure/PnConnectedPipeHolder.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureStatus.h"

namespace {

// The single-valued attributes a structure answers for the pipe at one of its slots.
namespace Id {
constexpr std::uint32_t kOuterBottomElevation = 0x0205B10D;
constexpr std::uint32_t kInvertElevation = 0x0205B10F;
constexpr std::uint32_t kCenterElevation = 0x0205B111;
constexpr std::uint32_t kCrownElevation = 0x0205B113;
constexpr std::uint32_t kOuterTopElevation = 0x0205B115;
constexpr std::uint32_t kInnerWidth = 0x0205B117;
constexpr std::uint32_t kInnerHeight = 0x0205B119;
constexpr std::uint32_t kOuterWidth = 0x0205B11B;
constexpr std::uint32_t kOuterHeight = 0x0205B11D;
constexpr std::uint32_t kFlowDirection = 0x0405B11F;
constexpr std::uint32_t kDirection = 0x0405B121;
constexpr std::uint32_t kShape = 0x0405B123;
constexpr std::uint32_t kWallThickness = 0x0205B125;
constexpr std::uint32_t kMaterial = 0x0405B127;
constexpr std::uint32_t kOppositeStructureName = 0x0405B129;
constexpr std::uint32_t kPipeName = 0x0405B141;
constexpr std::uint32_t kPipeDescription = 0x0405B142;
constexpr std::uint32_t k2dLengthCenterToCenter = 0x0205B14B;
constexpr std::uint32_t k3dLengthCenterToCenter = 0x0205B14C;
constexpr std::uint32_t kPipeSlope = 0x0205A119;
}  // namespace Id

// A value of another kind than real is left untouched, and the caller isn't told:
// getConnectedPipeValue still returns true and getConnectedPipeWallValue still returns 1.
void storeReal(PnAttribute& value, double real) {
  if (value.kind() == PnAttribute::eReal) value.setRealValue(real);
}

void storeText(PnAttribute& value, const EvRmCString& text) {
  // The kind is tested before the contents are freed; the other way round, a value that can't take
  // a text would lose what it holds and get nothing in its place.
  if (!PnAttribute::isTextKind(value.kind())) return;
  value.freeContents();
  value.setText(text);
}

// The z found here serves as the elevation of the pipe's centre line: the callers add or take off
// half heights from it. An end other than 1 is read as the end point, so a caller has to sort out
// end 0 itself.
double endElevation(const PnDbPipe& pipe, int end) {
  OxGePoint3d point;
  if (end == 1) pipe.getStartPoint(point);
  else pipe.getEndPoint(point);
  return point.z;
}

// The three levels pipeDepth can measure to; each is an offset from the depth of the centre line.
enum class Depth { kOuterTop, kOuterBottom, kInvert };

}  // namespace

// The id of the value picks what is answered. False means that no pipe could be opened at the
// slot, that the id is not one of these, or that the chosen case found no answer; the caller can
// then try elsewhere.
bool PnImpStructure::getConnectedPipeValue(PnAttribute& value, int slot) const {
  if (getConnectedCount() < 1) return false;
  PnConnectedPipeHolder holder;
  int end = 0;
  if (!hasConnectionAt(slot) || openConnectedPipe(slot, holder, end) != Oxad::eOk) return false;
  // The reference is into what the holder keeps, so the holder has to outlive the whole switch.
  const PnDbPipe& pipe = *holder.pipe();
  // An end of 0 is measured at the pipe's end point here, whereas pipeDepth answers it with a
  // status of its own.
  const double zc = endElevation(pipe, end == 1 ? 1 : 2);
  switch (value.id()) {
    // With the centre at 100, an inner height of 1.0 and an outer height of 1.2, the five
    // elevations are 99.4 (outer bottom), 99.5 (invert), 100, 100.5 (crown) and 100.6 (outer top).
    case Id::kOuterBottomElevation: storeReal(value, zc - 0.5 * pipe.getOuterHeight()); return true;
    case Id::kInvertElevation: storeReal(value, zc - 0.5 * pipe.getInnerHeight()); return true;
    case Id::kCenterElevation: storeReal(value, zc); return true;
    case Id::kCrownElevation: storeReal(value, zc + 0.5 * pipe.getInnerHeight()); return true;
    case Id::kOuterTopElevation: storeReal(value, zc + 0.5 * pipe.getOuterHeight()); return true;
    case Id::kInnerWidth: storeReal(value, pipe.getInnerDiameterOrWidth()); return true;
    case Id::kInnerHeight: storeReal(value, pipe.getInnerHeight()); return true;
    case Id::kOuterWidth: storeReal(value, pipe.getOuterDiameterOrWidth()); return true;
    case Id::kOuterHeight: storeReal(value, pipe.getOuterHeight()); return true;
    case Id::kWallThickness: storeReal(value, pipe.getWallThickness()); return true;
    case Id::kFlowDirection: {
      std::uint32_t relation = kFlowUndefined;
      // An undefined relation counts as no answer, and the value keeps what it held.
      if (getPipeFlowRelation(slot, relation) != Oxad::eOk || relation == kFlowUndefined) return false;
      storeText(value, PnNetworkPartEnumMapMgr::getFlowDirectionDisplayName(static_cast<int>(relation)));
      return true;
    }
    case Id::kDirection: {
      // The direction away from the structure into the pipe.
      double angle = 0.0;
      if (end == 1) {
        if (!pipe.getStartDirection(angle)) return false;
      } else {
        if (!pipe.getEndDirection(angle)) return false;
        // The direction at the end point runs on out of the pipe, so half a turn makes it look
        // back in: a straight pipe with angle 0 gives 0 at its start and pi at its end. The sum is
        // passed on unreduced, so 1.5 pi becomes 2.5 pi.
        angle += std::numbers::pi;
      }
      EvRmCString text;
      storeText(value, getCompassDirectionText(text, angle));
      return true;
    }
    case Id::kShape: {
      const EvRmCString name = PnNetworkPartEnumMapMgr::getSweptShapeDisplayName(pipe.getCrossSectionShape());
      storeText(value, name);
      return true;
    }
    case Id::kMaterial: {
      EvRmCString material;
      pipe.getMaterial(material);
      storeText(value, material);
      return true;
    }
    case Id::kOppositeStructureName: {
      // The slot at the pipe's far end: 1 gives 2, 2 gives 1, and a pipe meeting the structure at
      // neither end gives 0, which skips the lookup. The name then stays as constructed, is stored
      // all the same, and the case still returns true.
      const int otherSlot = end == 1 ? 2 : end == 2 ? 1 : 0;
      EvRmCString name;
      if (otherSlot != 0 && pipe.hasConnectionAt(otherSlot)) {
        const PnOpenedObject<PnDbNetworkPartBase> other(pipe.getConnectedPartAt(otherSlot), OxDb::kForRead);
        if (other) name = other->getName();
      }
      storeText(value, name);
      return true;
    }
    case Id::kPipeName: storeText(value, pipe.getName()); return true;
    case Id::kPipeDescription: storeText(value, pipe.getDescription()); return true;
    case Id::k2dLengthCenterToCenter:
    case Id::k3dLengthCenterToCenter: {
      // Starts at 0, which is what gets stored should the pipe's getter leave it alone.
      double length = 0.0;
      if (value.id() == Id::k2dLengthCenterToCenter) pipe.get2dLengthCenterToCenter(length);
      else pipe.get3dLengthCenterToCenter(length);
      storeReal(value, length);
      return true;
    }
    // The pipe fills the same value object through its own attribute access, so the kind checks of
    // storeReal and storeText play no part here.
    case Id::kPipeSlope: return pipe.getAttribute(value, nullptr) != 0;
    default: return false;
  }
}

Oxad::ErrorStatus PnImpStructure::getPipeInnerDiameterOrWidth(int slot, double& width) const {
  // Cleared before the open, so that a failure leaves 0 and not the caller's old number.
  width = 0.0;
  PnConnectedPipeHolder holder;
  int end = 0;
  if (const Oxad::ErrorStatus es = openConnectedPipe(slot, holder, end); es != Oxad::eOk) return es;
  width = holder.pipe()->getInnerDiameterOrWidth();
  return Oxad::eOk;
}

namespace {

// The depth below the rim of the pipe at the slot; the open's status with the value left.
Oxad::ErrorStatus pipeDepth(const PnImpStructure& structure, int slot, Depth kind, PnConnectedPipeHolder& holder,
                            double& depth) {
  int end = 0;
  if (const Oxad::ErrorStatus es = structure.openConnectedPipe(slot, holder, end); es != Oxad::eOk) return es;
  Oxad::ErrorStatus status = Oxad::eOk;
  // When the pipe meets the structure at neither end, zc stays 0 and a depth is still written,
  // measured down to elevation 0. The returned status is what marks it as unusable: extremeDepth
  // skips such a slot and getShallowestPipe puts 0 in its place.
  double zc = 0.0;
  if (end == 1 || end == 2) zc = endElevation(*holder.pipe(), end);
  else status = PnStructureStatus::ePipeMeetsNeitherEnd;
  // Half the inner height plus one wall reaches the outer face. This agrees with the half outer
  // height in getConnectedPipeValue as long as the outer height is the inner one plus two walls.
  const double half = holder.pipe()->getHalfInnerHeight();
  const double wall = holder.pipe()->getWallThickness();
  // Depths count downwards from the rim, so a pipe above the rim gets a negative one. With the rim
  // at 105, the centre at 100, a half height of 0.5 and a wall of 0.1, the outer top lies at 4.4,
  // the invert at 5.5 and the outer bottom at 5.6.
  const double below = structure.location().z - zc;
  switch (kind) {
    case Depth::kOuterTop: depth = below - (half + wall); break;
    case Depth::kOuterBottom: depth = below + (half + wall); break;
    case Depth::kInvert: depth = below + half; break;
  }
  return status;
}

// The smallest (or largest) depth over the connected pipes: the first pipe taken sets the
// value, later ones only when strictly beyond it; the status of the last pipe visited.
Oxad::ErrorStatus extremeDepth(const PnImpStructure& structure, Depth kind, bool largest, double& value) {
  // Without a connected pipe this status is returned as it stands, and value keeps what the caller
  // put in.
  Oxad::ErrorStatus status = Oxad::eOk;
  bool taken = false;
  // One holder serves the slots in turn.
  PnConnectedPipeHolder holder;
  for (int slot = 1; slot <= structure.getConnectionCount(); ++slot) {
    if (!structure.hasConnectionAt(slot)) continue;
    double depth = 0.0;
    status = pipeDepth(structure, slot, kind, holder, depth);
    // A pipe without a usable depth doesn't end the search, but its status is returned if it is
    // the last one visited; value may then still hold a good depth from an earlier slot.
    if (status != Oxad::eOk) continue;
    // The flag, not a start value, lets the first depth in, so the caller's number never competes.
    // For the smallest of 4.4, 3.9 and 3.9 the second replaces the first and the third changes
    // nothing.
    if (!taken || (largest ? depth > value : depth < value)) value = depth;
    taken = true;
  }
  return status;
}

}  // namespace

Oxad::ErrorStatus PnImpStructure::getPipeOuterTopDepth(int slot, double& depth) const {
  PnConnectedPipeHolder holder;
  return pipeDepth(*this, slot, Depth::kOuterTop, holder, depth);
}

Oxad::ErrorStatus PnImpStructure::getPipeOuterBottomDepth(int slot, double& depth) const {
  PnConnectedPipeHolder holder;
  return pipeDepth(*this, slot, Depth::kOuterBottom, holder, depth);
}

Oxad::ErrorStatus PnImpStructure::getPipeInvertDepth(int slot, double& depth) const {
  PnConnectedPipeHolder holder;
  return pipeDepth(*this, slot, Depth::kInvert, holder, depth);
}

Oxad::ErrorStatus PnImpStructure::getMinPipeOuterTopDepth(double& depth) const {
  const Oxad::ErrorStatus status = extremeDepth(*this, Depth::kOuterTop, false, depth);
  // extremeDepth writes nothing when there are no pipes, so depth has to be 0 on entry for this
  // status to come out. The count is tested too because 0 is also a real depth, that of a pipe
  // whose outer top is level with the rim.
  if (depth == 0.0 && getConnectedCount() < 1) return PnStructureStatus::eNoConnectedPipes;
  return status;
}

// Unlike its two neighbours this one has no status for a structure without pipes: it returns eOk
// and leaves depth alone. setSumpElevation starts from 0 for that reason, which makes the rim the
// upper limit of the sump.
Oxad::ErrorStatus PnImpStructure::getMaxPipeInvertDepth(double& depth) const {
  return extremeDepth(*this, Depth::kInvert, true, depth);
}

Oxad::ErrorStatus PnImpStructure::getMaxPipeOuterBottomDepth(double& depth) const {
  const Oxad::ErrorStatus status = extremeDepth(*this, Depth::kOuterBottom, true, depth);
  // The same condition as in getMinPipeOuterTopDepth: depth has to come in as 0.
  if (depth == 0.0 && getConnectedCount() < 1) return PnStructureStatus::eNoConnectedPipes;
  return status;
}

// The id is both input and output. A null id takes the first connected pipe as the one to beat; an
// id given by the caller is kept unless a connected pipe lies strictly shallower.
Oxad::ErrorStatus PnImpStructure::getShallowestPipe(OxDbObjectId& pipeId) const {
  if (getConnectedCount() < 1) return PnStructureStatus::eNoConnectedPipes;
  // The held pipe's depth is kept across slots: each slot's pipe is opened once.
  double heldDepth = 0.0;
  bool heldKnown = false;
  PnConnectedPipeHolder holder;
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    if (!hasConnectionAt(slot)) continue;
    double depth = 0.0;
    // A pipe whose depth can't be determined takes part with 0, as if its outer top were level
    // with the rim.
    if (pipeDepth(*this, slot, Depth::kOuterTop, holder, depth) != Oxad::eOk) depth = 0.0;
    const OxDbObjectId id = getConnectedPartAt(slot);
    if (pipeId.isNull()) {
      pipeId = id;
      heldDepth = depth;
      heldKnown = true;
      continue;
    }
    if (!heldKnown) {
      // A pipe the caller named: its depth at its own slot (0 when it has none here).
      heldDepth = 0.0;
      // The depth was set to 0 just before because a failed open leaves it unwritten.
      if (const int own = findSlotConnectedTo(pipeId); own > 0) getPipeOuterTopDepth(own, heldDepth);
      heldKnown = true;
    }
    // Strictly less, so the pipe already held wins a tie: with depths of 4.4, 3.9 and 3.9 the
    // second pipe is returned.
    if (depth < heldDepth) {
      pipeId = id;
      heldDepth = depth;
    }
  }
  return Oxad::eOk;
}

double PnImpStructure::getTopClearanceElevation() const {
  const double clearance = getPartDataDouble(PnContextId::eStructVertPipeClearance, 0);
  // Without pipes the clearance is counted from the sump.
  if (getConnectedCount() < 1) return getSumpElevation() + clearance;
  // If no pipe yields a depth this stays 0, and the result is the rim plus the clearance.
  // Otherwise a rim at 105, a smallest depth of 4.4 and a clearance of 0.5 give 101.1, which is
  // 0.5 above the highest outer top.
  double minimum = 0.0;
  getMinPipeOuterTopDepth(minimum);
  return m_location.z - minimum + clearance;
}

// --- Single values of the pipe at a slot, for the attribute access. ---------------------------

Oxad::ErrorStatus PnImpStructure::getConnectedPipeWallThickness(int slot, double& thickness) const {
  thickness = 0.0;
  PnConnectedPipeHolder holder;
  int end = 0;
  if (const Oxad::ErrorStatus es = openConnectedPipe(slot, holder, end); es != Oxad::eOk) return es;
  thickness = holder.pipe()->getWallThickness();
  return Oxad::eOk;
}

int PnImpStructure::getConnectedPipeMaterialValue(PnAttribute& value, int slot) const {
  PnConnectedPipeHolder holder;
  int end = 0;
  if (!hasConnectionAt(slot) || openConnectedPipe(slot, holder, end) != Oxad::eOk) return 0;
  EvRmCString material;
  // A pipe that reports no material gives 0 and leaves the value alone, whereas the material case
  // of getConnectedPipeValue stores the text regardless.
  if (!holder.pipe()->getMaterial(material)) return 0;
  storeText(value, material);
  return 1;
}

int PnImpStructure::getConnectedPipeShapeValue(PnAttribute& value, int slot) const {
  PnConnectedPipeHolder holder;
  int end = 0;
  if (!hasConnectionAt(slot) || openConnectedPipe(slot, holder, end) != Oxad::eOk) return 0;
  const EvRmCString name = PnNetworkPartEnumMapMgr::getSweptShapeDisplayName(holder.pipe()->getCrossSectionShape());
  // A shape without a display name counts as unanswered, so no blank text gets stored.
  if (name.isEmpty()) return 0;
  storeText(value, name);
  return 1;
}

int PnImpStructure::getConnectedPipeWallValue(PnAttribute& value, int slot) const {
  PnConnectedPipeHolder holder;
  int end = 0;
  if (!hasConnectionAt(slot) || openConnectedPipe(slot, holder, end) != Oxad::eOk) return 0;
  storeReal(value, holder.pipe()->getWallThickness());
  return 1;
}
