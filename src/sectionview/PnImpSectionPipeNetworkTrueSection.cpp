// PnImpSectionPipeNetworkTrueSection.cpp — making a section pipe network's true-section object and linking it.
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {
constexpr std::uint32_t kTrueSectionLink = 0x1202C114;
}

// The new object is owned by the network and found again through the network's link
// attribute; a network that cannot be written keeps no half-made object.
Oxad::ErrorStatus PnImpSectionPipeNetwork::createTrueSection(OxDbObjectId& id) {
  id = OxDbObjectId();
  OxDbObject* network = ownerObject();
  if (network == nullptr) return Oxad::eNullObjectId;
  OxDbDatabase* db = network->database() != nullptr ? network->database()
                                                     : oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Oxad::eNotInDatabase;
  auto* trueSection = new PnDbTrueSectionPipeNetwork;
  OxDbObjectId newId;
  if (const Oxad::ErrorStatus es = db->addOxDbObject(newId, trueSection, network->objectId()); es != Oxad::eOk) {
    delete trueSection;
    return es;
  }
  bool upgraded = false;
  if (!network->isWriteEnabled()) {
    if (const Oxad::ErrorStatus es = network->upgradeOpen(); es != Oxad::eOk) {
      trueSection->erase();
      trueSection->close();
      return es;
    }
    upgraded = true;
  }
  PnAttribute link(kTrueSectionLink);
  link.setObjectIdValue(newId);
  Oxad::ErrorStatus status = Oxad::eOk;
  if (IPnAttributeBin* bin = IPnAttributeBin::of(network); bin == nullptr || bin->setAttribute(link, nullptr) == 0)
    status = Oxad::eInvalidInput;
  if (upgraded) network->downgradeOpen();
  trueSection->close();
  id = newId;
  return status;
}

void PnImpSectionPipeNetwork::refreshTrueSectionsOfCuts() {
  if (m_cutIds.empty()) return;
  OxDbObjectId id = getTrueSectionId();
  if (id.isNull()) createTrueSection(id);
  // An object of another class (or a proxy) under the link is left alone.
  const PnOpenedObject<PnDbTrueSectionPipeNetwork> trueSection(id, OxDb::kForWrite,
                                                               PnOpenedObject<PnDbTrueSectionPipeNetwork>::Typed{});
  if (trueSection) trueSection->refreshTrueSections(m_cutIds);
}
