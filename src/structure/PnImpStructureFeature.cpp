// PnImpStructureFeature.cpp — a structure described to the family's feature writer: name, location, connections, body and sump control.
#include "land/PnLandXmlStructure.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvDiameterConversion.h"
#include "pnv/PnvFeatureWriter.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureStatus.h"

namespace {

constexpr unsigned kFlowInto = 1;
constexpr unsigned kFlowOutOf = 2;

std::wstring qualified(const std::wstring& name, const std::wstring& network) { return name + L" (" + network + L")"; }

// The network's LandXML export reaches structures through its slot, and its re-matching
// pass applies the drawing's property mappings to them through another.
Oxad::ErrorStatus fillStructureOfNetwork(const OxDbObjectId& structureId, PnLandXmlStructure& element) {
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return structure.status();
  return structure->writeFeature(&element);
}

const bool g_slotsFilled = [] {
  PnNetworkSlots& slots = pnNetworkSlots();
  slots.fillLandXmlStructure = &fillStructureOfNetwork;
  return true;
}();

}  // namespace

Oxad::ErrorStatus PnImpStructure::writeFeature(PnvFeatureWriter* writer) {
  if (writer == nullptr) return PnStructureStatus::eNoFeatureWriter;
  PnvFeatureFactory& factory = writer->factory();
  const std::wstring network(getNetworkName());
  writer->setName(qualified(getName() != nullptr ? getName() : L"", network));
  writer->setDescription(std::wstring(getDescription()));

  // Points are written northing before easting.
  const OxGePoint3d at = location();
  if (std::unique_ptr<PnvFeatureItem> point = factory.newPoint()) {
    point->addCoordinate(at.y);
    point->addCoordinate(at.x);
    writer->setLocation(std::move(point));
  }
  writer->setRimElevation(at.z);
  const int partType = getPartType();
  if (partType == PnPartTypeId::eStructJunction)
    writer->setSumpElevation(getControlSumpBy() == kSumpByElevation ? getStoredSumpElevation()
                                                                     : at.z - getRimToSumpHeight());

  // One connection per pipe, with its invert at the structure and whether water leaves
  // through it; before any pipe the structure counts as one that water leaves.
  bool lastLeaves = true;
  std::vector<OxDbObjectId> parts;
  getConnectedPartIds(parts);
  for (const OxDbObjectId& id : parts) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    std::unique_ptr<PnvFeatureItem> connection = factory.newConnection();
    if (!connection) continue;
    connection->setName(qualified(std::wstring(pipe->getName()), network));
    const int end = getPipeConnectionIndex(id);
    OxGePoint3d point;
    end == 1 ? pipe->getStartPoint(point) : pipe->getEndPoint(point);
    connection->setInvertElevation(point.z - 0.5 * pipe->getInnerHeight());
    const int direction = pipe->getFlowDirection();
    const bool leaves = (direction == PnDbPipe::kFlowStartToEnd && end == 1) ||
                        (direction == PnDbPipe::kFlowEndToStart && end != 1);
    connection->setFlowCode(leaves ? kFlowOutOf : kFlowInto);
    lastLeaves = leaves;
    writer->addConnection(std::move(connection));
  }

  // The body of the part's kind: a junction's cylinder or box, an inlet or an outlet, a
  // null structure's own; other kinds have none.
  std::unique_ptr<PnvFeatureItem> body;
  if (partType == PnPartTypeId::eStructJunction) {
    const double wall = getWallThickness();
    EvRmCString material;
    const bool hasMaterial = getMaterial(material);
    const std::uint32_t shape = getBoundingShape();
    if (shape == PnBoundingShape::eCylinder && (body = factory.newCylinderBody())) {
      double diameter = getInnerDiameterOrWidth();
      PnvDiameterConversion::convert(database(), diameter);
      body->setDiameter(diameter);
    } else if (shape == PnBoundingShape::eBox && (body = factory.newBoxBody())) {
      body->setLength(getPartDataDouble(PnContextId::eStructInnerLength, 0));
      body->setWidth(getInnerDiameterOrWidth());
    }
    if (body) {
      if (hasMaterial) body->setMaterial(std::wstring(material));
      body->setWallThickness(wall);
    }
  } else if (partType == PnPartTypeId::eStructInletOutlet) {
    body = lastLeaves ? factory.newInletBody() : factory.newOutletBody();
  } else if (partType == PnPartTypeId::eStructNull) {
    body = factory.newNullStructureBody();
  }
  if (body) writer->setBody(std::move(body));

  std::unique_ptr<PnvFeatureItem> set = factory.newPropertySet();
  if (!set) return Oxad::eOk;
  set->setName(L"StructureFeature");
  set->setSource(L"Veltrane Terrano");
  if (std::unique_ptr<PnvFeatureItem> property = factory.newProperty()) {
    property->setName(L"controlSumpBy");
    property->setValue(getControlSumpBy() == kSumpByElevation ? L"elevation" : L"depth");
    set->addProperty(std::move(property));
  }
  if (set->propertyCount() >= 1) writer->addPropertySet(std::move(set));
  return Oxad::eOk;
}
