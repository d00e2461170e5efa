// ComXmlElement.cpp — element handles.
#include "com/ComXmlElement.h"

// Leaves a null handle unless the given node is an element.
ComXmlElement::ComXmlElement(const ComXmlNode& node) {
  if (!node.isNull() && node.nodeType() == ComXmlNodeType::eElement) m_anchor = node.m_anchor;
}
