// HostCatalogChapters.cpp — printing the chapter tree and part entries of a catalog file.
#include "HostCatalogChapters.h"

#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "ox/OxEdCommandLine.h"

namespace {

// Loads a catalog XML file and prints its chapters and parts depth first, in document order.
// hostPrintCatalogChapters deals with a failed load and a root without entries, then printChildren
// walks down from the root, calling itself for each chapter.
void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

void printChildren(const ComXmlNode& parent, const std::wstring& indent) {
  for (const ComXmlNode& child : parent.childElements()) {
    if (child.nodeName() == L"Chapter") {
      const ComXmlNode desc = child.selectSingleNode(L"./Desc");
      say(indent + L"Chapter " + child.getAttribute(L"name").value_or(L"?") +
          (desc.isNull() ? std::wstring() : L" — " + desc.text()));
      // Two more spaces per level: with a starting indent of four, a part inside a top-level
      // chapter gets six.
      printChildren(child, indent + L"  ");
    } else if (child.nodeName() == L"Part") {
      say(indent + L"Part " + child.getAttribute(L"name").value_or(L"?") + L" (" + child.getAttribute(L"id").value_or(L"") +
          L")");
    }
  }
}

}  // namespace

void hostPrintCatalogChapters(const std::wstring& catalogFile, const std::wstring& indent) {
  ComXmlDocument document;
  if (!document.load(catalogFile)) {
    say(indent + L"(the catalog file did not load)");
    return;
  }
  const ComXmlElement root = document.documentElement();
  // Counts direct children only, the level the walk starts from.
  if (root.selectNodes(L"./Chapter").length() + root.selectNodes(L"./Part").length() == 0) {
    say(indent + L"(no chapters)");
    return;
  }
  printChildren(root, indent);
}
