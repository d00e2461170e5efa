// ComXmlNodeView.h — a read-only view of a node of a loaded XML document, for bulk readers.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

// What a reader of large documents (family tables) needs and no more: walking children
// and siblings, element names and attribute values as the document's own UTF-8 bytes,
// and element texts without a copy where the element holds one piece of text. A view is
// two words: it neither counts references nor makes a handle, so it is valid only while
// its document lives and is not edited. A null view answers null views, false and
// nothing; it never throws.
class ComXmlNodeView {
public:
  ComXmlNodeView() = default;

  bool isNull() const { return m_node == nullptr; }
  // Views of one node are equal.
  friend bool operator==(const ComXmlNodeView& a, const ComXmlNodeView& b) { return a.m_node == b.m_node; }
  // The same for views of one node, different for views of different nodes (null: null).
  const void* identity() const { return m_node; }
  bool isElement() const;
  // An element with exactly this name (as written, prefix included).
  bool isElementNamed(const char* name) const;
  // The element name, or an empty text for other nodes.
  std::string_view name() const;

  ComXmlNodeView firstChild() const;
  ComXmlNodeView nextSibling() const;
  // The first element of that name below this node, in document order: what "//name"
  // selects first from a document and ".//name" from an element.
  ComXmlNodeView firstDescendantNamed(const char* name) const;
  // The first element of that name below this node that has the attribute, in document
  // order: what ".//name[@attribute]" selects first.
  ComXmlNodeView firstDescendantNamed(const char* name, const char* withAttribute) const;
  // firstDescendantNamed for several names in one walk: found[i] for names[i]. With
  // `unopened`, the walk does not enter an element of one of the names but appends it
  // there (those met before the walk ends): the answer is then exact once none of those
  // holds such an element (a caller that reads them knows; hasDescendantNamed tells for
  // the others).
  void firstDescendantsNamed(const char* const* names, std::size_t count, ComXmlNodeView* found,
                             std::vector<ComXmlNodeView>* unopened = nullptr) const;
  // Whether some element below this node has one of the names.
  bool hasDescendantNamed(const char* const* names, std::size_t count) const;

  // The attribute's value; std::nullopt when there is no such attribute or this is no
  // element.
  std::optional<std::string_view> attribute(const char* name) const;
  // Calls visit(name, value) for each attribute of the element in document order (for none
  // when this is no element): readers of several attributes walk them once.
  template <typename Visit>
  void forEachAttribute(Visit&& visit) const {
    using V = std::remove_reference_t<Visit>;
    forEachAttribute(const_cast<void*>(static_cast<const void*>(&visit)),
                     [](void* v, std::string_view name, std::string_view value) { (*static_cast<V*>(v))(name, value); });
  }
  // The element's text as ComXmlNode::text gives it (every descendant text and CDATA in
  // order; trimmed unless the document preserves white space), in UTF-8. It points into
  // the document, or into `scratch` when the element's text comes in several pieces.
  // `holdsElements`, when given, tells whether an element lies below this node.
  std::string_view text(std::string& scratch, bool* holdsElements = nullptr) const;

  // Calls visit(child, text) for each element child of that name, in order, with the
  // child's text as text() gives it; false as soon as visit answers false. `plain` is
  // cleared when another element lies below this node: a child element of another name,
  // an element inside a child, or a child left unvisited after visit answered false.
  template <typename Visit>
  bool forEachChildText(const char* name, std::string& scratch, bool& plain, Visit&& visit) const {
    using V = std::remove_reference_t<Visit>;
    return forEachChildText(name, scratch, plain, const_cast<void*>(static_cast<const void*>(&visit)),
                            [](void* v, ComXmlNodeView child, std::string_view text) {
                              return (*static_cast<V*>(v))(child, text);
                            });
  }

  // UTF-8 of the document made wide the way every other reader of the document gets it.
  static std::wstring widen(std::string_view utf8);

private:
  friend class ComXmlNode;
  using ChildTextVisitor = bool (*)(void* context, ComXmlNodeView child, std::string_view text);
  using AttributeVisitor = void (*)(void* context, std::string_view name, std::string_view value);
  void forEachAttribute(void* context, AttributeVisitor visit) const;
  bool forEachChildText(const char* name, std::string& scratch, bool& plain, void* context,
                        ChildTextVisitor visit) const;

  ComXmlNodeView(pugi::xml_node_struct* node, bool preserveWhiteSpace)
      : m_node(node), m_preserveWhiteSpace(preserveWhiteSpace) {}

  pugi::xml_node_struct* m_node = nullptr;
  bool m_preserveWhiteSpace = false;
};
