// PnPartMgrSizes.cpp — the part manager applying a chosen size: creating pipes and structures, resizing pipes.
#include <memory>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartFactoryPipes.h"
#include "partslist/PnPartFactoryStructures.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "structure/PnDbStructure.h"

// The five pipe attributes a resize keeps.
struct PnPartMgr::HeldElevations {
  PnAttribute startCrown{PnPipeAttributeId::kStartCrownElevation};
  PnAttribute startInvert{PnPipeAttributeId::kStartInvertElevation};
  PnAttribute endCrown{PnPipeAttributeId::kEndCrownElevation};
  PnAttribute endInvert{PnPipeAttributeId::kEndInvertElevation};
  PnAttribute hold{PnPipeAttributeId::kPipeHoldOnResize};
};

namespace {

// A part the manager opened itself for the length of a call; a part the caller handed in
// is left as it is.
template <class Part>
class PartForCall {
public:
  explicit PartForCall(Part* given) : m_part(given) {}
  ~PartForCall() {
    if (m_opened && m_part != nullptr) m_part->close();
  }
  PartForCall(const PartForCall&) = delete;
  PartForCall& operator=(const PartForCall&) = delete;
  // The drawing checked, then the part to size: whether the call goes on, `status` saying
  // why not (eNoDatabase, or openStored's status).
  bool begin(int& status, const OxDbDatabase* db, const OxDbObjectId& storedId) {
    status = db == nullptr ? Oxad::eNoDatabase : openStored(storedId);
    return status == Oxad::eOk;
  }
  // With no part given, the stored id's part opened for write: eNullObjectId for the null
  // id, else the open's status; eOk with nothing to do when a part was given.
  Oxad::ErrorStatus openStored(const OxDbObjectId& id) {
    if (m_part != nullptr) return Oxad::eOk;
    if (id.isNull()) return Oxad::eNullObjectId;
    Part* part = nullptr;
    const Oxad::ErrorStatus es = oxdbOpenObject(part, id, OxDb::kForWrite);
    if (es != Oxad::eOk) return es;
    m_part = part;
    m_opened = true;
    return Oxad::eOk;
  }
  Part* get() const { return m_part; }
  bool opened() const { return m_opened; }

private:
  Part* m_part;
  bool m_opened = false;
};

void recordChange(PnDbNetworkPartBase* part) {
  if (part != nullptr && part->database() != nullptr) part->notifyChanged();
}

// A structure sized anew takes over its definition: the definition's bodies are built
// again from its block, the structure refreshes its copy of the definition's record and
// the parts joined to it are drawn again.
void takeOverDefinition(PnDbStructure* structure) {
  if (const EvWriteScope<PnDbNetworkPartDef> definition(structure->getPartDefId()); definition.isOpen())
    definition->rebuildBodies();
  structure->updatePartDef();
  structure->refreshConnectedParts();
  recordChange(structure);
}

}  // namespace

void PnPartMgr::writeRuntimeFields(int& status, PnDataRecord& runtime, PnDbNetworkPartBase* part) {
  for (const PnDataField* field : runtime.fields()) {
    if (status != 0) return;
    if (field == nullptr) continue;
    PnDataField copy(*field);
    status = part->setRuntimePartDataField(copy);
  }
}

void PnPartMgr::createPipe(int& status, OxDbDatabase* db, PnDbPipe* pipe) {
  status = 0;
  if (m_pipeFamilyTable == nullptr || m_pipeSizeTable == nullptr) {
    if (pipe == nullptr || !setPipeFamily(pipe->getCatalogPartId())) {
      status = eFamilyNotLoadable;
      return;
    }
    if (m_pipeFamilyTable == nullptr || m_pipeSizeTable == nullptr) {
      status = eFamilyNotLoadable;
      return;
    }
  }
  PartForCall<PnDbPipe> part(pipe);
  if (!part.begin(status, db, m_pipeId)) return;
  PnDataRecord* row = m_pipeSizeTable->getRowAt(m_currentPipeRow);
  if (row == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  {
    PnPartFactoryPipes factory(db);
    factory.createPart(status, m_pipeSizeTable.get(), row, part.get(), part.opened());
  }
  if (status == 0) recordChange(part.get());
  // A part opened from the stored id is sized only: its run-time fields are its caller's.
  if (part.opened()) return;
  writeRuntimeFields(status, m_pipeRuntimeRecord, part.get());
}

void PnPartMgr::createStructure(int& status, OxDbDatabase* db, PnDbStructure* structure) {
  status = 0;
  if (isNullStructureFamily()) {
    createNullStructure(status, db, structure);
    return;
  }
  if (m_structureFamilyTable == nullptr || m_structureSizeTable == nullptr) {
    status = eFamilyNotLoadable;
    return;
  }
  PartForCall<PnDbStructure> part(structure);
  if (!part.begin(status, db, m_structureId)) return;
  PnDataRecord* row = nullptr;
  findStructureSize(status, row);
  if (status == 0) {
    PnPartFactoryStructures factory(db);
    factory.createPart(status, m_structureSizeTable.get(), row, part.get(), part.opened());
  }
  if (!part.opened()) writeRuntimeFields(status, m_structureRuntimeRecord, part.get());
  if (status == 0 && part.get() != nullptr) takeOverDefinition(part.get());
}

void PnPartMgr::createNullStructure(int& status, OxDbDatabase* db, PnDbStructure* structure) {
  status = 0;
  PartForCall<PnDbStructure> part(structure);
  if (!part.begin(status, db, m_structureId)) return;
  if (!buildNullStructureRecord()) {
    status = Oxad::eKeyNotFound;
    return;
  }
  PnDataRecord copy;
  m_nullStructureRecord->copyTo(&copy);
  {
    PnPartFactoryStructures factory(db);
    factory.createPartWithoutContent(status, &copy, part.get());
  }
  if (status == 0) {
    part.get()->updatePartDef();
    recordChange(part.get());
  }
}

// --- Resizing pipes. ------------------------------------------------------------------------------

bool PnPartMgr::openPipeForResize(int& status, const OxDbObjectId& pipeId, PnDbPipe*& pipe, HeldElevations& held) {
  status = 0;
  pipe = nullptr;
  if (pipeId.isNull()) {
    status = Oxad::eNullObjectId;
    return false;
  }
  if (m_pipeFamilyId.empty()) {
    status = eFamilyNotLoadable;
    return false;
  }
  if (const Oxad::ErrorStatus es = oxdbOpenObject(pipe, pipeId, OxDb::kForWrite); es != Oxad::eOk) {
    status = es;
    return false;
  }
  for (PnAttribute* attribute : {&held.startCrown, &held.startInvert, &held.endCrown, &held.endInvert, &held.hold})
    pipe->getAttribute(*attribute, nullptr);
  return true;
}

void PnPartMgr::resizeWithCurrentRow(int& status, PnDbPipe* pipe, const HeldElevations& held) {
  OxDbDatabase* db = pipe->database() ? pipe->database() : oxdbHostApplicationServices()->workingDatabase();
  createPipe(status, db, pipe);
  if (status != 0) return;
  // The geometry keeps the inverts (or crowns) that were there before the size changed.
  switch (held.hold.intValue()) {
    case 0:
      pipe->setAttribute(held.startInvert, nullptr);
      pipe->setAttribute(held.endInvert, nullptr);
      break;
    case 1:
      pipe->setAttribute(held.startCrown, nullptr);
      pipe->setAttribute(held.endCrown, nullptr);
      break;
    default:
      break;
  }
}

void PnPartMgr::changePipeSize(int& status, const OxDbObjectId& pipeId, double innerWidth, double innerHeight) {
  PnDbPipe* pipe = nullptr;
  HeldElevations held;
  if (!openPipeForResize(status, pipeId, pipe, held)) return;
  PnDataQuery query;
  copyPipeSizeFields(query);
  setQueryFieldValue(query, PnContextId::ePipeInnerHeight, innerHeight);
  setQueryFieldValue(query, PnContextId::ePipeInnerWidth, innerWidth);
  if (!findPipeSizes(query))
    status = eNoPipeSize;
  else
    resizeWithCurrentRow(status, pipe, held);
  pipe->close();
}

void PnPartMgr::resizePipeToCurrentRow(int& status, const OxDbObjectId& pipeId) {
  PnDbPipe* pipe = nullptr;
  HeldElevations held;
  if (!openPipeForResize(status, pipeId, pipe, held)) return;
  resizeWithCurrentRow(status, pipe, held);
  pipe->close();
}

void PnPartMgr::changePipeDiameter(int& status, const OxDbObjectId& pipeId, double innerDiameter, bool nextLarger) {
  PnDbPipe* pipe = nullptr;
  HeldElevations held;
  if (!openPipeForResize(status, pipeId, pipe, held)) return;
  bool found = selectPipeSizeByDiameter(innerDiameter);
  if (!found && nextLarger) {
    double next = 0.0;
    int nextStatus = 0;
    findNextPipeSizeAbove(nextStatus, innerDiameter, next);
    found = nextStatus == 0 && selectPipeSizeByDiameter(next);
  }
  if (!found)
    status = eNoPipeSize;
  else
    resizeWithCurrentRow(status, pipe, held);
  pipe->close();
}
