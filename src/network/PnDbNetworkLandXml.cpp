// PnDbNetworkLandXml.cpp — a network written into a LandXML document: its pipes, then its structures.
#include "land/PnDbAlignment.h"
#include "land/PnLandXmlDocument.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/IPnAttributeBin.h"

namespace {
// Builds a LandXML pipe-network element from a network: first its name, description and alignment
// reference, then a child for each pipe and structure. The children are filled by functions found
// in the shared slot table, and the finished element is handed to the document last, so an early
// return adds nothing to it.
constexpr Oxad::ErrorStatus kNoDocument = static_cast<Oxad::ErrorStatus>(93);
}

Oxad::ErrorStatus PnDbNetwork::exportLandXml(PnLandXmlDocument* document, void*, void*) const {
  if (document == nullptr) return kNoDocument;
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  std::unique_ptr<PnLandXmlElement> network = document->newPipeNetwork();
  if (!network) return kNoDocument;
  network->setName(std::wstring(getName()));
  network->setDescription(std::wstring(getDescription()));
  std::wstring alignmentName;
  PnAttribute alignment(PnNetworkAttribute::kReferenceAlignment);
  // The name stays empty when there is no valid reference or the alignment doesn't open; the
  // element then gets an empty reference and the export goes on.
  if (getAttribute(alignment, nullptr) != 0 && alignment.objectIdValue().isValid()) {
    const PnOpenedObject<OxDbObject> opened(alignment.objectIdValue(), OxDb::kForRead);
    if (opened) IPnAttributeBin::readName(opened.get(), alignmentName);
  }
  network->setAlignmentReference(alignmentName);
  network->setNetworkType(kLandXmlNetworkType);

  PnLandXmlElement* pipes = PnLandXmlDocument::pipeList(*network);
  PnLandXmlElement* structures = PnLandXmlDocument::structureList(*network);
  const PnNetworkSlots& slots = pnNetworkSlots();
  std::vector<OxDbObjectId> ids;
  getPipeIds(ids);
  // An unset slot leaves the pipe list empty without making the export fail.
  if (slots.fillLandXmlPipe != nullptr)
    for (const OxDbObjectId& id : ids) {
      std::unique_ptr<PnLandXmlElement> pipe = document->factory().newPipe();
      // A pipe that can't be filled is left out and the rest continue, so eOk doesn't promise that
      // each part was written.
      if (slots.fillLandXmlPipe(id, *pipe, *structures) == Oxad::eOk) pipes->addChild(std::move(pipe));
    }
  // The vector is reused, and clearing it keeps pipe ids from being exported as structures should
  // getStructureIds append.
  ids.clear();
  getStructureIds(ids);
  if (slots.fillLandXmlStructure != nullptr)
    for (const OxDbObjectId& id : ids) {
      std::unique_ptr<PnLandXmlStructure> structure = document->factory().newStructure();
      if (slots.fillLandXmlStructure(id, *structure) == Oxad::eOk) structures->addChild(std::move(structure));
    }
  document->addNetwork(std::move(network));
  return Oxad::eOk;
}
