// PnImpNetworkPartViews.cpp — profile-view and section-view membership of a network part, and adding parts to views.
#include <algorithm>
#include <cstdint>

#include "frame/PnNetworkPartClasses.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "pnv/PnvViewPartFlag.h"

namespace {

// The view parts' runtime classes, found by name (their subsystems are above this one).
constexpr const wchar_t* kProfileViewPartClass = L"PnDbGraphProfileNetworkPart";
constexpr const wchar_t* kSectionProjectionPartClass = L"PnDbSectionProjectionNetworkPart";

// The first of the network's three layer-template attributes (base layer, modifier
// kind, modifier text, stored at consecutive ids) for a new view part of a pipe or
// structure.
struct LayerTemplate {
  std::uint32_t base;
};
constexpr LayerTemplate kProfilePipeLayer{0x0405C11E};
constexpr LayerTemplate kProfileStructureLayer{0x0405C121};
constexpr LayerTemplate kSectionPipeLayer{0x0405C140};
constexpr LayerTemplate kSectionStructureLayer{0x0405C143};
constexpr int kPipeDomain = 1;
constexpr int kStructureDomain = 2;

// Erases the view part of the class named; a view part that does not open is left alone.
void eraseViewPart(const OxDbObjectId& viewPartId, const wchar_t* className) {
  if (!viewPartId.isValid()) return;
  const PnOpenedObject<OxDbEntity> viewPart(viewPartId, OxDb::kForWrite, oxrxFindOxRxClass(className));
  if (viewPart) viewPart->erase();
}

// The view flag of a view that opens for read as a V; eInvalidInput when it does not.
template <class V>
Oxad::ErrorStatus readViewFlag(const OxDbObjectId& viewId, bool& flag) {
  const PnOpenedObject<V> view(viewId, OxDb::kForRead);
  if (!view) return Oxad::eInvalidInput;
  flag = PnvViewPartFlag::get(view.get());
  return Oxad::eOk;
}

// Shows the view part in the view: the view lists it, its entry gets the first flag and
// the view is told that it changed. eInvalidInput when the view does not open for write.
template <class V>
Oxad::ErrorStatus showInView(const OxDbObjectId& viewId, const OxDbObjectId& viewPartId) {
  const PnOpenedObject<V> view(viewId, OxDb::kForWrite);
  if (!view) return Oxad::eInvalidInput;
  view->addPartId(viewPartId);
  if (PnLandViewPartEntry* entry = view->obtainPartEntry(viewPartId)) entry->first = true;
  view->notifyChanged();
  return Oxad::eOk;
}

// Hands the view the list of view parts and tells it that it changed (nothing when the
// view does not open for write).
template <class V>
void attachToView(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPartIds) {
  const PnOpenedObject<V> view(viewId, OxDb::kForWrite);
  if (!view) return;
  view->attachNetworkParts(viewPartIds);
  view->notifyChanged();
}

// Whether the view opens for read as a V (closed again at once).
template <class V>
bool opensAs(const OxDbObjectId& viewId) {
  const PnOpenedObject<V> view(viewId, OxDb::kForRead);
  return static_cast<bool>(view);
}

// The part joins a view of kind V: its view part is made on first use (`make`), the view
// shows it, and the view id is listed once. eInvalidInput when the view does not open as
// a V, or not for write; the maker's failure as it comes.
template <class V, class Make>
Oxad::ErrorStatus joinView(const OxDbObjectId& viewId, const OxDbObjectId& viewPartId,
                           std::vector<OxDbObjectId>& viewIds, Make make) {
  if (!opensAs<V>(viewId)) return Oxad::eInvalidInput;
  if (!viewPartId.isValid())
    if (const Oxad::ErrorStatus es = make(); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = showInView<V>(viewId, viewPartId); es != Oxad::eOk) return es;
  if (std::find(viewIds.begin(), viewIds.end(), viewId) == viewIds.end()) viewIds.push_back(viewId);
  return Oxad::eOk;
}

// Makes a view part of the part through the slot's maker, appends it to model space of
// the part's drawing, puts it on the layer of the network's template for the part's kind
// and gives it the view flag. eNotImplemented without a maker.
Oxad::ErrorStatus makeViewPart(const PnImpNetworkPart& part, OxDbEntity* (*make)(const OxDbObjectId&),
                               const LayerTemplate& pipeLayer, const LayerTemplate& structureLayer, bool viewFlag,
                               OxDbObjectId& made) {
  made = OxDbObjectId::kNull;
  const OxDbObject* owner = part.ownerObject();
  OxDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  if (db == nullptr) return Oxad::eNullObjectId;
  if (make == nullptr) return Oxad::eNotImplemented;
  OxDbEntity* viewPart = make(owner->objectId());
  if (viewPart == nullptr) return Oxad::eNotImplemented;
  OxDbObjectId id;
  if (const Oxad::ErrorStatus es = oxdbAppendToModelSpace(db, viewPart, id); es != Oxad::eOk) {
    delete viewPart;
    return es;
  }
  const PnOpenedObject<OxDbEntity> appended(id, OxDb::kForWrite);
  if (!appended) return appended.status();
  const int domain = part.getPartDomain();
  if (domain == kPipeDomain || domain == kStructureDomain) {
    const LayerTemplate& layer = domain == kPipeDomain ? pipeLayer : structureLayer;
    const PnOpenedObject<OxDbObject> network(part.getNetworkId(), OxDb::kForRead, networkClass());
    if (network)
      PnNetworkUtils::applyObjectLayer(appended.get(), network.get(), layer.base, layer.base + 1, layer.base + 2,
                                       true);
  }
  PnvViewPartFlag::set(appended.get(), viewFlag);
  made = id;
  return Oxad::eOk;
}

}  // namespace

// --- Profile views. -----------------------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPartBase::removeAllProfileViews() {
  const std::vector<OxDbObjectId> views = m_profileViewIds;
  Oxad::ErrorStatus status = Oxad::eOk;
  for (const OxDbObjectId& view : views)
    if (removeProfileView(view) != Oxad::eOk) status = Oxad::eInvalidInput;
  m_profileViewPartId = OxDbObjectId::kNull;
  return status;
}

Oxad::ErrorStatus PnImpNetworkPartBase::removeProfileView(const OxDbObjectId& viewId) {
  const auto listed = std::find(m_profileViewIds.begin(), m_profileViewIds.end(), viewId);
  if (listed == m_profileViewIds.end()) return Oxad::eInvalidInput;
  // The id leaves the list even when the view no longer opens.
  if (const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForWrite); view) view->removePartId(m_profileViewPartId);
  m_profileViewIds.erase(listed);
  if (!m_profileViewIds.empty()) return Oxad::eOk;
  if (m_ownsProfileViewPart) eraseViewPart(m_profileViewPartId, kProfileViewPartClass);
  m_profileViewPartId = OxDbObjectId::kNull;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPart::addProfileView(const OxDbObjectId& viewId) {
  return joinView<PnDbProfileView>(viewId, m_profileViewPartId, m_profileViewIds,
                                   [&] { return createProfileViewPartFor(viewId); });
}

Oxad::ErrorStatus PnImpNetworkPart::createProfileViewPartFor(const OxDbObjectId& viewId) {
  bool flag = false;
  if (const Oxad::ErrorStatus es = readViewFlag<PnDbProfileView>(viewId, flag); es != Oxad::eOk) return es;
  return createProfileViewPart(flag);
}

Oxad::ErrorStatus PnImpNetworkPart::createProfileViewPart(bool viewFlag) {
  OxDbObjectId made;
  const Oxad::ErrorStatus es = makeViewPart(*this, pnPartModelSlots().newProfileViewPart, kProfilePipeLayer,
                                            kProfileStructureLayer, viewFlag, made);
  if (es == Oxad::eOk) m_profileViewPartId = made;
  return es;
}

// --- Section views. -----------------------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPart::addSectionView(const OxDbObjectId& viewId) {
  return joinView<PnDbSectionView>(viewId, m_sectionProjectionPartId, m_sectionViewIds,
                                   [&] { return createSectionProjectionPart(viewId); });
}

Oxad::ErrorStatus PnImpNetworkPart::createSectionProjectionPart(const OxDbObjectId& sectionViewId) {
  bool flag = false;
  if (const Oxad::ErrorStatus es = readViewFlag<PnDbSectionView>(sectionViewId, flag); es != Oxad::eOk) return es;
  OxDbObjectId made;
  const Oxad::ErrorStatus es = makeViewPart(*this, pnPartModelSlots().newSectionProjectionPart, kSectionPipeLayer,
                                            kSectionStructureLayer, flag, made);
  if (es == Oxad::eOk) m_sectionProjectionPartId = made;
  return es;
}

Oxad::ErrorStatus PnImpNetworkPart::removeAllSectionViews() {
  const std::vector<OxDbObjectId> views = m_sectionViewIds;
  Oxad::ErrorStatus status = Oxad::eOk;
  for (const OxDbObjectId& view : views)
    if (removeSectionView(view) != Oxad::eOk) status = Oxad::eInvalidInput;
  return status;
}

Oxad::ErrorStatus PnImpNetworkPart::removeSectionView(const OxDbObjectId& viewId) {
  const auto listed = std::find(m_sectionViewIds.begin(), m_sectionViewIds.end(), viewId);
  if (listed == m_sectionViewIds.end()) return Oxad::eInvalidInput;
  if (const PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForWrite); view)
    view->removePartId(m_sectionProjectionPartId);
  m_sectionViewIds.erase(listed);
  if (!m_sectionViewIds.empty()) return Oxad::eOk;
  eraseViewPart(m_sectionProjectionPartId, kSectionProjectionPartClass);
  m_sectionProjectionPartId = OxDbObjectId::kNull;
  return Oxad::eOk;
}

// --- Adding parts to views. ----------------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPart::addPartsToProfileView(const OxDbObjectId& viewId,
                                                          const std::vector<OxDbObjectId>& partIds) {
  if (!opensAs<PnDbProfileView>(viewId)) return Oxad::eInvalidInput;
  const OxRxClass* viewPartClass = oxrxFindOxRxClass(kProfileViewPartClass);
  std::vector<OxDbObjectId> viewParts;
  for (const OxDbObjectId& partId : partIds) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    if (!part) continue;
    OxDbObjectId viewPartId = part->getProfileViewPartId();
    // An erased view part is no valid id but is still there to be unerased.
    if (!viewPartId.isValid() && !viewPartId.isErased()) {
      part->createProfileViewPartFor(viewId);
      viewPartId = part->getProfileViewPartId();
      if (!viewPartId.isValid()) continue;
    }
    if (viewPartId.isErased()) {
      // The part gets its own view part back when it can be unerased.
      OxDbEntity* erased = nullptr;
      bool restored = false;
      if (oxdbOpenObject(erased, viewPartId, OxDb::kForWrite, true) == Oxad::eOk) {
        restored = erased->isKindOf(viewPartClass) && erased->erase(false) == Oxad::eOk;
        erased->close();
      }
      if (!restored) {
        part->createProfileViewPartFor(viewId);
        viewPartId = part->getProfileViewPartId();
      }
    }
    if (!viewPartId.isValid() || viewPartId.isErased()) continue;
    viewParts.push_back(viewPartId);
    part->addProfileViewId(viewId);
    oxdbQueueForRegen({viewPartId});
  }
  attachToView<PnDbProfileView>(viewId, viewParts);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpNetworkPart::addPartsToSectionView(const OxDbObjectId& viewId,
                                                          const std::vector<OxDbObjectId>& partIds) {
  if (!opensAs<PnDbSectionView>(viewId)) return Oxad::eInvalidInput;
  std::vector<OxDbObjectId> viewParts;
  for (const OxDbObjectId& partId : partIds) {
    const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForWrite);
    if (!part) continue;
    OxDbObjectId projectionId = part->getSectionProjectionPartId();
    if (!projectionId.isValid()) {
      part->createSectionProjectionPart(viewId);
      projectionId = part->getSectionProjectionPartId();
    }
    if (!projectionId.isValid()) continue;
    viewParts.push_back(projectionId);
    part->addSectionViewId(viewId);
  }
  attachToView<PnDbSectionView>(viewId, viewParts);
  return Oxad::eOk;
}
