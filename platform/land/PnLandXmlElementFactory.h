// PnLandXmlElementFactory.h — the factory of a LandXML document's elements.
#pragma once
#include <memory>

#include "land/PnLandXmlElement.h"
#include "land/PnLandXmlStructure.h"
#include "pnv/PnvFeatureFactory.h"

// Makes the elements of one document: those pipes fill (points, pipe flow, structures,
// inverts, the body-less connection shape of dummy structures and the four pipe shapes)
// and the feature items structures describe themselves with (the factory of their
// feature writer). New elements belong to the document but to no parent yet.
class PnLandXmlElementFactory : public PnvFeatureFactory {
public:
  explicit PnLandXmlElementFactory(PnLandXmlDocument* document) : m_document(document) {}

  std::unique_ptr<PnLandXmlElement> newElement(const wchar_t* tag) const;
  std::unique_ptr<PnLandXmlElement> newPipeNetwork() const { return newElement(L"PipeNetwork"); }
  std::unique_ptr<PnLandXmlElement> newPipe() const { return newElement(L"Pipe"); }
  std::unique_ptr<PnLandXmlStructure> newStructure() const;
  std::unique_ptr<PnLandXmlElement> newPointElement() const { return newElement(L"Center"); }
  std::unique_ptr<PnLandXmlElement> newPipeFlow() const { return newElement(L"PipeFlow"); }
  std::unique_ptr<PnLandXmlElement> newInvert() const { return newElement(L"Invert"); }
  std::unique_ptr<PnLandXmlElement> newStructureShape() const { return newElement(L"Connection"); }
  std::unique_ptr<PnLandXmlElement> newCircularPipe() const { return newElement(L"CircPipe"); }
  std::unique_ptr<PnLandXmlElement> newRectangularPipe() const { return newElement(L"RectPipe"); }
  std::unique_ptr<PnLandXmlElement> newEllipticalPipe() const { return newElement(L"ElliPipe"); }
  std::unique_ptr<PnLandXmlElement> newEggShapedPipe() const { return newElement(L"EggPipe"); }

  std::unique_ptr<PnvFeatureItem> newBoxBody() override { return newElement(L"RectStruct"); }
  std::unique_ptr<PnvFeatureItem> newPoint() override { return newElement(L"Center"); }
  std::unique_ptr<PnvFeatureItem> newProperty() override { return newElement(L"Property"); }
  std::unique_ptr<PnvFeatureItem> newPropertySet() override { return newElement(L"Feature"); }
  std::unique_ptr<PnvFeatureItem> newOutletBody() override { return newElement(L"OutletStruct"); }
  std::unique_ptr<PnvFeatureItem> newCylinderBody() override { return newElement(L"CircStruct"); }
  std::unique_ptr<PnvFeatureItem> newInletBody() override { return newElement(L"InletStruct"); }
  std::unique_ptr<PnvFeatureItem> newConnection() override { return newElement(L"Invert"); }
  std::unique_ptr<PnvFeatureItem> newNullStructureBody() override { return newElement(L"Connection"); }

private:
  PnLandXmlDocument* m_document;
};
