// PnImpNetworkPartAudit.cpp — a part's audit of the ids it holds, and its view parts across erase and undo.
#include <algorithm>

#include "ev/EvIdCheck.h"
#include "ev/EvWriteUpgrade.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbEntity.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkPartList.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnPartStatus.h"

namespace {

// Classes of higher subsystems, found by name (null while they are not registered; the
// check then passes any live object).
const OxRxClass* classNamed(const wchar_t* name) { return oxrxFindOxRxClass(name); }

// Whether the slot's join is sound: the mate names this slot's connector back, has a
// valid owning part and lies in this part's drawing. A connector or mate that does not
// open, or an unjoined connector, is sound.
bool slotJoinIsSound(const OxDbObjectId& connectorId, const OxDbDatabase* db, OxDbObjectId& mateId) {
  const PnOpenedObject<PnDbNetworkPartConnector> connector(connectorId, OxDb::kForRead);
  if (!connector) return true;
  mateId = connector->getConnectedConnectorId();
  if (mateId.isNull()) return true;
  const PnOpenedObject<PnDbNetworkPartConnector> mate(mateId, OxDb::kForRead);
  if (!mate) return true;
  return mate->getConnectedConnectorId() == connectorId && mate->getPartId().isValid() &&
         mateId.database() == db;
}

// Removes the id from the list (its first occurrence).
void dropFrom(std::vector<OxDbObjectId>& ids, std::size_t index) {
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

Oxad::ErrorStatus PnImpNetworkPart::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpNetworkPartBase::audit(info);
  if (info == nullptr) return base;
  OxDbObject* object = ownerObject();
  // A part outside a drawing holds no references to check.
  if (object == nullptr || object->database() == nullptr) return base;
  OxDbEntity* self = OxDbEntity::cast(object);
  const bool fix = info->fixErrors();
  int found = 0;
  int fixed = 0;
  const auto report = [&](const OxRxClass* cls, Oxad::ErrorStatus code) {
    evReportBadReference(info, self, cls, code);
    info->errorsFound(1);
    ++found;
  };
  const auto counted = [&] {
    info->errorsFixed(1);
    ++fixed;
  };
  // A part that belongs to no network (or one that does not list it) is erased when fixing.
  const auto eraseSelf = [&] {
    if (fix && evEraseThroughUpgrade(self)) counted();
  };

  const OxRxClass* networkClass = classNamed(L"PnDbNetwork");
  if (const Oxad::ErrorStatus es = evCheckReference(self, m_networkId, networkClass, true); es != Oxad::eOk) {
    report(networkClass, es);
    eraseSelf();
  }
  {
    OxDbObject* network = nullptr;
    Oxad::ErrorStatus code = oxdbOpenObject(network, m_networkId, OxDb::kForRead);
    if (network != nullptr) {
      const PnNetworkPartList* lists = PnNetworkPartList::of(network);
      const OxDbObjectId selfId = object != nullptr ? object->objectId() : OxDbObjectId::kNull;
      const bool listed = lists != nullptr && (lists->listsPipe(selfId) || lists->listsStructure(selfId));
      code = listed ? Oxad::eOk : PnPartStatus::ePartNotListed;
      network->close();
    }
    if (code != Oxad::eOk) {
      report(networkClass, code);
      eraseSelf();
    }
  }
  if (const Oxad::ErrorStatus es = evCheckReference(self, m_partDefId, PnDbNetworkPartDef::desc(), false);
      es != Oxad::eOk) {
    report(PnDbNetworkPartDef::desc(), es);
    eraseSelf();
  }

  for (int k = 1; k <= getConnectionCount(); ++k) {
    const OxDbObjectId connectorId = getConnectorId(k);
    OxDbObjectId mateId;
    bool bad = evCheckReference(self, connectorId, PnDbNetworkPartConnector::desc(), true) != Oxad::eOk ||
               !connectorId.isValid();
    if (!bad && hasConnectionAt(k)) bad = !slotJoinIsSound(connectorId, database(), mateId);
    if (!bad) continue;
    report(PnDbNetworkPartConnector::desc(), Oxad::eInvalidReferenceId);
    if (!fix) continue;
    Oxad::ErrorStatus es = Oxad::eOk;
    replaceSlotConnector(es, k);
    if (es == Oxad::eOk) {
      counted();
      continue;
    }
    // No new connector: make the mate name this slot's connector, else free the slot's own.
    if (PnOpenedObject<PnDbNetworkPartConnector> mate(mateId, OxDb::kForWrite);
        mate && mate->getConnectedConnectorId() != connectorId) {
      if (mate->setConnection(connectorId) == Oxad::eOk && mate->getConnectedConnectorId() == connectorId)
        counted();
      continue;
    }
    if (PnOpenedObject<PnDbNetworkPartConnector> connector(connectorId, OxDb::kForWrite); connector) {
      connector->setConnection(OxDbObjectId::kNull);
      counted();
    }
  }

  const OxRxClass* profilePartClass = classNamed(L"PnDbGraphProfileNetworkPart");
  if (!m_profileViewPartId.isNull()) {
    if (const Oxad::ErrorStatus es = evCheckReference(self, m_profileViewPartId, profilePartClass, true);
        es != Oxad::eOk) {
      report(profilePartClass, es);
      if (fix) {
        m_profileViewPartId = OxDbObjectId::kNull;
        counted();
      }
    }
  }
  // A dangling view id leaves its list when fixing; the next id moves into its place.
  const auto auditViews = [&](std::vector<OxDbObjectId>& views, const OxRxClass* cls) {
    for (std::size_t i = 0; i < views.size();) {
      const Oxad::ErrorStatus es = evCheckReference(self, views[i], cls, true);
      if (es == Oxad::eOk) {
        ++i;
        continue;
      }
      report(cls, es);
      if (!fix) {
        ++i;
        continue;
      }
      dropFrom(views, i);
      counted();
    }
  };
  auditViews(m_profileViewIds, PnDbProfileView::desc());
  const OxRxClass* projectionClass = classNamed(L"PnDbSectionProjectionNetworkPart");
  if (!m_sectionProjectionPartId.isNull()) {
    if (const Oxad::ErrorStatus es = evCheckReference(self, m_sectionProjectionPartId, projectionClass, true);
        es != Oxad::eOk) {
      report(projectionClass, es);
      if (fix) {
        m_sectionProjectionPartId = OxDbObjectId::kNull;
        counted();
      }
    }
  }
  auditViews(m_sectionViewIds, PnDbSectionView::desc());
  if (found > 0) markChanged();

  // The style is checked last; its report counts as no error found.
  Oxad::ErrorStatus styleCode = Oxad::eOk;
  const int domain = getPartDomain();
  if (domain == PnDomain::ePipe || domain == PnDomain::eStructure) {
    const bool pipe = domain == PnDomain::ePipe;
    const OxRxClass* styleClass = classNamed(pipe ? L"PnDbPipeStyle" : L"PnDbStructureStyle");
    styleCode = evCheckReference(self, getStyleId(), styleClass, false);
    if (styleCode != Oxad::eOk) {
      evReportBadReference(info, self, styleClass, styleCode);
      const auto standard = pnPartModelSlots().standardStyleId;
      if (fix && standard != nullptr && setStyleId(standard(database(), pipe)) == Oxad::eOk) info->errorsFixed(1);
    }
  }

  if (found > 0) return fixed > 0 ? Oxad::eFixedAllErrors : Oxad::eLeftErrorsUnfixed;
  return base != Oxad::eOk ? base : styleCode;
}

Oxad::ErrorStatus PnImpNetworkPart::onErase(bool erasing) {
  const OxDbObjectId profilePartId = m_profileViewPartId;
  const OxDbObjectId projectionPartId = m_sectionProjectionPartId;
  // The views take the view parts out (or back); the lists stay for an undo.
  for (const OxDbObjectId& viewId : m_profileViewIds) {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite);
    if (!view) continue;
    if (erasing) view->removePartId(profilePartId);
    else view->addPartId(profilePartId);
  }
  for (const OxDbObjectId& viewId : m_sectionViewIds) {
    PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite);
    if (!view) continue;
    if (erasing) view->removePartId(projectionPartId);
    else view->addPartId(projectionPartId);
  }
  if (erasing) {
    if (PnOpenedObject<OxDbEntity> projection(projectionPartId, OxDb::kForWrite,
                                              classNamed(L"PnDbSectionProjectionNetworkPart"));
        projection)
      projection->erase();
    if (PnOpenedObject<OxDbEntity> profilePart(profilePartId, OxDb::kForWrite,
                                               classNamed(L"PnDbGraphProfileNetworkPart"));
        profilePart)
      profilePart->erase();
  }
  // The framework adds nothing of its own to erasing.
  return Oxad::eOk;
}
