// PnLandXmlElementFactory.cpp — new elements of a LandXML document.
#include "land/PnLandXmlElementFactory.h"

// Builds each element on the heap with the factory's document pointer and passes sole ownership to
// the caller; structures get their own class because they also act as feature writers.
std::unique_ptr<PnLandXmlElement> PnLandXmlElementFactory::newElement(const wchar_t* tag) const {
  return std::make_unique<PnLandXmlElement>(m_document, tag);
}

std::unique_ptr<PnLandXmlStructure> PnLandXmlElementFactory::newStructure() const {
  return std::make_unique<PnLandXmlStructure>(m_document);
}
