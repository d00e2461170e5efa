// PnCatalogXmlDocuments.h — loading, checking and editing the catalog's XML documents.
#pragma once
#include "com/ComXmlDocument.h"
#include "com/ComXmlElement.h"
#include "com/ComXmlNode.h"
#include "com/ComXmlNodeList.h"
#include "ev/EvRmCString.h"

// Every catalog reader and writer loads its files through these. Documents are loaded
// synchronously; external entities and document type definitions are never fetched or
// expanded, on the first try as on the second (the XML layer has no resolver). Values
// are never written into selection patterns: patterns refer to them as bound variables.

// Loads the file into a new document; when that fails, switches validation and the
// resolution of external references off and loads once more. True when a load succeeded.
// `textsInElements` loads a document for bulk reading (ComXmlDocument::setTextsInElements).
bool createXmlDomDocument(ComXmlDocument& document, const EvRmCString& path, bool textsInElements = false);

// A catalog file: loaded as above, its root element "SitePart" (else "pXML") and its first
// "PnCIRules" element anywhere in the document; false when either is missing.
bool loadCatalogXmlDocument(ComXmlDocument& document, ComXmlElement& root, ComXmlElement& rules,
                            const EvRmCString& path);
// A part-family or catalog file without the rules requirement: loaded as above, with the
// root "SitePart" (else "pXML").
bool loadPartFamilyXmlDocument(ComXmlDocument& document, ComXmlElement& root, const EvRmCString& path);
// "PnPartParamCfg.xml" in the shared content folder of the catalog that the working
// drawing's settings name; one load.
bool loadPartParamConfigDocument(ComXmlDocument& document);

// The attribute's text; false, with `text` untouched, when the node has no such attribute.
bool getXmlAttributeText(const ComXmlNode& node, const EvRmCString& name, EvRmCString& text);
// Sets the attribute of an element; a node that is no element is left unchanged. True
// unless the node is null or the name is not an attribute name.
bool setXmlAttribute(ComXmlNode node, const EvRmCString& name, const EvRmCString& text);
// The first node the pattern selects from `from`, and all of them; null (an empty list) for
// a null node, no match or a pattern the document cannot run. Values are bound in `vars`.
ComXmlNode selectFirstXmlNode(const ComXmlNode& from, const std::wstring& pattern, const ComXmlPatternVars& vars = {});
ComXmlNodeList selectXmlNodes(const ComXmlNode& from, const std::wstring& pattern, const ComXmlPatternVars& vars = {});
// Replaces the element's children by one text node (none for an empty text); false for a
// null node or one that is no element.
bool setXmlElementText(const ComXmlNode& node, const EvRmCString& text);
// An element of the name appended last to the parent with the text as its content; the
// element is handed out (null on failure).
bool appendXmlTextElement(ComXmlDocument& document, const ComXmlNode& parent, const EvRmCString& name,
                          const EvRmCString& text, ComXmlNode& element);
// Creates a node of the type (element 1 or text 3; any other type fails) and appends it as
// the parent's last child; `node` is replaced by the new node, or null on failure.
bool appendXmlChildNode(ComXmlDocument& document, ComXmlNode parent, ComXmlNode& node, const EvRmCString& name,
                        int nodeType);
// Saves the document over the file through a temporary file. False, with the file and its
// permissions unchanged, when the file is read-only or a step fails; writers that mean to
// replace a read-only file clear its read-only attribute themselves first (winSetFileNormal).
bool saveCatalogXmlDocument(ComXmlDocument& document, const EvRmCString& path);

// The root's "id" of a file that loadPartFamilyXmlDocument accepts; empty otherwise.
EvRmCString readCatalogFileId(const EvRmCString& path);
// The text of the first "//pXML/Desc" of such a file; empty otherwise.
EvRmCString readCatalogFileDesc(const EvRmCString& path);
