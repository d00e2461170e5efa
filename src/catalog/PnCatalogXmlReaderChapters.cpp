// PnCatalogXmlReaderChapters.cpp — catalog chapters and part entries: adding a family under its chapters, removing, clearing.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/PnCatalogAddPass.h"
#include "catalog/PnCatalogContentSlots.h"
#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogPreferences.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogWritePath.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "com/ComXmlNodeView.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinFile.h"
#include "win/WinIniFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace {

constexpr int kElementNode = 1;
constexpr wchar_t kChapterSpecSection[] = L"ChapterSpec";
constexpr wchar_t kChapterSpecExtension[] = L".ID";
constexpr wchar_t kUntitledLink[] = L"???";

PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

EvRmCString withSeparator(const EvRmCString& folder) {
  if (folder.isEmpty() || folder.back() == L'\\' || folder.back() == L'/') return folder;
  return folder + L"\\";
}

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A text node's text as the document reads texts: trimmed unless it keeps white space.
std::string_view readText(std::string_view text, bool preserveWhiteSpace) {
  if (preserveWhiteSpace) return text;
  while (!text.empty() && isBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

// The node's first "Chapter" child one of whose own texts is the name; the chapters'
// children are looked at through views, so entries below them cost no handles.
ComXmlNode findChapterChild(const ComXmlNode& node, const EvRmCString& name) {
  const bool preserve = node.ownerDocument().preserveWhiteSpace();
  const std::string wanted = winToUtf8(name);
  std::string scratch;
  for (ComXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    const ComXmlNodeView chapter = child.view();
    if (!chapter.isElementNamed("Chapter")) continue;
    for (ComXmlNodeView text = chapter.firstChild(); !text.isNull(); text = text.nextSibling())
      if (!text.isElement() && text.name().empty() && readText(text.text(scratch), preserve) == wanted) return child;
  }
  return ComXmlNode();
}

// findChapterChild within a pass: the parent's chapters are listed by their texts the
// first time, later names are looked up in that list. A chapter the pass makes afterwards
// is known to the pass by its own lookup (PnCatalogAddPass::findChapter).
ComXmlNode findListedChapterChild(PnCatalogAddPass& pass, const ComXmlNode& node, const EvRmCString& name) {
  if (!pass.hasListedChapters(node)) {
    const bool preserve = node.ownerDocument().preserveWhiteSpace();
    std::string scratch;
    for (ComXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
      const ComXmlNodeView chapter = child.view();
      if (!chapter.isElementNamed("Chapter")) continue;
      for (ComXmlNodeView text = chapter.firstChild(); !text.isNull(); text = text.nextSibling())
        if (!text.isElement() && text.name().empty()) pass.listChapter(node, readText(text.text(scratch), preserve), child);
    }
    pass.setChaptersListed(node);
  }
  return pass.findListedChapter(node, winToUtf8(name));
}

// Whether one of the element's attributes of the name has the value, as "@name=value"
// selects it.
bool hasAttributeValue(const ComXmlNodeView& element, std::string_view name, std::string_view value) {
  bool found = false;
  element.forEachAttribute([&](std::string_view attribute, std::string_view text) {
    if (attribute == name && text == value) found = true;
  });
  return found;
}

// The node's first "Part" child with the id (and the name, when one is given), as
// "./Part[@id=... and @name=...]" selects it. The children are looked at through views:
// a handle is made only for the one found, so a chapter of many entries costs none.
ComXmlNode findPartChild(const ComXmlNode& node, const EvRmCString& id, const EvRmCString& name) {
  const std::string wantedId = winToUtf8(id);
  const std::string wantedName = winToUtf8(name);
  ComXmlNodeView found;
  for (ComXmlNodeView child = node.view().firstChild(); !child.isNull() && found.isNull(); child = child.nextSibling())
    if (child.isElementNamed("Part") && hasAttributeValue(child, "id", wantedId) &&
        (name.isEmpty() || hasAttributeValue(child, "name", wantedName)))
      found = child;
  if (found.isNull()) return ComXmlNode();
  for (ComXmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.view() == found) return child;
  return ComXmlNode();
}

// The child element of the name, appended when there is none.
ComXmlNode childOrAppended(ComXmlDocument& document, const ComXmlNode& parent, const wchar_t* name) {
  ComXmlNode child = selectFirstXmlNode(parent, std::wstring(L"./") + name);
  if (child.isNull()) appendXmlChildNode(document, parent, child, name, kElementNode);
  return child;
}

// The string value of the table's column of the context; false when there is none or
// it is not a string.
bool stringColumn(const PnDataRawTable& table, int contextId, EvRmCString& value) {
  PnDataField* field = nullptr;
  if (table.findColumnField(contextId, field) == PnDataRawTable::eAnyKind || field == nullptr ||
      field->getHeader() == nullptr || field->getHeader()->getDataType() != PnDataType::eString)
    return false;
  field->getValueString(value);
  return true;
}

bool isCatalogName(const EvRmCString& name) {
  EvRmCString cleaned;
  return sanitizeCatalogName(name, cleaned);
}

// The chapter names of a part path and its file name, all checked before anything is
// changed: a relative path inside the catalog folder whose chapter names and file name
// (without extension) are catalog names. `full` is the table file's path.
bool checkPartPath(const EvRmCString& catalogFolder, const EvRmCString& partPath, std::vector<EvRmCString>& chapters,
                   EvRmCString& full, PnCatalogAddPass* pass) {
  if (!winPathIsRelative(partPath) || winPathHasDrive(partPath)) return false;
  EvRmCString relative;
  if (pass != nullptr ? !PnCatalogWritePath::resolveFileNames(catalogFolder, partPath, relative, full) ||
                            !pass->isInside(full, catalogFolder)
                      : !PnCatalogWritePath::resolveFile(catalogFolder, partPath, relative, full))
    return false;
  const std::size_t fileName = PnCatalogUtils::splitChapterNames(partPath, chapters);
  for (const EvRmCString& name : chapters)
    if (!isCatalogName(name)) return false;
  return isCatalogName(EvRmCString(winPathRemoveExtension(partPath.mid(static_cast<int>(fileName)))));
}

// A file of the name in the folder; an empty name names the folder itself, no file.
bool fileBeside(const EvRmCString& folder, const EvRmCString& name) {
  return !name.isEmpty() && winFileExists(folder + name) && !winIsDirectory(folder + name);
}

// When the table file exists but the recipe it names does not: the recipe (and a missing
// image) found beside the table file instead, and the table file written again with them.
// A table without recipe has nothing to find: an empty reference would otherwise become
// the folder's own path.
bool repairTableFile(const EvRmCString& catalogFolder, const EvRmCString& tableFile, PnDataRawTable& table) {
  if (table.getRecipePath().isEmpty() || !winFileExists(tableFile) || winFileExists(table.getRecipePath())) return true;
  if (winIsReadOnly(tableFile)) return false;
  const EvRmCString folder = PnCatalogUtils::splitCatalogFilePath(tableFile);
  const EvRmCString recipeName = PnCatalogUtils::getFileNameOfPath(table.getRecipePath());
  table.setRecipePath(fileBeside(folder, recipeName) ? EvRmCString(folder + recipeName) : recipeName);
  if (!winFileExists(table.getImagePath())) {
    const EvRmCString imageName = PnCatalogUtils::getFileNameOfPath(table.getImagePath());
    if (fileBeside(folder, imageName) && !winIsReadOnly(folder + imageName)) table.setImagePath(folder + imageName);
  }
  PnPartCatalog* catalog = currentCatalog();
  PnDataPartLookup lookup;
  lookup.setTableUrl(tableFile);
  return catalog != nullptr && catalog->writePartTable(catalogFolder, lookup, table);
}

// The content slots this file fills.
bool addPartToCatalogFile(PnCatalogXmlReader& reader, const EvRmCString& catalogFile, const EvRmCString& catalogFolder,
                          const EvRmCString& partPath, PnDataRawTable& table) {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // A document not saved is dropped with everything added to it: the file stays as it was.
  if (loadCatalogXmlDocument(document, root, rules, catalogFile) &&
      reader.addPartUnderChapterPath(document, root, rules, catalogFolder, partPath, table) &&
      saveCatalogXmlDocument(document, catalogFile))
    return true;
  printCatalogFileNotWritten(catalogFile);
  return false;
}

// One walk of the document: the first Desc (in document order) of a chapter of each
// name, as a selection of "//Chapter[@name=...]/Desc" per chapter would find it.
bool loadChapterDescriptions(PnCatalogXmlReader&, const ComXmlDocument& document) {
  PnPartCatalog* catalog = currentCatalog();
  if (catalog == nullptr || document.isNull()) return false;
  struct Level {
    ComXmlNodeView next;
    std::optional<std::string_view> chapterName;  // of the parent, when it is a named chapter
  };
  std::unordered_map<std::string_view, std::wstring> descriptions;
  std::vector<Level> stack{{document.view().firstChild(), std::nullopt}};
  std::string scratch;
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next.isNull()) {
      stack.pop_back();
      continue;
    }
    const ComXmlNodeView node = level.next;
    const std::optional<std::string_view> parentChapter = level.chapterName;
    level.next = node.nextSibling();
    if (!node.isElement()) continue;
    if (parentChapter && node.isElementNamed("Desc") && descriptions.find(*parentChapter) == descriptions.end())
      descriptions.emplace(*parentChapter, ComXmlNodeView::widen(node.text(scratch)));
    std::optional<std::string_view> name;
    if (node.isElementNamed("Chapter")) name = node.attribute("name");
    stack.push_back({node.firstChild(), name});
  }
  for (const auto& [name, description] : descriptions)
    catalog->setChapterDesc(ComXmlNodeView::widen(name), description);
  return true;
}

const bool g_chapterSlotsFilled = [] {
  PnCatalogContentSlots& slots = pnCatalogContentSlots();
  slots.addPartToCatalogFile = &addPartToCatalogFile;
  slots.loadChapterDescriptions = &loadChapterDescriptions;
  return true;
}();

}  // namespace

bool PnCatalogXmlReader::addPartUnderChapterPath(ComXmlDocument& document, const ComXmlNode& root,
                                                 const ComXmlNode& rules, const EvRmCString& catalogFolder,
                                                 const EvRmCString& partPath, PnDataRawTable& table,
                                                 PnCatalogAddPass* pass) {
  if (document.isNull() || root.isNull()) return false;
  std::vector<EvRmCString> names;
  EvRmCString tableFile;
  if (!checkPartPath(catalogFolder, partPath, names, tableFile, pass)) return false;

  // A failed addition takes back the chapters it added, so a document that is saved all
  // the same (a regeneration going on with the next table) holds no empty chapters.
  ComXmlNode firstNewChapter;
  const auto fail = [&] {
    if (!firstNewChapter.isNull()) {
      ComXmlNode parent = firstNewChapter.parent();
      if (!parent.isNull()) parent.removeChild(firstNewChapter);
      if (pass != nullptr) pass->forgetChapters();
    }
    return false;
  };
  ComXmlNode current = root;
  EvRmCString specFolder = withSeparator(catalogFolder);
  EvRmCString folder = catalogFolder;
  for (const EvRmCString& name : names) {
    ComXmlNode chapter = pass != nullptr ? pass->findChapter(current, name) : ComXmlNode();
    if (chapter.isNull())
      chapter = pass != nullptr ? findListedChapterChild(*pass, current, name) : findChapterChild(current, name);
    if (chapter.isNull()) {
      if (!addChapter(document, name, current, chapter)) {
        if (firstNewChapter.isNull()) firstNewChapter = chapter;
        return fail();
      }
      if (firstNewChapter.isNull()) firstNewChapter = chapter;
      if (pass != nullptr) pass->addMadeChapter(chapter);
      applyChapterSpec(document, chapter, specFolder + name + kChapterSpecExtension);
    }
    if (pass != nullptr) pass->addChapter(current, name, chapter);
    // Existing chapters get their folder too; a folder that cannot be made is no failure.
    folder = withSeparator(folder) + name;
    if (pass == nullptr || !pass->isFolderKnown(folder)) {
      if (!winFileExists(folder)) winCreateFolder(folder);
      if (pass != nullptr && winFileExists(folder)) pass->addFolder(folder);
    }
    specFolder += name + L"\\";
    current = chapter;
  }
  if (!repairTableFile(catalogFolder, tableFile, table)) return fail();
  return addPartEntry(document, current, rules, catalogFolder, partPath, table, pass) || fail();
}

bool PnCatalogXmlReader::addChapter(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                                    ComXmlNode& chapter) {
  chapter = ComXmlNode();
  if (document.isNull() || name.isEmpty()) return false;
  if (!appendXmlChildNode(document, parent, chapter, L"Chapter", kElementNode) || !setXmlElementText(chapter, name) ||
      !setXmlAttribute(chapter, L"name", name))
    return false;
  ComXmlNode desc;
  if (!appendXmlChildNode(document, chapter, desc, L"Desc", kElementNode)) return false;
  EvRmCString description = name;
  if (PnPartCatalog* catalog = currentCatalog()) catalog->getChapterDesc(description, name);
  return setXmlElementText(desc, description);
}

bool PnCatalogXmlReader::applyChapterSpec(ComXmlDocument& document, const ComXmlNode& chapter,
                                          const EvRmCString& specFile) {
  const auto read = [&](const wchar_t* key) {
    return EvRmCString(winGetPrivateProfileString(kChapterSpecSection, key, L"", specFile));
  };
  const EvRmCString id = read(L"id");
  if (!id.isEmpty()) setXmlAttribute(chapter, L"id", id);
  const EvRmCString desc = read(L"desc");
  if (!desc.isEmpty()) {
    const ComXmlNode element = childOrAppended(document, chapter, L"Desc");
    if (!element.isNull()) setXmlElementText(element, desc);
  }
  const EvRmCString url = read(L"url");
  if (!url.isEmpty()) {
    const ComXmlNode link = childOrAppended(document, chapter, L"Link");
    const ComXmlNode element = link.isNull() ? ComXmlNode() : childOrAppended(document, link, L"URL");
    const EvRmCString title = read(L"urlname");
    setXmlAttribute(element, L"xlink:href", url);
    setXmlAttribute(element, L"xlink:title", title.isEmpty() ? EvRmCString(kUntitledLink) : title);
  }
  return true;
}

bool PnCatalogXmlReader::addPartEntry(ComXmlDocument& document, const ComXmlNode& chapter, const ComXmlNode& rules,
                                      const EvRmCString& catalogFolder, const EvRmCString& partPath,
                                      PnDataRawTable& table, PnCatalogAddPass* pass) {
  if (document.isNull() || chapter.isNull() || rules.isNull()) return false;
  EvRmCString id;
  if (stringColumn(table, PnContextId::eCatalogPartId, id)) {
    EvRmCString name;
    stringColumn(table, PnContextId::eCatalogPartName, name);
    if (pass == nullptr || pass->mayHoldPart(chapter, id)) removePartEntry(chapter, id, name);
  }
  PnDataQuery query;
  ComXmlNode part;
  if (fillQueryFromTable(table, query) && addPartElement(document, chapter, part, table) &&
      addPartImagesAndTableRef(document, part, catalogFolder, partPath, table) &&
      addPartExtrinsics(document, part, query) && addToDomainHierarchy(document, rules, query, pass) &&
      addTableToCatalogSchema(document, rules, table, pass)) {
    if (pass != nullptr) pass->addPart(chapter, id);
    return true;
  }
  // No half-made entry stays behind (values already added to the schema do).
  if (!part.isNull()) {
    ComXmlNode parent = chapter;
    parent.removeChild(part);
  }
  return false;
}

bool PnCatalogXmlReader::addPartElement(ComXmlDocument& document, const ComXmlNode& chapter, ComXmlNode& part,
                                        const PnDataRawTable& table) {
  part = ComXmlNode();
  if (document.isNull() || chapter.isNull()) return false;
  if (!appendXmlChildNode(document, chapter, part, L"Part", kElementNode)) return false;
  EvRmCString name;
  if (!stringColumn(table, PnContextId::eCatalogPartName, name) || !isCatalogName(name) ||
      !setXmlAttribute(part, L"name", name))
    return false;
  EvRmCString id;
  if (!stringColumn(table, PnContextId::eCatalogPartId, id) || !setXmlAttribute(part, L"id", id)) return false;
  ComXmlNode desc;
  if (!appendXmlChildNode(document, part, desc, L"Desc", kElementNode)) return false;
  EvRmCString description;
  return stringColumn(table, PnContextId::eCatalogPartDesc, description) && setXmlElementText(desc, description);
}

bool PnCatalogXmlReader::removePartEntry(const ComXmlNode& node, const EvRmCString& id, const EvRmCString& name) {
  if (node.isNull()) return false;
  const ComXmlNode part = findPartChild(node, id, name);
  ComXmlNode parent = node;
  return !part.isNull() && parent.removeChild(part);
}

bool PnCatalogXmlReader::removePartById(const ComXmlNode& root, const EvRmCString& id) {
  const ComXmlNode part = selectFirstXmlNode(root, L"//Part[@id={id}]", {{L"id", id}});
  return !part.isNull() && removePartEntry(part.parent(), id, EvRmCString());
}

bool PnCatalogXmlReader::removePartFromCatalogFile(const EvRmCString& catalogFile, const EvRmCString&,
                                                   const PnDataPartLookup& lookup) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  if (!removePartById(root, lookup.getPartFamilyId())) return false;
  return saveCatalogXmlDocument(document, catalogFile);
}

bool PnCatalogXmlReader::clearCatalogContent(const ComXmlNode& root, const ComXmlNode& rules) {
  if (root.isNull()) return false;
  // Without handles to them, the entries are freed rather than kept aside.
  ComXmlNode parent = root;
  for (const wchar_t* name : {L"Chapter", L"Part"}) parent.removeChildElements(name);
  return clearCatalogSchema(rules);
}
