// ComXmlNode.h — a counted reference to one node of an XML document.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "com/ComXmlNodeView.h"
#include "com/ComXmlPatternVars.h"

class ComXmlDocument;
class ComXmlElement;
class ComXmlNodeList;
class ComXmlNodeAnchor;

// Node kinds by their component-model numbers.
enum class ComXmlNodeType {
  eInvalid = 0,
  eElement = 1,
  eAttribute = 2,
  eText = 3,
  eCData = 4,
  eProcessingInstruction = 7,
  eComment = 8,
  eDocument = 9,
  eDocumentType = 10,
};

// A cheap copyable handle to a node; it keeps the node's document alive. A handle may be
// null (a selection that found nothing); every operation on a null handle throws ComError
// (ComHr::kPointer). Otherwise operations throw ComError only for misuse that a caller
// cannot mean (a bad name, a node from another document, a node put where it cannot go,
// a pattern that does not translate); outcomes a caller checks come back as values:
// null handles, std::nullopt, false.
// Nodes that are created, cloned or removed stay usable through their handles until
// appended again or released; a removed attribute's handle becomes null.
class ComXmlNode {
public:
  ComXmlNode() = default;

  bool isNull() const;
  explicit operator bool() const { return !isNull(); }
  // Same node (two null handles are equal).
  friend bool operator==(const ComXmlNode& a, const ComXmlNode& b);
  // Whether both nodes belong to one document (false when either is null).
  bool isOfDocument(const ComXmlNode& other) const;

  ComXmlNodeType nodeType() const;
  // Element and attribute names as written ("xlink:href"); "#text", "#cdata-section",
  // "#comment", "#document"; the target of a processing instruction.
  std::wstring nodeName() const;

  // The parent: an element or the document; null for the document, an attribute and a
  // node outside the tree.
  ComXmlNode parent() const;
  ComXmlNode firstChild() const;
  ComXmlNode nextSibling() const;
  ComXmlNodeList childNodes() const;
  // Only the element children, in order.
  ComXmlNodeList childElements() const;
  ComXmlDocument ownerDocument() const;
  // This node as an element; null when it is none.
  ComXmlElement asElement() const;

  // Element and document: the text of all descendants, without leading and trailing white
  // space unless the document preserves white space. Other nodes: their value.
  std::wstring text() const;
  // Element: replaces the children by one text node. Text, comment, processing
  // instruction and attribute: sets the value. The document: throws (ComHr::kFail).
  void setText(const std::wstring& text);
  // Without a schema the typed value is the text; these read it as a number or flag,
  // std::nullopt when the whole text is not one ("true"/"1", "false"/"0" for flags).
  std::wstring typedValue() const { return text(); }
  std::optional<long> intValue() const;
  std::optional<double> doubleValue() const;
  std::optional<bool> boolValue() const;

  // The attribute's value; std::nullopt when the node has no such attribute or is not an
  // element. An attribute that is present and empty gives an empty text.
  std::optional<std::wstring> getAttribute(const std::wstring& name) const;
  // False and nothing changed when the node is not an element; throws on a bad name.
  bool setAttribute(const std::wstring& name, const std::wstring& value);
  // False when the node is not an element or has no such attribute.
  bool removeAttribute(const std::wstring& name);

  // Moves child (of the same document: a created, cloned, removed or tree node) to be
  // the last child, or the child before ref (null ref: last); returns the child.
  // Throws ComError for a null child, another document's node, an attribute or
  // document, a node into its own subtree, a second document element or text at
  // document level.
  ComXmlNode appendChild(const ComXmlNode& child);
  // A new element of the name as the last child, made where it goes: what appendChild of
  // a createElement node gives, without the node's copy out of the detached store. Throws
  // as those two do (a bad name, a node that holds no children, a second document element).
  ComXmlElement appendNewElement(const std::wstring& name);
  ComXmlNode insertBefore(const ComXmlNode& child, const ComXmlNode& ref);
  // False when child is not a child of this node (a null child throws). The removed
  // node stays usable.
  bool removeChild(const ComXmlNode& child);
  // Removes every child element of the name (as written, prefix included) and answers how
  // many, as removeChild of each would; no handle is made for them, so a child that no
  // handle refers into is freed, not kept. An attribute's handle removes none.
  int removeChildElements(const std::wstring& name);
  // A copy outside the tree, with or without its descendants (attributes always).
  ComXmlNode clone(bool deep) const;

  // Selection by pattern (see ComXmlPatternTranslator for the language; values are
  // referred to as {name} and bound in vars). Results come in document order.
  // Throws ComError (ComHr::kInvalidArg) when the pattern does not translate or names a
  // value that vars lacks.
  ComXmlNode selectSingleNode(const std::wstring& pattern,
                              const ComXmlPatternVars& vars = {}) const;
  ComXmlNodeList selectNodes(const std::wstring& pattern,
                             const ComXmlPatternVars& vars = {}) const;

  // A read-only view of the node for bulk readers (valid while the document is neither
  // edited nor released); a null view for a null handle or an attribute.
  ComXmlNodeView view() const;

protected:
  explicit ComXmlNode(std::shared_ptr<ComXmlNodeAnchor> anchor) : m_anchor(std::move(anchor)) {}
  // Throws ComError (ComHr::kPointer) when the handle is null.
  const ComXmlNodeAnchor& anchor() const;
  ComXmlNodeList select(const std::wstring& pattern, const ComXmlPatternVars& vars,
                        bool first) const;

  std::shared_ptr<ComXmlNodeAnchor> m_anchor;

  friend class ComXmlDocument;
  friend class ComXmlElement;
};
