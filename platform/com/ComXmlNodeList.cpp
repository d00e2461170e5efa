// ComXmlNodeList.cpp — node lists.
#include "com/ComXmlNodeList.h"

// Checked before the cast, which would make -1 a huge index.
ComXmlNode ComXmlNodeList::item(long index) const {
  if (index < 0 || index >= length()) return ComXmlNode();
  return m_nodes[static_cast<size_t>(index)];
}
