// ComXmlNodeAnchor.h — the shared record behind XML node handles: which node of which document.
#pragma once
#include <memory>
#include <pugixml.hpp>

class ComXmlDocumentState;

// One anchor per node (or attribute) that some handle refers to; the handles share it.
// The document re-points the anchor when the node moves between its tree and its store
// of detached nodes, so a handle never refers to freed memory.
class ComXmlNodeAnchor {
public:
  ComXmlNodeAnchor(std::shared_ptr<ComXmlDocumentState> state, pugi::xml_node node);
  ComXmlNodeAnchor(std::shared_ptr<ComXmlDocumentState> state, pugi::xml_attribute attribute,
                   std::shared_ptr<ComXmlNodeAnchor> owner);
  ~ComXmlNodeAnchor();
  ComXmlNodeAnchor(const ComXmlNodeAnchor&) = delete;
  ComXmlNodeAnchor& operator=(const ComXmlNodeAnchor&) = delete;

  ComXmlDocumentState& state() const { return *m_state; }
  const std::shared_ptr<ComXmlDocumentState>& sharedState() const { return m_state; }

  // The node; null for an attribute anchor or one whose attribute was removed.
  pugi::xml_node node() const { return m_node; }
  // The attribute and the element that holds it, for an attribute anchor.
  pugi::xml_attribute attribute() const { return m_attribute; }
  pugi::xml_node attributeOwner() const { return m_owner ? m_owner->node() : pugi::xml_node(); }
  bool isAttribute() const { return static_cast<bool>(m_owner); }
  bool isNull() const { return !m_node && !m_attribute; }
  // The element whose ancestry decides where this anchor lives in the tree.
  pugi::xml_node placement() const { return isAttribute() ? attributeOwner() : m_node; }
  const void* key() const;

  // Used by the document only.
  void repoint(pugi::xml_node node) { m_node = node; }
  void repoint(pugi::xml_attribute attribute) { m_attribute = attribute; }
  void invalidate() { m_node = pugi::xml_node(); m_attribute = pugi::xml_attribute(); }

private:
  std::shared_ptr<ComXmlDocumentState> m_state;
  pugi::xml_node m_node;
  pugi::xml_attribute m_attribute;
  std::shared_ptr<ComXmlNodeAnchor> m_owner;
};
