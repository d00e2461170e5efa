// ComXmlElement.h — a counted reference to an element of an XML document.
#pragma once
#include "com/ComXmlNode.h"

// A node handle that is either null or refers to an element.
class ComXmlElement : public ComXmlNode {
public:
  ComXmlElement() = default;
  // The node when it is an element, else a null handle.
  explicit ComXmlElement(const ComXmlNode& node);

  std::wstring tagName() const { return nodeName(); }
};
