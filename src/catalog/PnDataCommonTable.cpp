// PnDataCommonTable.cpp — what every part-family table has: source, links, limits, flags.
#include "catalog/PnDataCommonTable.h"

// Copies and resets the settings that part-family tables share, keeping the source node out of
// every copy. The copy constructor runs the assignment over default-initialised members, so both
// follow the same rules.
PnDataCommonTable::PnDataCommonTable(const PnDataCommonTable& other) { *this = other; }

PnDataCommonTable& PnDataCommonTable::operator=(const PnDataCommonTable& other) {
  if (this == &other) return *this;
  m_imageLink = other.m_imageLink;
  m_recipeLink = other.m_recipeLink;
  m_rowLimit = other.m_rowLimit;
  m_familyValue = other.m_familyValue;
  m_customSizing = other.m_customSizing;
  m_relativePathPreference = other.m_relativePathPreference;
  m_checkAfterExpand = other.m_checkAfterExpand;
  // The target's earlier node goes too, so getSourceDocument() yields none until setSourceNode()
  // is called with a new one.
  m_sourceNode = ComXmlNode();
  return *this;
}

void PnDataCommonTable::reset() {
  m_imageLink.clear();
  m_recipeLink.clear();
  m_rowLimit = kDefaultRowLimit;
  m_familyValue = 0;
  m_customSizing = true;
  m_relativePathPreference = true;
  m_sourceNode = ComXmlNode();
}

std::optional<ComXmlDocument> PnDataCommonTable::getSourceDocument() const {
  if (m_sourceNode.isNull()) return std::nullopt;
  return m_sourceNode.ownerDocument();
}
