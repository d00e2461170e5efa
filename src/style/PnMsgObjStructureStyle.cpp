// PnMsgObjStructureStyle.cpp — attaching the message objects to the structure styles, and their refresh.
#include "style/PnMsgObjStructureStyle.h"

#include <vector>

#include "ev/EvOpenScope.h"
#include "ev/EvRelationshipManager.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnBaseServices.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

bool PnMsgObjStructureStyle::attachToStructureStyles() {
  OxDbDatabase* db = oxdbHostApplicationServices()->workingDatabase();
  EvRelationshipManager* manager = EvRelationshipManager::of(db);
  if (manager == nullptr) return false;
  std::vector<OxDbObjectId> ids;
  db->appendObjectIdsOfClass(PnDbStructureStyle::desc(), ids);
  for (const OxDbObjectId& id : ids) {
    const EvWriteScope<PnDbStructureStyle> style(id);
    if (!style.isOpen()) continue;
    // The framework's set-up of a style that never had it (one made outside a
    // collection); a style set up already is left as it is.
    style->initializeNewStyle();
    OxDbObjectId blockId;
    PnStyleOptionTable::readId(*style.get(), PnStructureStyleOption::kPlanSymbolBlockId, blockId);
    auto* message = new PnMsgObjStructureStyle;
    message->setStyleId(id);
    manager->remove(message);
    if (!blockId.isNull()) manager->watch(message, blockId);
    style->setMessageObject(message);
  }
  return true;
}

void PnMsgObjStructureStyle::execute() {
  OxDbDatabase* db = oxdbHostApplicationServices()->workingDatabase();
  const EvRelationshipManager* manager = EvRelationshipManager::of(db);
  if (manager == nullptr) return;
  const EvReadScope<OxDbObject> style(m_styleId);
  if (!style.isOpen()) return;
  std::vector<OxDbObjectId> related;
  std::vector<OxDbObjectId> relatesTo;
  manager->getRelatedIds(m_styleId, related, relatesTo);
  PnBaseServices* services = related.empty() ? nullptr : getBaseServices();
  if (services == nullptr) return;
  for (const OxDbObjectId& id : related) services->requestRefresh(id, false);
}
