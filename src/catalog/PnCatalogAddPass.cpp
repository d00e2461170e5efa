// PnCatalogAddPass.cpp — chapters by parent node and name, the canonical catalog folder, folders in place.
#include "catalog/PnCatalogAddPass.h"

#include <cstdint>

#include "win/WinFile.h"
#include "win/WinPath.h"

// A null answer means only that the pass has not recorded such a chapter; the document may still
// hold one. The name must match exactly, case included.
ComXmlNode PnCatalogAddPass::findChapter(const ComXmlNode& parent, const EvRmCString& name) const {
  if (parent.isNull()) return {};
  const auto it = m_chapters.find(KeyView<wchar_t>{identityOf(parent), name});
  return it == m_chapters.end() ? ComXmlNode() : it->second;
}

void PnCatalogAddPass::addChapter(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& chapter) {
  // A later chapter of the same parent and name replaces the earlier one.
  if (!parent.isNull() && !chapter.isNull()) m_chapters[Key<wchar_t>{identityOf(parent), name}] = chapter;
}

void PnCatalogAddPass::listChapter(const ComXmlNode& parent, std::string_view text, const ComXmlNode& chapter) {
  // Unlike addChapter, emplace keeps the entry already there, so listing in document order leaves
  // the first chapter of a text in place.
  if (!parent.isNull() && !chapter.isNull()) m_listedChapters.emplace(Key<char>{identityOf(parent), std::string(text)}, chapter);
}

ComXmlNode PnCatalogAddPass::findListedChapter(const ComXmlNode& parent, std::string_view text) const {
  if (parent.isNull()) return {};
  const auto it = m_listedChapters.find(KeyView<char>{identityOf(parent), text});
  return it == m_listedChapters.end() ? ComXmlNode() : it->second;
}

void PnCatalogAddPass::addMadeChapter(const ComXmlNode& chapter) {
  // The subscript makes an empty id set for a new chapter and leaves the ids of one already
  // entered alone.
  if (!chapter.isNull()) m_madeChapters[identityOf(chapter)];
}

// A chapter not entered by addMadeChapter may hold entries the pass knows nothing of, so the
// answer for it is true whatever the id.
bool PnCatalogAddPass::mayHoldPart(const ComXmlNode& chapter, const EvRmCString& id) const {
  const auto made = m_madeChapters.find(identityOf(chapter));
  return made == m_madeChapters.end() || made->second.count(id) > 0;
}

void PnCatalogAddPass::addPart(const ComXmlNode& chapter, const EvRmCString& id) {
  const auto made = m_madeChapters.find(identityOf(chapter));
  // Ids are kept only for made chapters. Each entry added to one must be reported here, or
  // mayHoldPart would deny that it is there.
  if (made != m_madeChapters.end()) made->second.insert(id);
}

ComXmlNode PnCatalogAddPass::findSchemaNode(const ComXmlNode& parent, const EvRmCString& name) const {
  if (parent.isNull()) return {};
  const auto it = m_schemaNodes.find(KeyView<wchar_t>{identityOf(parent), name});
  return it == m_schemaNodes.end() ? ComXmlNode() : it->second;
}

void PnCatalogAddPass::addSchemaNode(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& node) {
  if (!parent.isNull() && !node.isNull()) m_schemaNodes[Key<wchar_t>{identityOf(parent), name}] = node;
}

bool PnCatalogAddPass::isValueKnown(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text) const {
  if (parent.isNull()) return false;
  // The kind is looked up by its characters, not its address, so equal literals from different
  // places share one set.
  const auto values = m_knownValues.find(kind);
  return values != m_knownValues.end() && values->second.count(KeyView<wchar_t>{identityOf(parent), text}) > 0;
}

void PnCatalogAddPass::addKnownValue(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text) {
  if (!parent.isNull()) m_knownValues[kind].insert(Key<wchar_t>{identityOf(parent), text});
}

PnCatalogAddPass::SetTexts* PnCatalogAddPass::findSetTexts(const ComXmlNode& set, std::string_view valueName) {
  const auto it = m_setTexts.find(KeyView<char>{identityOf(set), valueName});
  // The pointer stays good while other sets are added, since an unordered_map does not move its
  // elements when it grows.
  return it == m_setTexts.end() ? nullptr : &it->second;
}

// Once this has run, findSetTexts answers non-null even if the set is still empty, so the caller
// has to fill it with the texts already present.
PnCatalogAddPass::SetTexts& PnCatalogAddPass::addSetTexts(const ComXmlNode& set, std::string_view valueName) {
  return m_setTexts[Key<char>{identityOf(set), std::string(valueName)}];
}

bool PnCatalogAddPass::isInside(const EvRmCString& file, const EvRmCString& catalogFolder) {
  // Another catalog folder makes the earlier findings worthless, so they are dropped with it. An
  // empty canonical form is worked out again on each call.
  if (m_canonicalFolder.empty() || m_catalogFolder != catalogFolder) {
    m_catalogFolder = catalogFolder;
    m_canonicalFolder = winPathCanonical(catalogFolder);
    m_insideFolders.clear();
  }
  // The canonical path of a file that is no link is its folder's followed by its name.
  const std::wstring folder = winPathFolder(file);
  // A link may lead out of its folder, so it neither relies on the remembered folders nor adds to
  // them.
  const bool link = !m_filesAreNoLinks && winIsSymbolicLink(file);
  if (!link && m_insideFolders.count(folder) > 0) return true;
  if (!winPathIsInsideCanonical(file, m_canonicalFolder)) return false;
  // Only folders found inside are remembered: a second plain file in the same folder returns early
  // above, while files outside are resolved each time.
  if (!link) m_insideFolders.insert(folder);
  return true;
}
