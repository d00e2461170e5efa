// PnNetworkLayoutStructures.cpp — new structures of a network: the structure creator and its placements.
//
// Defined with the parts lists for the same reason as the add-pipe worker: every new
// structure is sized by a part manager from a parts-list size filter.
#include <memory>

#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbSurface.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnStructureCreator.h"
#include "pnv/PnvEventReport.h"
#include "siblings/PnPayItemService.h"
#include "structure/PnDbStructure.h"
#include "structure/PnDbStructureReactor.h"
#include "structure/PnStructureSlots.h"
#include "win/WinNoCase.h"

namespace {

namespace Attr = PnNetworkAttribute;

// Creates a structure for a network and puts it in the drawing's model space. The part manager
// first sizes an object that is still only in memory; name, style, rule set, material and
// references are set on it next, and location, rotation and the applying of rules follow after the
// append. Sizing has to come first because the size filter the manager settled on supplies the
// style and pay items. A height can be taken from the network's reference surface, and a second
// entry point forwards to the same routine with a mandatory rotation.
constexpr int kNoSizeMessage = 2107;
constexpr int kMessageTitle = 2213;
constexpr int kWarningLevel = 4;

}  // namespace

// Falls back to the point's own z when there is no owning network, no reference surface, the
// surface does not open, or it finds no elevation at that x and y.
double PnImpNetwork::getReferenceSurfaceElevation(const OxGePoint3d& point) const {
  const PnDbNetwork* owner = network();
  if (owner == nullptr) return point.z;
  const OxDbObjectId surfaceId = PnNetworkLayout::networkObjectId(*owner, Attr::kReferenceSurface);
  if (!surfaceId.isValid()) return point.z;
  EvReadScope<PnDbSurface> surface(surfaceId);
  double z = point.z;
  if (!surface.isOpen() || !surface->findElevationAtXY(point.x, point.y, z)) return point.z;
  return z;
}

Oxad::ErrorStatus PnImpNetwork::createAndAddStructure(const std::wstring& familyId, const OxDbObjectId& sizeFilterId,
                                                      const OxGePoint3d& location, const double* rotation,
                                                      OxDbObjectId& structureId, bool useNullStructure,
                                                      bool applyRules, std::int32_t keepElevation) {
  PnDbNetwork* owner = network();
  if (owner == nullptr) return Oxad::eNotInDatabase;
  // A null structure passes without family or filter, because the manager then works from the
  // network's part list instead.
  if (!useNullStructure && (familyId.empty() || !sizeFilterId.isValid())) return PnNetworkLayout::eFamilyNotLoadable;
  OxDbDatabase* db = owner->database();
  auto structure = std::make_unique<PnDbStructure>();
  structure->initAttributes();
  structure->setDatabaseDefaults(db);
  PnNetworkUtils::applyObjectLayer(structure.get(), owner, Attr::kStructureLayer, Attr::kStructureLayer + 1,
                                   Attr::kStructureLayer + 2, true);
  OxGePoint3d at = location;
  // The surface height replaces the given z only when rules are off and keepElevation is 0. A
  // point at z 10 over a surface at 25 then goes to 25; with keepElevation 1 it stays at 10.
  if (!applyRules && keepElevation == 0) at.z = getReferenceSurfaceElevation(location);

  PnPartMgr manager;
  manager.setDatabase(db);
  if (!useNullStructure)
    manager.setStructureSizeFilter(familyId, sizeFilterId);
  else
    manager.useNullStructure(PnNetworkLayout::networkObjectId(*owner, Attr::kPartList));
  int sized = 0;
  manager.createStructure(sized, db, structure.get());
  // When no size matches, the user is warned, the query is reset and sizing runs once more; sized
  // is cleared first so that it reports the second attempt alone.
  if (sized == PnPartMgr::eNoStructureSize) {
    PnvEventReport::report(kWarningLevel, loadModuleString(kMessageTitle).c_str(),
                           loadModuleString(kNoSizeMessage).c_str());
    manager.resetStructureQuery();
    sized = 0;
    manager.createStructure(sized, db, structure.get());
  }

  structure->setNetworkId(owner->objectId());
  std::wstring name;
  makeUniquePartName(*structure, name);
  PnNetworkLayout::setPartName(*structure, name);
  const PnNetworkLayout::SizeFilterChoices choices =
      PnNetworkLayout::readSizeFilter(manager.getStructureSizeFilterId());
  if (choices.opened) structure->setDescriptionText(choices.description);
  PnNetworkLayout::applySizeFilterChoices(*structure, choices, false, db);
  PnNetworkLayout::copyNetworkReferences(*owner, *structure);

  OxDbObjectId id;
  if (PnNetworkUtils::appendToModelSpace(id, structure.get(), db) != Oxad::eOk || !id.isValid())
    return Oxad::eAppendFailed;
  // Until the append succeeds the unique_ptr deletes the structure on an early return. Afterwards
  // the database owns it, so it is released here and must be closed instead.
  PnDbStructure* placed = structure.release();
  if (!choices.payItems.empty()) PnPayItemService::assign(id, choices.payItems);
  placed->setLocation(at);
  if (rotation != nullptr) placed->setRotation(*rotation);
  if (applyRules) placed->applyRules();
  // Listing by elevation waits until location and rules are applied, since both can change the
  // height.
  insertStructureByElevation(id);
  placed->afterAppend();
  placed->addReactor(new PnDbStructureReactor);
  placed->close();
  const OxDbObjectId labelStyle = PnNetworkLayout::networkObjectId(*owner, Attr::kStructurePlanLabelStyle);
  if (labelStyle.isValid() && pnStructureSlots().createStructureLabel != nullptr)
    // The id form: the label at the structure's centre (position 0, no direction), closed.
    pnStructureSlots().createStructureLabel(true, labelStyle, id, {}, 0.0, OxGeVector3d(0, 0, 0), db, true);
  structureId = id;
  // The sizing result is returned after the placement, so structureId can be set even though the
  // status is not eOk.
  return static_cast<Oxad::ErrorStatus>(sized);
}

Oxad::ErrorStatus swapNetworkPart(PnImpNetwork& network, const std::wstring& familyId,
                                  const OxDbObjectId& sizeFilterId, const OxGePoint3d& location, double rotation,
                                  OxDbObjectId& structureId, bool useNullStructure, bool applyRules,
                                  std::int32_t elevationMode) {
  // Creates only: no existing part is looked up or removed here. The rotation goes in by address,
  // so it is set even when it is 0.
  return network.createAndAddStructure(familyId, sizeFilterId, location, &rotation, structureId, useNullStructure,
                                       applyRules, elevationMode);
}
