// PnLandXmlStructure.cpp — structure elements as feature writers.
#include "land/PnLandXmlStructure.h"

#include "land/PnLandXmlDocument.h"

// Lets a Struct element receive its description through the feature-writer interface. Items arrive
// as the general feature type, pass through element() to regain their element type, and then go to
// the inherited child methods, which take them over.
PnLandXmlStructure::PnLandXmlStructure(PnLandXmlDocument* document) : PnLandXmlElement(document, L"Struct") {}

PnvFeatureFactory& PnLandXmlStructure::factory() { return document()->factory(); }

std::unique_ptr<PnLandXmlElement> PnLandXmlStructure::element(std::unique_ptr<PnvFeatureItem> item) {
  auto* element = dynamic_cast<PnLandXmlElement*>(item.get());
  if (element == nullptr) return nullptr;
  // Released only after the cast succeeds: on a failed cast, item still owns the object and
  // deletes it on return.
  item.release();
  return std::unique_ptr<PnLandXmlElement>(element);
}

void PnLandXmlStructure::addConnection(std::unique_ptr<PnvFeatureItem> connection) {
  appendInvert(element(std::move(connection)));
}

void PnLandXmlStructure::addPropertySet(std::unique_ptr<PnvFeatureItem> propertySet) {
  addChild(element(std::move(propertySet)));
}

void PnLandXmlStructure::setLocation(std::unique_ptr<PnvFeatureItem> point) { setCenter(element(std::move(point))); }

void PnLandXmlStructure::setBody(std::unique_ptr<PnvFeatureItem> body) { setShape(element(std::move(body))); }
