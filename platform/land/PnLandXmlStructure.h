// PnLandXmlStructure.h — a LandXML structure element that network structures describe themselves to as features.
#pragma once
#include <memory>
#include <string>

#include "land/PnLandXmlElement.h"
#include "pnv/PnvFeatureWriter.h"

// A "Struct" element and the feature writer of its structure: the name, description and
// elevations become its attributes, the location its centre, the connections its inverts,
// the body its one body element and the property sets its features.
class PnLandXmlStructure : public PnLandXmlElement, public PnvFeatureWriter {
public:
  explicit PnLandXmlStructure(PnLandXmlDocument* document);

  PnvFeatureFactory& factory() override;
  void addConnection(std::unique_ptr<PnvFeatureItem> connection) override;
  void addPropertySet(std::unique_ptr<PnvFeatureItem> propertySet) override;
  void setLocation(std::unique_ptr<PnvFeatureItem> point) override;
  void setBody(std::unique_ptr<PnvFeatureItem> body) override;
  void setName(const std::wstring& name) override { PnLandXmlElement::setName(name); }
  void setDescription(const std::wstring& description) override { PnLandXmlElement::setDescription(description); }
  void setRimElevation(double elevation) override { setAttributeNumber(L"elevRim", elevation); }
  void setSumpElevation(double elevation) override { setAttributeNumber(L"elevSump", elevation); }

private:
  // The item as one of the document's elements; null for an item of another writer.
  static std::unique_ptr<PnLandXmlElement> element(std::unique_ptr<PnvFeatureItem> item);
};
