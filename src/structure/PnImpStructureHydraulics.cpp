// PnImpStructureHydraulics.cpp — the junction grade lines, known capacity and bypass target name a structure reads from its pipes' hydraulic records.
#include <optional>

#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnGeUtils.h"
#include "pnv/IPnAttributeBin.h"
#include "siblings/PnFiPipeHydraulics.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureAttributeRules.h"
#include "structure/PnStructureStatus.h"

namespace {

using Record = PnFiPipeHydraulics;

// Which record field a pipe at the structure contributes: an analysis stores the junction
// values with the pipe that leaves the structure; a structure with a single pipe that
// does not leave it (an outfall) takes that pipe's downstream value instead. With
// `outflowOnly` (the capacity) only pipes that leave count, whatever their number.
struct Fields {
  std::size_t single;
  std::size_t outflow;
  bool outflowOnly;
};

constexpr Fields kHgl{Record::kHglDown, Record::kJunctionHgl, false};
constexpr Fields kEgl{Record::kEglDown, Record::kJunctionEgl, false};
constexpr Fields kCapacity{Record::kKnownCapacity, Record::kKnownCapacity, true};

// The field of the pipe at the slot, or none when it does not contribute. A relation that
// cannot be worked out reads the single field of a lone pipe.
std::optional<std::size_t> contributingField(const PnImpStructure& structure, int slot, std::size_t pipeCount,
                                             const Fields& fields) {
  std::uint32_t relation = PnImpStructure::kFlowUndefined;
  const bool known = structure.getPipeFlowRelation(slot, relation) == Oxad::eOk;
  const bool leaves = known && relation == PnImpStructure::kFlowOut;
  if (fields.outflowOnly || pipeCount >= 2) return leaves ? std::optional<std::size_t>(fields.outflow) : std::nullopt;
  return leaves ? fields.outflow : fields.single;
}

// The joined parts with their slots, in slot order.
template <class Visit>
bool forEachJoinedSlot(const PnImpStructure& structure, Visit visit) {
  std::vector<OxDbObjectId> parts;
  if (structure.getConnectedPartIds(parts) != Oxad::eOk) return false;
  for (const OxDbObjectId& id : parts) {
    const int slot = structure.findSlotConnectedTo(id);
    if (!structure.hasConnectionAt(slot)) continue;
    visit(id, slot, parts.size());
  }
  return true;
}

// The highest value the contributing pipes hold (the first taken, later ones only when
// fuzzily greater); `member` when none contributes, else it takes the value.
double readJunction(const PnImpStructure& structure, double& member, const Fields& fields) {
  double value = member;
  bool found = false;
  const double tolerance = OxGeContext::gTol.equalPoint();
  forEachJoinedSlot(structure, [&](const OxDbObjectId& id, int slot, std::size_t count) {
    const std::optional<std::size_t> field = contributingField(structure, slot, count, fields);
    if (!field) return;
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    Record record;
    if (!pipe || pipe->getHydraulicRecord(record) != Oxad::eOk) return;
    const double read = record.getDouble(*field);
    if (!found || PnGeUtils::fuzzyGreaterThan(read, value, tolerance)) value = read;
    found = true;
  });
  if (found) member = value;
  return value;
}

// The value into the member and into each contributing pipe that does not hold it yet.
void writeJunction(PnImpStructure& structure, double& member, const Fields& fields, double value) {
  member = value;
  forEachJoinedSlot(structure, [&](const OxDbObjectId& id, int slot, std::size_t count) {
    const std::optional<std::size_t> field = contributingField(structure, slot, count, fields);
    if (!field) return;
    Record record;
    {
      const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      if (!pipe || pipe->getHydraulicRecord(record) != Oxad::eOk) return;
    }
    if (record.getDouble(*field) == value) return;
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    if (!pipe) return;
    record.setDouble(*field, value);
    if (pipe->setHydraulicRecord(record) == Oxad::eOk) pipe->setNetworkUpdateFlag(true);
  });
}

}  // namespace

double PnImpStructure::getHGLJunction() { return readJunction(*this, m_hglJunction, kHgl); }

double PnImpStructure::getEGLJunction() { return readJunction(*this, m_eglJunction, kEgl); }

Oxad::ErrorStatus PnImpStructure::getKnownCapacity(double& capacity) {
  capacity = readJunction(*this, m_knownCapacity, kCapacity);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::setHGLJunction(double value) {
  writeJunction(*this, m_hglJunction, kHgl, value);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::setEGLJunction(double value) {
  writeJunction(*this, m_eglJunction, kEgl, value);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::setKnownCapacity(double value) {
  writeJunction(*this, m_knownCapacity, kCapacity, value);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::getBypassTargetName(EvRmCString& name) const {
  // The target the structure names, when it still opens.
  if (const IPnAttributeBin* bin = IPnAttributeBin::of(ownerObject())) {
    PnAttribute target(PnStructureAttr::kBypassTarget);
    if (bin->getAttribute(target, nullptr) != 0 && target.objectIdValue().isValid()) {
      const PnOpenedObject<PnDbNetworkPartBase> structure(target.objectIdValue(), OxDb::kForRead);
      if (structure) {
        name = structure->getName();
        return Oxad::eOk;
      }
    }
  }
  name = EvRmCString();
  Oxad::ErrorStatus status = PnStructureStatus::eAttributeNotPresent;
  bool done = false;
  forEachJoinedSlot(*this, [&](const OxDbObjectId& id, int slot, std::size_t) {
    if (done || !isPipeOutflow(slot)) return;
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    Record record;
    if (!pipe || pipe->getHydraulicRecord(record) != Oxad::eOk) return;
    name = record.text();
    status = Oxad::eOk;
    done = true;
  });
  return status;
}
