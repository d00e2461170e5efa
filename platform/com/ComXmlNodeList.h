// ComXmlNodeList.h — the nodes a selection or a child walk found, in document order.
#pragma once
#include <vector>

#include "com/ComXmlNode.h"

// A fixed list of node handles: later changes to the document do not change it.
class ComXmlNodeList {
public:
  ComXmlNodeList() = default;
  explicit ComXmlNodeList(std::vector<ComXmlNode> nodes) : m_nodes(std::move(nodes)) {}

  long length() const { return static_cast<long>(m_nodes.size()); }
  // The node at index; a null handle outside 0 .. length()-1.
  ComXmlNode item(long index) const;

  std::vector<ComXmlNode>::const_iterator begin() const { return m_nodes.begin(); }
  std::vector<ComXmlNode>::const_iterator end() const { return m_nodes.end(); }

private:
  std::vector<ComXmlNode> m_nodes;
};
