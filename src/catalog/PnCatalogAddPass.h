// PnCatalogAddPass.h — what a pass adding many families to one catalog document keeps between them.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "com/ComXmlNode.h"
#include "ev/EvRmCString.h"

// A regeneration adds every family of a catalog to one document. Looking each family's
// chapters up among the children of their parents would walk every entry already added
// under them, and checking each family's folders against the catalog folder would resolve
// the same folders again and again. The pass keeps here the chapters it met (by the
// parent's node and the chapter's name), the catalog folder's canonical form, the folders
// found inside it and the chapter folders it has seen in place. It holds only what the pass put in; a pass that
// takes chapters out of the document forgets them (forgetChapters).
class PnCatalogAddPass {
public:
  // The chapter of the name under the parent, or null when the pass has not met it.
  ComXmlNode findChapter(const ComXmlNode& parent, const EvRmCString& name) const;
  void addChapter(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& chapter);
  void forgetChapters() { m_chapters.clear(); }

  // Whether the file lies strictly inside the catalog folder, links resolved, as
  // winPathIsInside answers: a file that is no link in a folder already found inside is
  // inside without resolving its path again.
  bool isInside(const EvRmCString& file, const EvRmCString& catalogFolder);
  // Chapter folders found or made in this pass.
  bool isFolderKnown(const EvRmCString& folder) const { return m_folders.count(folder) > 0; }
  void addFolder(const EvRmCString& folder) { m_folders.insert(folder); }

private:
  static std::wstring keyOf(const ComXmlNode& parent, const EvRmCString& name);
  std::unordered_map<std::wstring, ComXmlNode> m_chapters;
  std::unordered_set<std::wstring> m_folders;
  std::unordered_set<std::wstring> m_insideFolders;
  std::wstring m_catalogFolder;
  std::wstring m_canonicalFolder;
};
