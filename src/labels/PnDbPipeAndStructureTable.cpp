// PnDbPipeAndStructureTable.cpp — the pipe and structure table's database object.
#include "labels/PnDbPipeAndStructureTable.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "labels/PnImpPipeAndStructureTable.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostHeap.h"

// Registers the pipe and structure table's class and keeps each table in step with the networks it
// lists. Kind reads and writes go through the implementation object, and the style context is
// worked out from the kind whenever it is asked for. An update makes the table a reactor of its
// networks; a change in one of them then arrives through modified and ends in markOutOfDate, which
// updates the table again.
PN_DEFINE_DB_CLASS(PnDbPipeAndStructureTable, PnDbScheduleTable, L"PN_PIPE_STRUCTURE_TABLE", PnProxy::kEntity, 25, 1006, 1001)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeAndStructureTable, PnDbScheduleTable)

namespace {

// The land module makes pipe and structure tables through its table hook.
PnDbScheduleTable* createScheduleTable(std::uint32_t contextCode, std::int32_t argument) {
  return PnDbPipeAndStructureTable::create(contextCode, argument);
}

// Initialising this constant is what fills the slot, as part of the program's static
// initialisation. The cast ties createScheduleTable to the hook's signature, so a mismatch fails
// to compile.
const bool g_tableSlotFilled = [] {
  pnFrameCallbacks().createPipeAndStructureTable = pnLandCallback(static_cast<PnLandCreateScheduleTableHook>(&createScheduleTable));
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeAndStructureTable::newImplementation() const {
  return new PnImpPipeAndStructureTable(initialTypeCode());
}

PnDbPipeAndStructureTable* PnDbPipeAndStructureTable::create(std::uint32_t contextCode, std::int32_t) {
  return OxHostHeap::make<PnDbPipeAndStructureTable>(contextCode);
}

std::uint32_t PnDbPipeAndStructureTable::getKind() const {
  const auto* imp = impForRead<PnImpPipeAndStructureTable>();
  // 0 is also kNetworkPipes, so the result alone does not tell a refused read from a table of
  // network pipes.
  return imp != nullptr ? imp->kind() : 0;
}

Oxad::ErrorStatus PnDbPipeAndStructureTable::setKind(std::uint32_t kind) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<PnImpPipeAndStructureTable>(&es);
  // es is returned only when no implementation came back, and then carries the status impForWrite
  // left in it.
  return imp != nullptr ? imp->setKind(kind) : es;
}

std::uint32_t PnDbPipeAndStructureTable::styleContextOf(std::uint32_t kind) {
  switch (kind) {
    case kNetworkPipes:
    case kChosenPipes:
      return kPipeTableContext;
    case kNetworkStructures:
    case kChosenStructures:
      return kStructureTableContext;
    default:
      return 0;
  }
}

std::uint32_t PnDbPipeAndStructureTable::getStyleContext() const {
  const auto* imp = impForRead<PnImpPipeAndStructureTable>();
  // Reads the kind from the implementation rather than through getKind, whose 0 for a refused read
  // would turn into context 332 here instead of 0.
  return imp != nullptr ? styleContextOf(imp->kind()) : 0;
}

OxDbDatabase* PnDbPipeAndStructureTable::getCategoryDatabase() const {
  return database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
}

PnvAttributeCategory PnDbPipeAndStructureTable::getAttributeCategory() const {
  return PnvAttributeCategory(getCategoryDatabase(), kCategoryName);
}

Oxad::ErrorStatus PnDbPipeAndStructureTable::registerOnNetworks() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!isDatabaseResident()) return Oxad::eNotInDatabase;
  std::vector<OxDbObjectId> referenced;
  collectReferences(referenced);
  const OxDbObjectId self = objectId();
  for (const OxDbObjectId& id : referenced) {
    {
      // The inner block ends the read opening before the same network is opened for write below.
      // Networks that already know the table are skipped, so repeated updates do not open them for
      // write, and an id listed twice is added once.
      const EvReadScope<PnDbNetwork> network(id);
      if (!network.isOpen() || network->hasPersistentReactor(self)) continue;
    }
    if (const EvWriteScope<PnDbNetwork> network(id); network.isOpen()) network->addPersistentReactor(self);
  }
  return Oxad::eOk;
}

void PnDbPipeAndStructureTable::updated() {
  if (isDatabaseResident()) registerOnNetworks();
}

void PnDbPipeAndStructureTable::markOutOfDate() {
  // A table already open for write is updated in place and left open for whoever opened it.
  if (isWriteEnabled()) {
    recordGraphicsModified(true);
    update();
    return;
  }
  PnDbPipeAndStructureTable* writable = nullptr;
  // The residency test comes first because the second opening goes through the object id. What is
  // opened here must also be closed here.
  if (!isDatabaseResident() || oxdbOpenObject(writable, objectId(), OxDb::kForWrite) != Oxad::eOk) return;
  writable->recordGraphicsModified(true);
  writable->update();
  writable->close();
}

Oxad::ErrorStatus PnDbPipeAndStructureTable::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  if (object != nullptr && reason == 1 && PnDbNetwork::cast(object) != nullptr && !object->isUndoing())
    markOutOfDate();
  return Oxad::eOk;
}

void PnDbPipeAndStructureTable::modified(const OxDbObject* object) {
  // Passes reason 1, the one the handler acts on; the table base gets the notification afterwards
  // in every case.
  onReferencedObjectChanged(object, 1);
  PnDbScheduleTable::modified(object);
}
