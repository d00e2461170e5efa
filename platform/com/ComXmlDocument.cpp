// ComXmlDocument.cpp — loading, saving and node creation of XML documents.
#include "com/ComXmlDocument.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>

#include <pugixml.hpp>

#include "com/ComError.h"
#include "com/ComXmlDocumentState.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "com/ComXmlNodeAnchor.h"

namespace {

std::atomic<long> g_fileLoads{0};

// The DOCTYPE is kept as text so a save writes it back; pugixml neither expands the
// entities it declares nor fetches anything it names.
unsigned parseOptions(const ComXmlDocumentState& state) {
  unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                     pugi::parse_pi | pugi::parse_comments;
  if (state.preserveWhiteSpace) options |= pugi::parse_ws_pcdata;
  if (state.textsInElements) options |= pugi::parse_embed_pcdata;
  return options;
}

// Collects the serialised text in one growing string, without a stream's buffer between.
class StringWriter : public pugi::xml_writer {
public:
  explicit StringWriter(std::string& out) : m_out(out) {}
  void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
  std::string& m_out;
};

std::string serialize(const pugi::xml_document& tree, bool preserveWhiteSpace) {
  std::string text;
  StringWriter out(text);
  unsigned flags = preserveWhiteSpace ? pugi::format_raw : pugi::format_indent;
  tree.save(out, "  ", flags, pugi::encoding_utf8);
  return text;
}

void setError(ComXmlDocumentState& state, std::wstring reason, long line, long linePos) {
  state.parseErrorCode = ComHr::kFail;
  state.parseErrorReason = std::move(reason);
  state.parseErrorLine = line;
  state.parseErrorLinePos = linePos;
}

// Records the outcome of a parse; a failed one leaves the document empty, with the error
// and where in `data` parsing stopped.
bool finishParse(ComXmlDocumentState& s, const pugi::xml_parse_result& result, const char* data, size_t size) {
  if (result) {
    s.parseErrorCode = 0;
    s.parseErrorReason.clear();
    s.parseErrorLine = 0;
    s.parseErrorLinePos = 0;
    return true;
  }
  // A failed load leaves the document empty, not half read.
  s.tree().reset();
  s.source.reset();
  long line = 1;
  long linePos = 1;
  size_t stop = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), size);
  for (size_t i = 0; i < stop; ++i) {
    if (data[i] == '\n') {
      ++line;
      linePos = 1;
    } else {
      ++linePos;
    }
  }
  setError(s, pugi::as_wide(result.description()), line, linePos);
  return false;
}

}  // namespace

ComXmlDocument::ComXmlDocument() {
  auto state = std::make_shared<ComXmlDocumentState>();
  m_anchor = state->anchorFor(state->tree());
}

ComXmlDocumentState& ComXmlDocument::state() const { return anchor().state(); }

bool ComXmlDocument::parse(const char* data, size_t size, bool utf8Only) {
  ComXmlDocumentState& s = state();
  // Nodes that handles still refer to move out of the tree before it is replaced.
  s.clearTree();
  const pugi::xml_parse_result result =
      s.tree().load_buffer(data, size, parseOptions(s),
                           utf8Only ? pugi::encoding_utf8 : pugi::encoding_auto);
  s.source.reset();
  return finishParse(s, result, data, size);
}

bool ComXmlDocument::parseFile(std::unique_ptr<std::uint8_t[]> bytes, size_t size) {
  ComXmlDocumentState& s = state();
  s.clearTree();
  const pugi::xml_parse_result result = s.tree().load_buffer_inplace(bytes.get(), size,
                                                                      parseOptions(s),
                                                                      pugi::encoding_auto);
  // The old tree is gone: its bytes may go too, and the new tree's stay with the document.
  s.source = std::move(bytes);
  return finishParse(s, result, nullptr, 0);
}

bool ComXmlDocument::load(const std::wstring& path) {
  ++g_fileLoads;
  // "\" and "/" both separate: the win layer turns the path into the native form.
  // Only regular files: a folder, device or pipe is no document (and a pipe could block).
  std::error_code ec;
  std::unique_ptr<std::uint8_t[]> bytes;
  size_t size = 0;
  const Win::Status read = std::filesystem::is_regular_file(winPathToNative(path), ec)
                               ? winReadFile(path, bytes, size)
                               : Win::eFileNotFound;
  if (read != Win::eSuccess) {
    state().clearTree();
    setError(state(), (read == Win::eReadFault ? L"cannot read the file " : L"cannot open the file ") + path, 0, 0);
    return false;
  }
  if (parseFile(std::move(bytes), size)) return true;
  // Where a parse stopped is counted in the bytes as the file holds them, which a parse in
  // place has rewritten: the file is read again to say where.
  std::string data;
  if (winReadFile(path, data) != Win::eSuccess) return false;
  return parse(data.data(), data.size(), false);
}

bool ComXmlDocument::loadXml(const std::wstring& text) {
  std::string data = pugi::as_utf8(text);
  return parse(data.data(), data.size(), true);
}

bool ComXmlDocument::save(const std::wstring& path) { return winWriteFile(path, bytesToSave()) == Win::eSuccess; }

std::string ComXmlDocument::bytesToSave() {
  ComXmlDocumentState& s = state();
  // The file is written in UTF-8 whatever encoding a loaded declaration named.
  for (pugi::xml_node child : s.tree().children()) {
    if (child.type() != pugi::node_declaration) continue;
    if (pugi::xml_attribute encoding = child.attribute("encoding")) encoding.set_value("UTF-8");
  }
  return serialize(s.tree(), s.preserveWhiteSpace);
}

std::wstring ComXmlDocument::xml() const {
  return pugi::as_wide(serialize(state().tree(), state().preserveWhiteSpace));
}

long ComXmlDocument::parseErrorCode() const { return state().parseErrorCode; }
std::wstring ComXmlDocument::parseErrorReason() const { return state().parseErrorReason; }
long ComXmlDocument::parseErrorLine() const { return state().parseErrorLine; }
long ComXmlDocument::parseErrorLinePos() const { return state().parseErrorLinePos; }

void ComXmlDocument::setValidateOnParse(bool on) { state().validateOnParse = on; }
bool ComXmlDocument::validateOnParse() const { return state().validateOnParse; }
void ComXmlDocument::setResolveExternals(bool on) { state().resolveExternals = on; }
bool ComXmlDocument::resolveExternals() const { return state().resolveExternals; }
void ComXmlDocument::setPreserveWhiteSpace(bool on) { state().preserveWhiteSpace = on; }
bool ComXmlDocument::preserveWhiteSpace() const { return state().preserveWhiteSpace; }

void ComXmlDocument::setTextsInElements(bool on) { state().textsInElements = on; }
bool ComXmlDocument::textsInElements() const { return state().textsInElements; }

ComXmlElement ComXmlDocument::documentElement() const {
  return ComXmlElement(ComXmlNode(state().anchorFor(state().tree().document_element())));
}

ComXmlElement ComXmlDocument::createElement(const std::wstring& name) {
  if (!ComXmlDocumentState::isXmlName(name))
    throw ComError(ComHr::kInvalidArg, L"not an element name: " + name);
  ComXmlDocumentState& s = state();
  s.sweepDetached();
  pugi::xml_node element = s.detachedStore().append_child(pugi::as_utf8(name).c_str());
  return ComXmlElement(ComXmlNode(s.anchorFor(element)));
}

ComXmlNode ComXmlDocument::createTextNode(const std::wstring& text) {
  ComXmlDocumentState& s = state();
  s.sweepDetached();
  pugi::xml_node node = s.detachedStore().append_child(pugi::node_pcdata);
  node.set_value(pugi::as_utf8(text).c_str());
  return ComXmlNode(s.anchorFor(node));
}

long ComXmlDocument::fileLoadCount() { return g_fileLoads.load(); }
