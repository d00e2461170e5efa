// ComXmlNodeView.cpp — read-only walking of a loaded document's nodes.
#include "com/ComXmlNodeView.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include <pugixml.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A node or attribute handle holds the node's pointer and nothing else: it is tested and
// compared as that pointer without a call into the library.
using NodePointer = pugi::xml_node_struct*;
static_assert(sizeof(pugi::xml_node) == sizeof(NodePointer) && std::is_trivially_copyable_v<pugi::xml_node>);
static_assert(sizeof(pugi::xml_attribute) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_attribute>);
NodePointer pointerOf(pugi::xml_node node) { return std::bit_cast<NodePointer>(node); }

// trimmed, for a text that ends at its first NUL. Cell texts are mostly a few bytes: their
// end is looked for here before the library is asked.
std::string_view trimmed(const char* text) {
  while (isXmlSpace(*text)) ++text;
  constexpr std::size_t kShort = 16;
  std::size_t length = 0;
  while (length < kShort && text[length] != '\0') ++length;
  if (length == kShort) length += std::strlen(text + kShort);
  const char* end = text + length;
  while (end > text && isXmlSpace(end[-1])) --end;
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

// The NUL-terminated `name` is `wanted`, of `length` bytes.
bool isName(const char* name, const char* wanted, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (name[i] != wanted[i]) return false;
  return name[length] == '\0';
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

ComXmlNodeView ComXmlNodeView::firstDescendantNamed(const char* name, const char* withAttribute) const {
  const pugi::xml_node root(m_node);
  if (!root) return {};
  for (pugi::xml_node node = root.first_child(); node; node = ComXmlDocumentState::nextInSubtree(node, root))
    if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && node.attribute(withAttribute))
      return ComXmlNodeView(pointerOf(node), m_preserveWhiteSpace);
  return {};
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

void ComXmlNodeView::forEachAttribute(void* context, AttributeVisitor visit) const {
  const pugi::xml_node node(m_node);
  if (node.type() != pugi::node_element) return;
  for (pugi::xml_attribute attribute = node.first_attribute(); std::bit_cast<void*>(attribute) != nullptr;
       attribute = attribute.next_attribute())
    visit(context, attribute.name(), attribute.value());
}

std::string_view ComXmlNodeView::text(std::string& scratch, bool* holdsElements) const {
  if (holdsElements != nullptr) *holdsElements = false;
  const pugi::xml_node node(m_node);
  if (!node) return {};
  if (node.type() != pugi::node_element && node.type() != pugi::node_document) return node.value();
  // An element's own value is the text it begins with, in a document that keeps such texts
  // in their element (empty otherwise).
  const char* own = node.value();
  std::string_view text;
  const pugi::xml_node first = node.first_child();
  if (!first) {
    text = own;
  } else if (own[0] == '\0' && isText(first) && !first.next_sibling()) {
    // The usual cell: one piece of text, read where it lies.
    text = first.value();
  } else {
    scratch = own;
    for (pugi::xml_node n = first; n; n = ComXmlDocumentState::nextInSubtree(n, node)) {
      if (isText(n)) scratch += n.value();
      if (n.type() != pugi::node_element) continue;
      scratch += n.value();
      if (holdsElements != nullptr) *holdsElements = true;
    }
    text = scratch;
  }
  return m_preserveWhiteSpace ? text : trimmed(text);
}

bool ComXmlNodeView::forEachChildText(const char* name, std::string& scratch, bool& plain, void* context,
                                      ChildTextVisitor visit) const {
  const std::size_t nameLength = std::strlen(name);
  pugi::xml_node child = pugi::xml_node(m_node).first_child();
  const char* childName = pointerOf(child) != nullptr ? child.name() : nullptr;
  while (childName != nullptr) {
    // A large table's cells lie far apart in memory: the next one's bytes are asked for
    // while this one is read.
    const pugi::xml_node next = child.next_sibling();
    const char* nextName = pointerOf(next) != nullptr ? next.name() : nullptr;
    if (nextName != nullptr) __builtin_prefetch(nextName);
    // Texts and comments have no name; a processing instruction may share one, but it has
    // no children and no child value, so the usual cell below is always an element.
    if (isName(childName, name, nameLength)) {
      std::string_view text;
      bool read = true;
      // The usual cell, one text and nothing else, in a few calls: the text held in the
      // element itself (setTextsInElements) or its one child. Anything else the long way.
      const char* value = child.child_value();
      const NodePointer first = pointerOf(child.first_child());
      if (value[0] != '\0' && (first == nullptr || (first == pointerOf(child.last_child()) && child.value()[0] == '\0'))) {
        text = m_preserveWhiteSpace ? std::string_view(value) : trimmed(value);
      } else if (child.type() == pugi::node_element) {
        bool holdsElements = false;
        text = ComXmlNodeView(pointerOf(child), m_preserveWhiteSpace).text(scratch, &holdsElements);
        if (holdsElements) plain = false;
      } else {
        read = false;
      }
      if (read && !visit(context, ComXmlNodeView(pointerOf(child), m_preserveWhiteSpace), text)) {
        plain = false;
        return false;
      }
    } else if (child.type() == pugi::node_element) {
      plain = false;
    }
    child = next;
    childName = nextName;
  }
  return true;
}

#if defined(__SSE2__)
namespace {

// Widens 8 ASCII bytes to 8 characters; false (writing nothing) when one is not ASCII.
bool widenEight(const char* bytes, wchar_t* wide) {
  const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
  if ((_mm_movemask_epi8(block) & 0xff) != 0) return false;
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(block, zero);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(wide), _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + 4), _mm_unpackhi_epi16(low, zero));
  return true;
}

}  // namespace
#endif

std::wstring ComXmlNodeView::widen(std::string_view utf8) {
  static_assert(sizeof(wchar_t) == 4);
  const std::size_t size = utf8.size();
  const char* bytes = utf8.data();
  std::wstring out(size, L'\0');
  wchar_t* wide = out.data();
#if defined(__SSE2__)
  // Eight bytes at a time, the last eight overlapping those before: table texts are mostly
  // row ids and labels of 8 to 40 ASCII characters, each of which is its own character.
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 <= size; i += 8)
      if (!widenEight(bytes + i, wide + i)) return pugi::as_wide(std::string(utf8));
    if (size % 8 != 0 && !widenEight(bytes + size - 8, wide + size - 8)) return pugi::as_wide(std::string(utf8));
    return out;
  }
#endif
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80) return pugi::as_wide(std::string(utf8));
    wide[i] = static_cast<wchar_t>(byte);
  }
  return out;
}
