// PnImpPipeLandXml.cpp — a pipe's LandXML element, with dummy null structures at its free ends.
#include <atomic>
#include <cmath>

#include "catalog/PnDataField.h"
#include "land/PnLandXmlDocument.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnvDiameterConversion.h"
#include "siblings/PnFiPipeHydraulics.h"

namespace {

// The numbers of the process's dummy structures: each takes the counter's value, then
// counts it on; never reset while the module is loaded.
std::atomic<std::uint32_t> g_startNullStructures{0};
// The two counters move independently: a pipe whose end alone is free advances this one and leaves
// the start counter where it was, so the numbers of the two kinds need not match.
std::atomic<std::uint32_t> g_endNullStructures{0};

constexpr wchar_t kNullStructureDescription[] = L"Dummy Null Structure for LandXML purposes";

// A pipe "P1" in network "Storm" becomes "P1 (Storm)". The element's own name, the pipe reference
// in a dummy's invert and the references to real structures all rely on this one form to match.
std::wstring qualified(const std::wstring& name, const std::wstring& network) { return name + L" (" + network + L")"; }

// The accepted shapes must stay in step with the section choice near the end of fillLandXmlPipe:
// there, whatever is not circular, rectangular or egg-shaped becomes an elliptical pipe, so a
// shape added only here would be exported as elliptical.
bool hasShapeElement(std::int32_t shape) {
  switch (shape) {
    case PnSweptShape::eCircular:
    case PnSweptShape::eRectangular:
    case PnSweptShape::eElliptical:
    case PnSweptShape::eEggShaped:
    case 6:  // horizontal elliptical
      return true;
    default:
      return false;
  }
}

// The network's LandXML export reaches pipes through its slot.
Oxad::ErrorStatus fillPipeOfNetwork(const OxDbObjectId& pipeId, PnLandXmlElement& pipe, PnLandXmlElement& structures) {
  const PnOpenedObject<PnDbPipe> opened(pipeId, OxDb::kForRead);
  // A pipe that cannot be opened gives back its open status, and neither element has been touched.
  if (!opened) return opened.status();
  return opened->fillLandXmlPipe(&pipe, structures);
}

// The lambda runs during static initialisation for its side effect, filling the slot; the bool
// only gives the initialiser something to hold.
const bool g_slotFilled = [] {
  pnNetworkSlots().fillLandXmlPipe = &fillPipeOfNetwork;
  return true;
}();

}  // namespace

// Reads the numbers the next free start and the next free end would take, without using them up.
// The two loads are separate, so an export on another thread can make the pair out of date.
std::pair<std::uint32_t, std::uint32_t> PnImpPipe::nextNullStructureNumbers() {
  return {g_startNullStructures.load(), g_endNullStructures.load()};
}

// Fills the caller's element with names, measures, end references and cross-section, and adds
// dummies to the structures collection on the way. After the two checks at the top nothing fails
// the export: a missing curve middle, hydraulic record or material is simply left off.
Oxad::ErrorStatus PnImpPipe::fillLandXmlPipe(PnLandXmlElement* pipeElement, PnLandXmlElement& structures) const {
  if (pipeElement == nullptr || pipeElement->document() == nullptr) return Oxad::eInvalidInput;
  // A shape without an element is known before anything is added: no dummy structure of
  // a pipe that is left out stays in the collection (its invert would name no pipe).
  const std::int32_t shape = getCrossSectionShape();
  if (!hasShapeElement(shape)) return Oxad::eInvalidInput;
  PnLandXmlElementFactory& factory = pipeElement->document()->factory();
  const std::wstring network(getNetworkName());
  const std::wstring name = qualified(getName() != nullptr ? getName() : L"", network);

  pipeElement->setName(name);
  pipeElement->setDescription(std::wstring(getDescription()));
  // getSlope leaves its argument alone when the plan length is within tolerance of zero, so the
  // initial 0.0 is what a vertical pipe exports.
  if (double slope = 0.0; getSlope(slope)) pipeElement->setSlope(slope);
  if (double length = 0.0; get3dLength(length) == Oxad::eOk) pipeElement->setLength(length);
  if (getEntityType() == PnPipeBaseHelper::kCurvedPipe) {
    OxGePoint3d middle;
    if (getPointAtParam(0.5, middle, kCentrelineSection, OxGeVector3d::kZAxis, nullptr) == Oxad::eOk) {
      std::unique_ptr<PnLandXmlElement> center = factory.newPointElement();
      // LandXML writes a point as northing, then easting, so y goes in before x; the dummy
      // structures' centres follow the same order.
      center->addCoordinate(middle.y);
      center->addCoordinate(middle.x);
      pipeElement->setCenter(std::move(center));
    }
  }
  PnFiPipeHydraulics record;
  // Without a hydraulic record the element gets no flow child at all, rather than one filled with
  // zeros.
  if (getHydraulicRecord(record) == Oxad::eOk) {
    std::unique_ptr<PnLandXmlElement> flow = factory.newPipeFlow();
    flow->setFlowIn(record.getDouble(PnFiPipeHydraulics::kFlowRate));
    flow->setDepthCritical(record.getDouble(PnFiPipeHydraulics::kFlowValueA));
    flow->setHglDown(record.getDouble(PnFiPipeHydraulics::kHglDown));
    flow->setHglUp(record.getDouble(PnFiPipeHydraulics::kHglUp));
    flow->setSlopeCritical(record.getDouble(PnFiPipeHydraulics::kFlowValueB));
    flow->setVelocityCritical(record.getDouble(PnFiPipeHydraulics::kFlowValueC));
    pipeElement->addHydraulic(std::move(flow));
  }

  // The structures at the ends; a free end, or one whose structure does not open, gets a
  // dummy structure placed at it, so that both references name a structure.
  const double halfHeight = getHalfInnerHeight();
  for (const bool start : {true, false}) {
    // Connection slot 1 is the pipe's start and slot 2 its end.
    const int slot = start ? 1 : 2;
    std::wstring reference;
    if (hasConnectionAt(slot)) {
      const PnOpenedObject<PnDbNetworkPartBase> structure(getConnectedPartAt(slot), OxDb::kForRead);
      if (structure) reference = qualified(std::wstring(structure->getName()), network);
    }
    // qualified() adds its brackets even to empty names, so an empty reference can only mean that
    // no structure was opened for this end.
    if (reference.empty()) {
      const OxGePoint3d at = start ? getStartPoint() : getEndPoint();
      const OxGePoint3d other = start ? getEndPoint() : getStartPoint();
      std::unique_ptr<PnLandXmlStructure> dummy = factory.newStructure();
      // fetch_add returns the value before the increment, so the first free start is
      // "StartNullStruct0". Taking and advancing the number in one atomic step keeps two exports
      // on different threads from sharing it.
      const std::uint32_t number = (start ? g_startNullStructures : g_endNullStructures).fetch_add(1);
      reference = (start ? L"StartNullStruct" : L"EndNullStruct") + std::to_wstring(number);
      dummy->setName(reference);
      dummy->PnLandXmlElement::setDescription(kNullStructureDescription);
      std::unique_ptr<PnLandXmlElement> center = factory.newPointElement();
      center->addCoordinate(at.y);
      center->addCoordinate(at.x);
      dummy->setCenter(std::move(center));
      dummy->setNumericValue(0.0);
      std::unique_ptr<PnLandXmlElement> invert = factory.newInvert();
      invert->setReferencedPipe(name);
      // The invert lies half the inner height below the end point: an end at 100.0 with a half
      // height of 0.15 gives 99.85.
      invert->setElevation(at.z - halfHeight);
      // Decided by the end elevations alone, not by getFlowDirection: an end at 10 facing one at
      // 12 gets 1 and the other gets 2, while both ends of a level pipe get 2.
      invert->setFlowDirection(at.z < other.z ? 1 : 2);
      dummy->appendInvert(std::move(invert));
      dummy->setShape(factory.newStructureShape());
      structures.addChild(std::move(dummy));
    }
    start ? pipeElement->setStartReference(reference) : pipeElement->setEndReference(reference);
  }

  // The cross-section: the circular diameter in the export's diameter unit, the other
  // shapes' width as the drawing has it.
  OxDbDatabase* db = database() != nullptr ? database() : oxdbHostApplicationServices()->workingDatabase();
  const int widthContext = shape == PnSweptShape::eCircular ? PnContextId::ePipeInnerDiameter : PnContextId::ePipeInnerWidth;
  double width = 0.0;
  if (const PnDataField* field = getPartDataFieldValue(widthContext, 0)) {
    // A scale within tolerance of zero is not applied: the width then stays 0.0, as it does when
    // the field is missing, and the section is still written.
    const double factor = PnNetworkUtils::getUnitsScaleToDrawing(db, field);
    if (std::fabs(factor) > OxGeContext::gTol.equalPoint()) width = field->getDoubleValue() * factor;
  }
  EvRmCString material;
  const bool hasMaterial = getPartDataText(PnContextId::eMaterialType, 0, material);
  std::unique_ptr<PnLandXmlElement> section;
  if (shape == PnSweptShape::eCircular) {
    section = factory.newCircularPipe();
    // The conversion changes width in place, so it has to come after the scaling to drawing units
    // and before setDiameter.
    PnvDiameterConversion::convert(db, width);
    section->setDiameter(width);
  } else {
    // The last branch takes both elliptical shapes, including 6; the check at the top has already
    // turned away shapes that have no element.
    section = shape == PnSweptShape::eRectangular ? factory.newRectangularPipe()
              : shape == PnSweptShape::eEggShaped ? factory.newEggShapedPipe()
                                                  : factory.newEllipticalPipe();
    section->setWidth(width);
    section->setHeight(getInnerHeight());
  }
  section->setThickness(getWallThickness());
  if (hasMaterial) section->setMaterial(std::wstring(material));
  pipeElement->addShape(std::move(section));
  return Oxad::eOk;
}

// Forwards to the implementation; if the cast finds no PnImpPipe there, the result is
// eInvalidInput and both elements stay as they were.
Oxad::ErrorStatus PnDbPipe::fillLandXmlPipe(PnLandXmlElement* pipeElement, PnLandXmlElement& structures, void*) {
  const PnImpPipe* imp = PnImpPipe::cast(implementation());
  return imp != nullptr ? imp->fillLandXmlPipe(pipeElement, structures) : Oxad::eInvalidInput;
}
