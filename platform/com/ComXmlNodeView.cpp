// ComXmlNodeView.cpp — read-only walking of a loaded document's nodes.
#include "com/ComXmlNodeView.h"

#include <cstring>

#include <pugixml.hpp>

#include "com/ComXmlDocumentState.h"

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The same characters ComXmlNode::text trims; in UTF-8 they are single bytes that no
// other character's encoding contains, so trimming bytes trims the same characters.
std::string_view trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isXmlSpace(text[first])) ++first;
  while (last > first && isXmlSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool isText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// The position of the name among the names, -1 when absent. The first characters are
// compared before any whole name: most elements of a large document are not looked for.
int nameIndex(const char* name, const char* const* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (name[0] == names[i][0] && std::strcmp(name, names[i]) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool ComXmlNodeView::isElement() const { return pugi::xml_node(m_node).type() == pugi::node_element; }

bool ComXmlNodeView::isElementNamed(const char* name) const {
  const pugi::xml_node node(m_node);
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

std::string_view ComXmlNodeView::name() const {
  const pugi::xml_node node(m_node);
  return node.type() == pugi::node_element ? std::string_view(node.name()) : std::string_view();
}

ComXmlNodeView ComXmlNodeView::firstChild() const {
  return ComXmlNodeView(pugi::xml_node(m_node).first_child().internal_object(), m_preserveWhiteSpace);
}

ComXmlNodeView ComXmlNodeView::nextSibling() const {
  return ComXmlNodeView(pugi::xml_node(m_node).next_sibling().internal_object(), m_preserveWhiteSpace);
}

ComXmlNodeView ComXmlNodeView::firstDescendantNamed(const char* name) const {
  ComXmlNodeView found;
  firstDescendantsNamed(&name, 1, &found);
  return found;
}

void ComXmlNodeView::firstDescendantsNamed(const char* const* names, std::size_t count, ComXmlNodeView* found,
                                           std::vector<ComXmlNodeView>* unopened) const {
  std::size_t missing = count;
  for (std::size_t i = 0; i < count; ++i) found[i] = ComXmlNodeView();
  const pugi::xml_node root(m_node);
  if (!root || count == 0) return;
  pugi::xml_node node = root.first_child();
  while (node) {
    pugi::xml_node descend;
    if (node.type() == pugi::node_element) {
      const int named = nameIndex(node.name(), names, count);
      const ComXmlNodeView here(node.internal_object(), m_preserveWhiteSpace);
      if (named >= 0 && unopened != nullptr) unopened->push_back(here);
      if (named >= 0 && found[named].isNull()) {
        found[named] = here;
        // What lies further on cannot come before an element already found.
        if (--missing == 0) return;
      }
      // An element of one of the names is left unopened when asked; one holding a single
      // text holds no element, so its text is not walked.
      const bool leftUnopened = named >= 0 && unopened != nullptr;
      const pugi::xml_node child = leftUnopened ? pugi::xml_node() : node.first_child();
      if (child && !(isText(child) && !child.next_sibling())) descend = child;
    }
    if (descend) {
      node = descend;
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) return;
    node = node.next_sibling();
  }
}

bool ComXmlNodeView::hasDescendantNamed(const char* const* names, std::size_t count) const {
  const pugi::xml_node root(m_node);
  if (!root) return false;
  for (pugi::xml_node node = root.first_child(); node; node = ComXmlDocumentState::nextInSubtree(node, root))
    if (node.type() == pugi::node_element && nameIndex(node.name(), names, count) >= 0) return true;
  return false;
}

std::optional<std::string_view> ComXmlNodeView::attribute(const char* name) const {
  const pugi::xml_node node(m_node);
  if (node.type() != pugi::node_element) return std::nullopt;
  const pugi::xml_attribute found = node.attribute(name);
  if (!found) return std::nullopt;
  return std::string_view(found.value());
}

std::string_view ComXmlNodeView::text(std::string& scratch, bool* holdsElements) const {
  if (holdsElements != nullptr) *holdsElements = false;
  const pugi::xml_node node(m_node);
  if (!node) return {};
  if (node.type() != pugi::node_element && node.type() != pugi::node_document) return node.value();
  std::string_view text;
  const pugi::xml_node first = node.first_child();
  if (!first) {
    text = {};
  } else if (isText(first) && !first.next_sibling()) {
    // The usual cell: one piece of text, read where it lies.
    text = first.value();
  } else {
    scratch.clear();
    for (pugi::xml_node n = first; n; n = ComXmlDocumentState::nextInSubtree(n, node)) {
      if (isText(n)) scratch += n.value();
      if (holdsElements != nullptr && n.type() == pugi::node_element) *holdsElements = true;
    }
    text = scratch;
  }
  return m_preserveWhiteSpace ? text : trimmed(text);
}

bool ComXmlNodeView::forEachChildText(const char* name, std::string& scratch, bool& plain, void* context,
                                      ChildTextVisitor visit) const {
  for (pugi::xml_node child = pugi::xml_node(m_node).first_child(); child; child = child.next_sibling()) {
    // Texts and comments have no name; a processing instruction may share one, but it has
    // no children, so the usual cell below is always an element.
    const char* childName = child.name();
    const bool named = childName[0] == name[0] && std::strcmp(childName, name) == 0;
    if (!named) {
      if (child.type() == pugi::node_element) plain = false;
      continue;
    }
    std::string_view text;
    // The usual cell, one text and nothing else, in three calls; anything else the long way.
    const char* value = child.child_value();
    if (value[0] != '\0' && child.first_child() == child.last_child()) {
      text = m_preserveWhiteSpace ? std::string_view(value) : trimmed(value);
    } else {
      if (child.type() != pugi::node_element) continue;
      bool holdsElements = false;
      text = ComXmlNodeView(child.internal_object(), m_preserveWhiteSpace).text(scratch, &holdsElements);
      if (holdsElements) plain = false;
    }
    if (!visit(context, ComXmlNodeView(child.internal_object(), m_preserveWhiteSpace), text)) {
      plain = false;
      return false;
    }
  }
  return true;
}

std::wstring ComXmlNodeView::widen(std::string_view utf8) {
  std::wstring out;
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) return pugi::as_wide(std::string(utf8));
  out.resize(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = static_cast<wchar_t>(utf8[i]);
  return out;
}
