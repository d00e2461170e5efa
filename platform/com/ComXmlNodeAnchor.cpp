// ComXmlNodeAnchor.cpp — node handle records and their registration with the document.
#include "com/ComXmlNodeAnchor.h"

#include "com/ComXmlDocumentState.h"

ComXmlNodeAnchor::ComXmlNodeAnchor(std::shared_ptr<ComXmlDocumentState> state, pugi::xml_node node)
    : m_state(std::move(state)), m_node(node) {}

// m_node stays null; the element is read through owner's anchor, so it follows when that anchor is
// repointed.
ComXmlNodeAnchor::ComXmlNodeAnchor(std::shared_ptr<ComXmlDocumentState> state,
                                   pugi::xml_attribute attribute,
                                   std::shared_ptr<ComXmlNodeAnchor> owner)
    : m_state(std::move(state)), m_attribute(attribute), m_owner(std::move(owner)) {}

// An invalidated anchor skips forget. m_state is still held here, since members are destroyed
// after this body.
ComXmlNodeAnchor::~ComXmlNodeAnchor() {
  if (!isNull()) m_state->forget(this);
}

// Changes with repoint; null after invalidate.
const void* ComXmlNodeAnchor::key() const {
  if (m_attribute) return m_attribute.internal_object();
  return m_node.internal_object();
}
