// PnCatalogXmlDocuments.cpp — document loads with root checks, attribute and child helpers.
#include "catalog/PnCatalogXmlDocuments.h"

#include "catalog/PnCatalogConstants.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "com/ComError.h"

namespace {

constexpr int kElementNode = 1;
constexpr int kTextNode = 3;

// The catalog's root element: "SitePart", else "pXML".
ComXmlElement selectCatalogRoot(const ComXmlDocument& document) {
  // Both patterns start at the document node, so they match the top element alone; "pXML" is tried
  // when no "SitePart" is there.
  ComXmlElement root(document.selectSingleNode(L"SitePart"));
  if (root.isNull()) root = ComXmlElement(document.selectSingleNode(L"pXML"));
  return root;
}

}  // namespace

bool createXmlDomDocument(ComXmlDocument& document, const EvRmCString& path, bool textsInElements) {
  // A fresh document drops content and settings of an earlier load. The options are set before
  // load because they govern how the file is parsed.
  document = ComXmlDocument();
  document.setTextsInElements(textsInElements);
  if (document.load(path)) return true;
  // The second try as the catalog has always made it; nothing external is resolved either way.
  document.setValidateOnParse(false);
  document.setResolveExternals(false);
  return document.load(path);
}

bool loadCatalogXmlDocument(ComXmlDocument& document, ComXmlElement& root, ComXmlElement& rules,
                            const EvRmCString& path) {
  // Both outputs are cleared first, so a failed load cannot leave them pointing into an earlier
  // document.
  root = ComXmlElement();
  rules = ComXmlElement();
  if (!createXmlDomDocument(document, path)) return false;
  root = selectCatalogRoot(document);
  if (root.isNull()) return false;
  // Unlike the root patterns, "//" searches at every depth. When no rules are found the answer is
  // false, although document and root are already filled.
  rules = ComXmlElement(document.selectSingleNode(L"//PnCIRules"));
  return !rules.isNull();
}

bool loadPartFamilyXmlDocument(ComXmlDocument& document, ComXmlElement& root, const EvRmCString& path) {
  root = ComXmlElement();
  if (!createXmlDomDocument(document, path)) return false;
  root = selectCatalogRoot(document);
  return !root.isNull();
}

bool loadPartParamConfigDocument(ComXmlDocument& document) {
  PnPartCatalogId id;
  PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  if (catalog == nullptr) return false;
  document = ComXmlDocument();
  // Folder text and file name are joined with nothing between them, so a separator has to be part
  // of one of the two.
  return document.load(catalog->getSharedContentPath() + PnCatalogText::kPartParamConfigFile);
}

bool getXmlAttributeText(const ComXmlNode& node, const EvRmCString& name, EvRmCString& text) {
  if (node.isNull()) return false;
  const std::optional<std::wstring> value = node.getAttribute(name);
  // A missing attribute is told apart from an empty one: the empty one answers true and sets
  // `text` to "".
  if (!value) return false;
  text = *value;
  return true;
}

bool setXmlAttribute(ComXmlNode node, const EvRmCString& name, const EvRmCString& text) {
  if (node.isNull()) return false;
  // A ComError becomes the answer false, so callers test one result; other exceptions pass
  // through.
  try {
    node.setAttribute(name, text);
  } catch (const ComError&) {
    return false;
  }
  return true;
}

ComXmlNode selectFirstXmlNode(const ComXmlNode& from, const std::wstring& pattern, const ComXmlPatternVars& vars) {
  if (from.isNull()) return {};
  try {
    return from.selectSingleNode(pattern, vars);
  } catch (const ComError&) {
    return {};
  }
}

ComXmlNodeList selectXmlNodes(const ComXmlNode& from, const std::wstring& pattern, const ComXmlPatternVars& vars) {
  if (from.isNull()) return {};
  try {
    return from.selectNodes(pattern, vars);
  } catch (const ComError&) {
    return {};
  }
}

bool setXmlElementText(const ComXmlNode& node, const EvRmCString& text) {
  ComXmlElement element(node);
  // The conversion gives null for a node that is no element, so this one test covers both
  // refusals.
  if (element.isNull()) return false;
  try {
    element.setText(text);
  } catch (const ComError&) {
    return false;
  }
  return true;
}

bool appendXmlTextElement(ComXmlDocument& document, const ComXmlNode& parent, const EvRmCString& name,
                          const EvRmCString& text, ComXmlNode& element) {
  // The order matters: the append fills `element`, which the text step then writes to, and a
  // failed append skips that step.
  return appendXmlChildNode(document, parent, element, name, kElementNode) && setXmlElementText(element, text);
}

bool appendXmlChildNode(ComXmlDocument& document, ComXmlNode parent, ComXmlNode& node, const EvRmCString& name,
                        int nodeType) {
  // `parent` is a copy, so a caller may pass one variable as both parent and node without this
  // reset clearing the parent.
  node = ComXmlNode();
  if (parent.isNull()) return false;
  try {
    // An element is made in place; only a text node goes through the detached store.
    if (nodeType == kElementNode) {
      // Creating in place takes the document from the parent, so a parent of another document has
      // to be refused explicitly.
      if (!parent.isOfDocument(document)) return false;
      node = parent.appendNewElement(name);
    }
    else if (nodeType == kTextNode) node = parent.appendChild(document.createTextNode(name));
    else return false;
  } catch (const ComError&) {
    node = ComXmlNode();
    return false;
  }
  return true;
}

bool saveCatalogXmlDocument(ComXmlDocument& document, const EvRmCString& path) {
  if (path.isEmpty()) return false;
  return document.save(path);
}

EvRmCString readCatalogFileId(const EvRmCString& path) {
  ComXmlDocument document;
  ComXmlElement root;
  EvRmCString id;
  // The answer of the attribute read can be ignored, because it leaves `id` empty when the root
  // has no such attribute.
  if (loadPartFamilyXmlDocument(document, root, path)) getXmlAttributeText(root, L"id", id);
  return id;
}

EvRmCString readCatalogFileDesc(const EvRmCString& path) {
  ComXmlDocument document;
  ComXmlElement root;
  if (!loadPartFamilyXmlDocument(document, root, path)) return {};
  // The pattern looks for "pXML" at any depth, so a file with the root "SitePart" gives a
  // description too if it holds such an element further down.
  const ComXmlNode desc = document.selectSingleNode(L"//pXML/Desc");
  return desc.isNull() ? EvRmCString() : EvRmCString(desc.typedValue());
}
