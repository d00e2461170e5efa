// ComXmlDocument.h — an XML document: load, save, create nodes, parse errors and options.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "com/ComXmlElement.h"
#include "com/ComXmlNode.h"

class ComXmlDocumentState;

// A counted reference to an XML document, itself the document node of its tree (so it
// selects, appends and walks like any node). A new handle is a new empty document.
// Loading is synchronous. External entities and document type definitions are never
// fetched or expanded, whatever the validation and external-reference switches say:
// the switches are recorded for callers that set them and change nothing.
// Load and save answer success as a value; they do not throw.
class ComXmlDocument : public ComXmlNode {
public:
  ComXmlDocument();

  // Replaces the content with the file's (path as a wide text, the file in any encoding
  // the XML declaration or byte order mark names, UTF-8 otherwise). False when the file
  // cannot be read or parsed; the document is then empty and the parse error says why.
  bool load(const std::wstring& path);
  // As load, from text.
  bool loadXml(const std::wstring& text);
  // Writes the document as UTF-8 through a temporary file renamed into place. False, with
  // the file and its permissions unchanged, when the target is read-only (no owner write
  // bit) or any step fails.
  bool save(const std::wstring& path);
  // The bytes save writes, for a caller that writes them itself.
  std::string bytesToSave();
  // The document as text.
  std::wstring xml() const;

  // 0 after a successful load, else ComHr::kFail; the reason and the 1-based line and
  // column where parsing stopped (0 when the file could not be read).
  long parseErrorCode() const;
  std::wstring parseErrorReason() const;
  long parseErrorLine() const;
  long parseErrorLinePos() const;

  void setValidateOnParse(bool on);
  bool validateOnParse() const;
  void setResolveExternals(bool on);
  bool resolveExternals() const;
  // Off (the default): white-space-only text is dropped on load, text() trims and save
  // indents. On: text is kept as it stands and saved unchanged.
  void setPreserveWhiteSpace(bool on);
  bool preserveWhiteSpace() const;
  // Off (the default). On, for documents loaded to be read once by bulk readers: loads keep
  // the text an element begins with in the element itself instead of a text node of its
  // own, a tree of far fewer nodes. Views, text() and typed values, and selections of
  // elements and attributes read as ever; child lists and child walks do not show such a
  // text, so such a document is not one to edit or save.
  void setTextsInElements(bool on);
  bool textsInElements() const;

  // The root element; null when the document has none.
  ComXmlElement documentElement() const;
  // New nodes outside the tree until appended. A bad name throws (ComHr::kInvalidArg).
  ComXmlElement createElement(const std::wstring& name);
  ComXmlNode createTextNode(const std::wstring& text);

  // How many loads from files the process has run, successful or not (for tests).
  static long fileLoadCount();

private:
  explicit ComXmlDocument(std::shared_ptr<ComXmlNodeAnchor> anchor) : ComXmlNode(std::move(anchor)) {}
  ComXmlDocumentState& state() const;
  bool parse(const char* data, size_t size, bool utf8Only);
  // As parse, on the bytes of a file, which the document keeps (parsed in place).
  bool parseFile(std::unique_ptr<std::uint8_t[]> bytes, size_t size);

  friend class ComXmlNode;
};
