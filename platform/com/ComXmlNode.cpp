// ComXmlNode.cpp — node handles: navigation, text, attributes, tree edits and selection.
#include "com/ComXmlNode.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlDocumentState.h"
#include "com/ComXmlElement.h"
#include "com/ComXmlNodeAnchor.h"
#include "com/ComXmlNodeList.h"
#include "com/ComXmlPatternTranslator.h"

namespace {

// pugixml's conversion; the usual all-ASCII text is copied straight into `out`, whose
// storage a caller may keep for the next text.
const char* utf8Into(std::string& out, const std::wstring& text) {
  // The cast to an unsigned type makes a negative wchar_t count as large, so only 0 to 0x7F
  // passes. Each such character is exactly one UTF-8 byte, which is why the output can take the
  // text's length. A single "é" sends the whole text through pugixml.
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; })) {
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), [](wchar_t c) { return static_cast<char>(c); });
  } else {
    out = pugi::as_utf8(text);
  }
  // Points into out, so it holds only until out is next changed or destroyed.
  return out.c_str();
}

// For callers that need a string of their own. Where c_str() is taken from the temporary result,
// it lasts to the end of that statement, long enough for the pugixml call it is passed to.
std::string utf8(const std::wstring& text) {
  std::string out;
  utf8Into(out, text);
  return out;
}

// Reused storage for names and values on their way into the tree.
std::string& scratchName() {
  // One buffer per thread keeps its capacity from call to call, so building a large tree does not
  // allocate for each name. The next use on the same thread overwrites it, so no pointer into it
  // may be kept.
  thread_local std::string text;
  return text;
}
std::string& scratchValue() {
  thread_local std::string text;
  return text;
}
std::wstring wide(const char* text) { return pugi::as_wide(text); }

bool isXmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Strips both ends and leaves inner white space alone: "  a b " gives first 2 and last 5, hence "a
// b". In a text of spaces only, first runs up to last, the second loop does not start and the
// result is empty.
std::wstring trimmed(const std::wstring& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && isXmlSpace(text[first])) ++first;
  while (last > first && isXmlSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The text and CDATA of every descendant, in document order.
std::string descendantText(pugi::xml_node root) {
  std::string out;
  // Elements are included because a load with textsInElements keeps an element's opening text as
  // the element's own value; otherwise that value is empty and adds nothing. An element is visited
  // before its children, so <a>x<b>y</b>z</a> gives "xyz" either way.
  for (pugi::xml_node node = root; node; node = ComXmlDocumentState::nextInSubtree(node, root))
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata || node.type() == pugi::node_element)
      out += node.value();
  return out;
}

ComXmlNodeType typeOf(pugi::xml_node node) {
  switch (node.type()) {
    case pugi::node_document: return ComXmlNodeType::eDocument;
    case pugi::node_element: return ComXmlNodeType::eElement;
    case pugi::node_pcdata: return ComXmlNodeType::eText;
    case pugi::node_cdata: return ComXmlNodeType::eCData;
    case pugi::node_comment: return ComXmlNodeType::eComment;
    // An XML declaration is reported as a processing instruction; nodeName gives it the name "xml"
    // to match.
    case pugi::node_pi:
    case pugi::node_declaration: return ComXmlNodeType::eProcessingInstruction;
    case pugi::node_doctype: return ComXmlNodeType::eDocumentType;
    case pugi::node_null: break;
  }
  return ComXmlNodeType::eInvalid;
}

// The detached node that holds node, or null when node is in the tree.
pugi::xml_node detachedTop(const ComXmlDocumentState& state, pugi::xml_node node) {
  // Climbs to the ancestor directly under the detached store: for b inside a detached <a><b/></a>
  // the answer is a.
  if (state.inTree(node)) return pugi::xml_node();
  while (node && !state.isDetachedTop(node)) node = node.parent();
  return node;
}

// A node counts as within itself; a null node is within nothing.
bool isWithin(pugi::xml_node node, pugi::xml_node subtree) {
  for (; node; node = node.parent())
    if (node == subtree) return true;
  return false;
}

// The whole trimmed text must be one number: " 42 " gives 42, while "42x", an empty text or a
// value out of Number's range gives nullopt.
template <typename Number>
std::optional<Number> parseNumber(const std::wstring& text) {
  std::string digits = utf8(trimmed(text));
  std::string_view view(digits);
  // std::from_chars takes no leading plus, so one is dropped: "+7" is read as "7". The plus stays
  // in "+-7", which then fails instead of being read as -7.
  if (view.size() > 1 && view.front() == '+' && view[1] != '-') view.remove_prefix(1);
  Number value{};
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (view.empty() || error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return value;
}

// The query keeps using the variable set it was compiled with, so bound must outlive the returned
// query.
pugi::xpath_query compile(const std::wstring& pattern, const ComXmlPatternVars& vars,
                          pugi::xpath_variable_set& bound) {
  ComXmlPatternTranslator::Translation translation = ComXmlPatternTranslator::cached(pattern);
  if (!translation.ok)
    throw ComError(ComHr::kInvalidArg, L"pattern \"" + pattern + L"\": " + translation.error);
  for (const auto& [name, value] : vars.entries()) {
    // Values are bound as XPath string variables and not pasted into the pattern, so quotes in a
    // value need no escaping. Adding a name that is already there returns the same variable, and
    // the later value wins.
    pugi::xpath_variable* variable = bound.add(utf8(name).c_str(), pugi::xpath_type_string);
    if (variable) variable->set(utf8(value).c_str());
  }
  return pugi::xpath_query(translation.xpath.c_str(), &bound);
}

// Runs a pattern from context: all matches in document order, or (first) the first one.
pugi::xpath_node_set evaluate(const std::wstring& pattern, const ComXmlPatternVars& vars,
                              const pugi::xpath_node& context, bool first) {
  // Both compiling and evaluating can throw pugixml's exception, for instance when the expression
  // does not yield nodes. Callers see it as a ComError that names the pattern.
  try {
    // Declared before the query so that it is destroyed after it.
    pugi::xpath_variable_set bound;
    pugi::xpath_query query = compile(pattern, vars, bound);
    if (first) {
      pugi::xpath_node hit = query.evaluate_node(context);
      return hit ? pugi::xpath_node_set(&hit, &hit + 1) : pugi::xpath_node_set();
    }
    pugi::xpath_node_set found = query.evaluate_node_set(context);
    // pugixml may return matches in another order, so document order has to be asked for.
    found.sort();
    return found;
  } catch (const pugi::xpath_exception& e) {
    throw ComError(ComHr::kInvalidArg, L"pattern \"" + pattern + L"\": " + wide(e.what()));
  }
}

}  // namespace

// A handle is null when it never had an anchor, or when its anchor was invalidated because the
// attribute was removed. All copies of such a handle turn null together, since they share the
// anchor.
bool ComXmlNode::isNull() const { return !m_anchor || m_anchor->isNull(); }

bool ComXmlNode::isOfDocument(const ComXmlNode& other) const {
  return !isNull() && !other.isNull() && &m_anchor->state() == &other.m_anchor->state();
}

bool operator==(const ComXmlNode& a, const ComXmlNode& b) {
  // Two null handles are equal, and a null one equals no other. Testing this first also keeps
  // key() from being reached through a missing anchor.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.m_anchor->key() == b.m_anchor->key();
}

// The gate by which the other methods reach the node: a null handle ends here with kPointer, so
// they can use the reference without a check of their own.
const ComXmlNodeAnchor& ComXmlNode::anchor() const {
  if (isNull()) throw ComError(ComHr::kPointer, L"operation on a null XML node");
  return *m_anchor;
}

ComXmlNodeType ComXmlNode::nodeType() const {
  const ComXmlNodeAnchor& a = anchor();
  return a.isAttribute() ? ComXmlNodeType::eAttribute : typeOf(a.node());
}

std::wstring ComXmlNode::nodeName() const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute()) return wide(a.attribute().name());
  pugi::xml_node node = a.node();
  switch (node.type()) {
    case pugi::node_pcdata: return L"#text";
    case pugi::node_cdata: return L"#cdata-section";
    case pugi::node_comment: return L"#comment";
    case pugi::node_document: return L"#document";
    case pugi::node_declaration: return L"xml";
    case pugi::node_doctype: {
      // The value holds everything after the keyword, so it is cut at the first space or bracket:
      // "note [<!ELEMENT note ANY>]" gives "note". With neither present, find_first_of returns
      // npos and the whole value is the name.
      std::wstring value = wide(node.value());
      return value.substr(0, value.find_first_of(L" \t\r\n["));
    }
    default: return wide(node.name());
  }
}

ComXmlNode ComXmlNode::parent() const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute()) return ComXmlNode();
  pugi::xml_node parent = a.node().parent();
  // The detached store is itself a document node; it is hidden here, so a created or removed node
  // shows no parent.
  if (!parent || parent == a.state().detachedStore()) return ComXmlNode();
  return ComXmlNode(a.state().anchorFor(parent));
}

ComXmlNode ComXmlNode::firstChild() const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute()) return ComXmlNode();
  // Without a child, anchorFor gets a null node and returns null, which makes a null handle.
  return ComXmlNode(a.state().anchorFor(a.node().first_child()));
}

ComXmlNode ComXmlNode::nextSibling() const {
  const ComXmlNodeAnchor& a = anchor();
  // Detached nodes share the store as parent but are not each other's siblings.
  if (a.isAttribute() || a.state().isDetachedTop(a.node())) return ComXmlNode();
  return ComXmlNode(a.state().anchorFor(a.node().next_sibling()));
}

ComXmlNodeList ComXmlNode::childNodes() const {
  const ComXmlNodeAnchor& a = anchor();
  // The list is a snapshot of handles: later edits neither add to it nor shorten it, and its
  // handles keep removed nodes alive in the detached store.
  std::vector<ComXmlNode> nodes;
  if (!a.isAttribute())
    for (pugi::xml_node child : a.node().children())
      nodes.push_back(ComXmlNode(a.state().anchorFor(child)));
  return ComXmlNodeList(std::move(nodes));
}

ComXmlNodeList ComXmlNode::childElements() const {
  const ComXmlNodeAnchor& a = anchor();
  std::vector<ComXmlNode> nodes;
  if (!a.isAttribute())
    for (pugi::xml_node child : a.node().children())
      if (child.type() == pugi::node_element)
        nodes.push_back(ComXmlNode(a.state().anchorFor(child)));
  return ComXmlNodeList(std::move(nodes));
}

ComXmlDocument ComXmlNode::ownerDocument() const {
  const ComXmlNodeAnchor& a = anchor();
  // Built on the main tree even when this node is detached, so the caller never gets the store as
  // a document.
  return ComXmlDocument(a.state().anchorFor(a.state().tree()));
}

ComXmlElement ComXmlNode::asElement() const { return ComXmlElement(*this); }

std::wstring ComXmlNode::text() const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute()) return wide(a.attribute().value());
  pugi::xml_node node = a.node();
  // Text, CDATA, comments and the like return their value untrimmed, whatever preserveWhiteSpace
  // says.
  if (node.type() != pugi::node_element && node.type() != pugi::node_document)
    return wide(node.value());
  std::wstring text = wide(descendantText(node).c_str());
  // Only the ends of the joined text are trimmed: <a> x <b>y </b></a> gives "x y".
  return a.state().preserveWhiteSpace ? text : trimmed(text);
}

void ComXmlNode::setText(const std::wstring& text) {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute()) {
    a.attribute().set_value(utf8(text).c_str());
    return;
  }
  pugi::xml_node node = a.node();
  switch (node.type()) {
    // Children leave through detach, so handles into them stay valid. An empty text adds no text
    // node.
    case pugi::node_element:
      while (pugi::xml_node child = node.first_child()) a.state().detach(child);
      if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(utf8Into(scratchValue(), text));
      return;
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      node.set_value(utf8(text).c_str());
      return;
    default:
      throw ComError(ComHr::kFail, L"the text of a " + nodeName() + L" node cannot be set");
  }
}

// Text such as "1.5" gives nullopt and is not cut to 1, since parsing must reach the end.
std::optional<long> ComXmlNode::intValue() const { return parseNumber<long>(text()); }

std::optional<double> ComXmlNode::doubleValue() const { return parseNumber<double>(text()); }

std::optional<bool> ComXmlNode::boolValue() const {
  std::wstring value = trimmed(text());
  // The comparison is case-sensitive: "True" gives nullopt, not true.
  if (value == L"true" || value == L"1") return true;
  if (value == L"false" || value == L"0") return false;
  return std::nullopt;
}

std::optional<std::wstring> ComXmlNode::getAttribute(const std::wstring& name) const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute() || a.node().type() != pugi::node_element) return std::nullopt;
  pugi::xml_attribute attribute = a.node().attribute(utf8(name).c_str());
  // nullopt means absent, which differs from an attribute that is present with an empty value.
  if (!attribute) return std::nullopt;
  return wide(attribute.value());
}

bool ComXmlNode::setAttribute(const std::wstring& name, const std::wstring& value) {
  const ComXmlNodeAnchor& a = anchor();
  // Checked before the node's kind, so a bad name throws even on a node where a good one would
  // only return false.
  if (!ComXmlDocumentState::isXmlName(name))
    throw ComError(ComHr::kInvalidArg, L"not an attribute name: " + name);
  if (a.isAttribute() || a.node().type() != pugi::node_element) return false;
  const char* key = utf8Into(scratchName(), name);
  pugi::xml_attribute attribute = a.node().attribute(key);
  // An attribute that exists is reused, so it keeps its position and the handles to it remain
  // valid; only a missing one is appended.
  if (!attribute) attribute = a.node().append_attribute(key);
  return attribute.set_value(utf8Into(scratchValue(), value));
}

bool ComXmlNode::removeAttribute(const std::wstring& name) {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute() || a.node().type() != pugi::node_element) return false;
  pugi::xml_attribute attribute = a.node().attribute(utf8(name).c_str());
  if (!attribute) return false;
  // Goes through the state, which turns handles to the attribute null before pugixml frees it.
  a.state().removeAttribute(a.node(), attribute);
  return true;
}

ComXmlNode ComXmlNode::appendChild(const ComXmlNode& child) { return insertBefore(child, ComXmlNode()); }

ComXmlElement ComXmlNode::appendNewElement(const std::wstring& name) {
  const ComXmlNodeAnchor& self = anchor();
  if (!ComXmlDocumentState::isXmlName(name))
    throw ComError(ComHr::kInvalidArg, L"not an element name: " + name);
  // An attribute becomes a null node here, whose type fails the next test, so one check refuses
  // every kind that cannot hold children.
  pugi::xml_node parent = self.isAttribute() ? pugi::xml_node() : self.node();
  if (parent.type() != pugi::node_element && parent.type() != pugi::node_document)
    throw ComError(ComHr::kFail, L"a " + nodeName() + L" node holds no children");
  if (parent.type() == pugi::node_document &&
      parent.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
    throw ComError(ComHr::kFail, L"a document holds one document element");
  // The element is created in its final place, which spares the copy and the re-pointing of
  // anchors that a node coming from the detached store needs.
  pugi::xml_node element = parent.append_child(utf8Into(scratchName(), name));
  if (!element) throw ComError(ComHr::kFail, L"the node cannot be inserted here");
  return ComXmlElement(ComXmlNode(self.state().anchorFor(element)));
}

ComXmlNode ComXmlNode::insertBefore(const ComXmlNode& child, const ComXmlNode& ref) {
  const ComXmlNodeAnchor& self = anchor();
  if (child.isNull()) throw ComError(ComHr::kPointer, L"inserting a null XML node");
  const ComXmlNodeAnchor& moving = child.anchor();
  ComXmlDocumentState& state = self.state();
  // place moves nodes only between the tree and detached store of one state, and each state
  // registers its own anchors, so a foreign node is refused.
  if (&moving.state() != &state)
    throw ComError(ComHr::kInvalidArg, L"the node belongs to another document");
  if (moving.isAttribute() || moving.node().type() == pugi::node_document)
    throw ComError(ComHr::kInvalidArg, L"attributes and documents are not children");
  pugi::xml_node parent = self.isAttribute() ? pugi::xml_node() : self.node();
  if (parent.type() != pugi::node_element && parent.type() != pugi::node_document)
    throw ComError(ComHr::kFail, L"a " + nodeName() + L" node holds no children");
  pugi::xml_node node = moving.node();
  if (parent.type() == pugi::node_document) {
    pugi::xml_node root = parent.find_child(
        [](pugi::xml_node n) { return n.type() == pugi::node_element; });
    // The comparison with node lets the present document element be moved among its siblings, such
    // as past a comment.
    if (node.type() == pugi::node_element && root && root != node)
      throw ComError(ComHr::kFail, L"a document holds one document element");
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
      throw ComError(ComHr::kFail, L"a document holds no text");
  }
  pugi::xml_node before;
  if (!ref.isNull()) {
    const ComXmlNodeAnchor& r = ref.anchor();
    // A stale or foreign reference is an error, not a request to append; only a null one means the
    // end.
    if (&r.state() != &state || r.isAttribute() || r.node().parent() != parent)
      throw ComError(ComHr::kInvalidArg, L"the reference node is not a child of this node");
    before = r.node();
    // Inserting a node before itself leaves it where it is.
    if (before == node) return child;
  }
  // A move out of the detached store makes a copy and frees the original, so node must not be used
  // after this. The caller's handle still works, because its anchor is pointed at the copy.
  if (!state.place(node, parent, before))
    throw ComError(ComHr::kFail, L"the node cannot be inserted here");
  state.sweepDetached();
  return child;
}

bool ComXmlNode::removeChild(const ComXmlNode& child) {
  const ComXmlNodeAnchor& self = anchor();
  // A null child throws here, whereas a node that is not a child of this one gives false.
  const ComXmlNodeAnchor& removing = child.anchor();
  if (&removing.state() != &self.state() || removing.isAttribute() || self.isAttribute())
    return false;
  if (removing.node().parent() != self.node()) return false;
  // The caller's handle refers to the node, so detach keeps it in the detached store, ready to be
  // inserted again.
  self.state().detach(removing.node());
  return true;
}

int ComXmlNode::removeChildElements(const std::wstring& name) {
  const ComXmlNodeAnchor& self = anchor();
  if (self.isAttribute()) return 0;
  const std::string wanted = utf8(name);
  int removed = 0;
  for (pugi::xml_node child = self.node().first_child(); child;) {
    // Read before detach, which frees the child or moves it to the store; either way its sibling
    // link would no longer lead on through this parent.
    const pugi::xml_node next = child.next_sibling();
    // Looks at direct children only and compares the full name, prefix included: "a" does not
    // match "x:a".
    if (child.type() == pugi::node_element && wanted == child.name()) {
      self.state().detach(child);
      ++removed;
    }
    child = next;
  }
  return removed;
}

ComXmlNode ComXmlNode::clone(bool deep) const {
  const ComXmlNodeAnchor& a = anchor();
  if (a.isAttribute() || a.node().type() == pugi::node_document)
    throw ComError(ComHr::kNotImpl, L"attributes and documents are not cloned");
  ComXmlDocumentState& state = a.state();
  // Must come before the copy is made: a copy without a handle would look unused to the sweep and
  // be freed.
  state.sweepDetached();
  pugi::xml_node node = a.node();
  pugi::xml_node copy;
  // Only elements differ between deep and shallow; the other kinds accepted here have no children,
  // so a full copy serves both.
  if (deep || node.type() != pugi::node_element) {
    copy = state.detachedStore().append_copy(node);
  } else {
    copy = state.detachedStore().append_child(node.name());
    // A shallow copy takes the name and attributes but no children.
    for (pugi::xml_attribute attribute : node.attributes()) copy.append_copy(attribute);
  }
  return ComXmlNode(state.anchorFor(copy));
}

ComXmlNodeView ComXmlNode::view() const {
  if (isNull() || m_anchor->isAttribute()) return {};
  // The view gets the bare node pointer, not the anchor, so it does not keep the document alive
  // and does not follow a node that is copied between tree and store.
  return ComXmlNodeView(m_anchor->node().internal_object(), m_anchor->state().preserveWhiteSpace);
}

ComXmlNode ComXmlNode::selectSingleNode(const std::wstring& pattern,
                                        const ComXmlPatternVars& vars) const {
  return select(pattern, vars, true).item(0);
}

ComXmlNodeList ComXmlNode::selectNodes(const std::wstring& pattern,
                                       const ComXmlPatternVars& vars) const {
  return select(pattern, vars, false);
}

ComXmlNodeList ComXmlNode::select(const std::wstring& pattern, const ComXmlPatternVars& vars,
                                  bool first) const {
  const ComXmlNodeAnchor& a = anchor();
  ComXmlDocumentState& state = a.state();
  // An attribute is paired with its element, without which a step to the parent would lead
  // nowhere.
  pugi::xpath_node context = a.isAttribute()
                                 ? pugi::xpath_node(a.attribute(), a.attributeOwner())
                                 : pugi::xpath_node(a.node());
  // From a node outside the tree, "//" must not reach other detached nodes, so every
  // match is looked at there.
  pugi::xml_node top = detachedTop(state, a.placement());
  // Asking for one match is enough only inside the tree. With a and b both detached, "//" from b
  // may meet a first; stopping there would leave nothing after the filter below, though b holds a
  // match.
  pugi::xpath_node_set found = evaluate(pattern, vars, context, first && !top);
  std::vector<ComXmlNode> nodes;
  for (const pugi::xpath_node& hit : found) {
    // An attribute has no place of its own in the tree, so its element decides whether the match
    // lies within top.
    pugi::xml_node placement = hit.attribute() ? hit.parent() : hit.node();
    if (top && !isWithin(placement, top)) continue;
    nodes.push_back(ComXmlNode(hit.attribute() ? state.anchorFor(hit.attribute(), hit.parent())
                                               : state.anchorFor(hit.node())));
    // Reached only for a match that passed the filter, so matches are in document order and the
    // first accepted one is the answer.
    if (first) break;
  }
  return ComXmlNodeList(std::move(nodes));
}
