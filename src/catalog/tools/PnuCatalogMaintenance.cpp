// PnuCatalogMaintenance.cpp — catalog regeneration: backup, emptying, one entry per table file, summary and report.
#include "catalog/tools/PnuCatalogMaintenance.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "catalog/PnCatalogAddPass.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuCatalogTableCheck.h"
#include "catalog/tools/PnuTableFileReadAhead.h"
#include "catalog/tools/PnuXmlIndentRewrite.h"
#include "com/ComXmlDocument.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"
#include "win/WinFileWalk.h"
#include "win/WinPath.h"
#include "win/WinStagedWrite.h"

namespace {

// Resource ids of the summary lines and the report.
constexpr int kAddedTextId = 1115;
constexpr int kDuplicateTextId = 1151;
constexpr int kDuplicateTailTextId = 1128;
constexpr int kFailedTextId = 1038;
constexpr int kNotAddedTailTextId = 1083;
constexpr int kOtherDomainTailTextId = 1046;
constexpr int kInvalidFileTailTextId = 1127;
constexpr int kLastLineTextId = 1126;
constexpr int kReportTextId = 1224;
constexpr int kAddedCountTextId = 1214;
constexpr int kAddedWithProblemsTextId = 1213;
constexpr int kFailedFilesTextId = 1220;
constexpr int kMoreFilesTextId = 1234;
constexpr int kSummaryFolderTextId = 1221;
constexpr int kPassFailedTextId = 1228;

constexpr int kListedFailures = 10;
constexpr wchar_t kValidateFolder[] = L"Validate";
constexpr wchar_t kSummaryFile[] = L"Catalog_Regen_Summary.txt";

EvRmCString text(int id) { return loadModuleString(id); }

bool passFailed(const EvRmCString& folder) {
  OxEdCommandLine::print(text(kPassFailedTextId) + L"\n\n" + folder);
  return false;
}

EvRmCString titleOf(const EvRmCString& path) { return winPathRemoveExtension(winPathName(path)); }

// The text of the table's first field of the context when it is a string; empty otherwise.
EvRmCString stringOf(const PnDataRawTable& table, int contextId, bool& isString) {
  PnDataField* field = nullptr;
  isString = table.findColumnField(contextId, field) != PnDataRawTable::eAnyKind && field != nullptr &&
             field->getHeader() != nullptr && field->getHeader()->getDataType() == PnDataType::eString;
  return isString ? field->getStringValue() : EvRmCString();
}

// The command-line report of a finished pass.
void report(const EvRmCString& folder, const EvRmCString& description, int added,
            const std::vector<EvRmCString>& failed, bool duplicates) {
  EvRmCString message = text(kReportTextId) + description;
  const EvRmCString summaryFolder = text(kSummaryFolderTextId) + folder + kValidateFolder + L"\n";
  if (failed.empty() && !duplicates) {
    message += EvRmCString::format(text(kAddedCountTextId), added) + L"\n" + summaryFolder;
    OxEdCommandLine::print(message);
    return;
  }
  message += EvRmCString::format(text(kAddedWithProblemsTextId), added);
  if (!failed.empty()) message += text(kFailedFilesTextId) + PnuCatalogMaintenance::listFailedNames(failed);
  OxEdCommandLine::print(message + summaryFolder);
}

}  // namespace

EvRmCString PnuCatalogMaintenance::listFailedNames(const std::vector<EvRmCString>& names) {
  EvRmCString list;
  int listed = 0;
  for (const EvRmCString& name : names) {
    list += L"  " + name + L"\n";
    // The list stops after the tenth name, which also gets the pointer to the rest.
    if (++listed == kListedFailures) {
      list += L"  " + text(kMoreFilesTextId);
      break;
    }
  }
  return list;
}

bool PnuCatalogMaintenance::writeSummaryLine(const EvRmCString& line) { return m_summaryFile.write(line + L"\n"); }

bool PnuCatalogMaintenance::isCatalogOfDomain(std::int32_t domain, const EvRmCString& catalogPath) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  int fileDomain = 0;
  return loadCatalogXmlDocument(document, root, rules, catalogPath) && m_ciRules.readCatalogDomain(rules, fileDomain) &&
         fileDomain == domain;
}

bool PnuCatalogMaintenance::collectTableFiles(const EvRmCString& folder, PnDataPartsList& list, bool top,
                                              bool* anyLinks) {
  std::vector<std::wstring> paths;
  std::size_t links = 0;
  if (anyLinks != nullptr) *anyLinks = false;
  if (!winFindFilesRecursive(folder, L"*.xml", top, paths, &links)) return false;
  if (anyLinks != nullptr) *anyLinks = links > 0;
  for (const std::wstring& path : paths) {
    auto* lookup = new PnDataPartLookup;
    lookup->setTableUrl(path);
    lookup->setName(titleOf(path));
    list.add(lookup);
  }
  return true;
}

bool PnuCatalogMaintenance::mergeSharedPropertyLists(const PnDataRecord& sharedRecord, PnDataRawTable& sharedTable,
                                                     const PnDataRawTable& partTable) {
  for (const PnDataField* shared : sharedRecord.fields()) {
    if (shared == nullptr) continue;
    const int context = shared->getContextId();
    PnDataField* column = nullptr;
    const std::uint32_t kind = partTable.findColumnField(context, column);
    if (kind == PnDataRawTable::eAnyKind) continue;
    // The values this table brings: its constant, or its constant list of the context.
    PnDataList constant;
    const PnDataList* source = nullptr;
    if (kind == PnDataRawTable::eConstantColumn) {
      constant.appendElement(new PnDataField(*column));
      source = &constant;
    } else {
      PnDataList* list = nullptr;
      if (partTable.findConstListColumn(context, list)) source = list;
    }
    // A list is made only for values to merge: an empty one could not be written.
    if (source == nullptr || source->getElementCount() == 0) continue;
    PnDataList* target = nullptr;
    if (!sharedTable.findConstListColumn(context, target)) {
      target = new PnDataList;
      sharedTable.appendConstListColumn(target);
    }
    PnDataList::mergeValues(*source, *target);
  }
  return true;
}

bool PnuCatalogMaintenance::regenerateCatalog(const EvRmCString& fileName, const EvRmCString& folder,
                                              const PnDataRecord& sharedRecord, PnDataRawTable& sharedTable,
                                              PnuRegenProgressCallback progress, PnuRegenCancelCallback cancel,
                                              void* context) {
  const EvRmCString catalogPath = folder + fileName;
  const EvRmCString backupPath = folder + winPathRemoveExtension(fileName) + L".bak";
  // The table files are found and loaded on a helper thread, while the catalog is loaded
  // and backed up and while the entries of the files before them are added.
  PnDataPartsList files;
  std::vector<EvRmCString> relatives;
  bool anyLinks = true;
  PnuTableFileReadAhead readAhead([&] {
    collectTableFiles(folder, files, false, &anyLinks);
    std::vector<EvRmCString> paths;
    paths.reserve(static_cast<std::size_t>(files.getCount()));
    relatives.reserve(paths.capacity());
    for (int i = 0; i < files.getCount(); ++i) {
      relatives.push_back(PnCatalogUtils::makeRelativeToFolder(folder, files.getAt(i)->getTableUrl()));
      paths.push_back(folder + relatives.back());
    }
    return paths;
  });

  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  m_catalogDomain = 0;
  if (!loadCatalogXmlDocument(document, root, rules, catalogPath)) return passFailed(folder);
  m_ciRules.readCatalogDomain(rules, m_catalogDomain);
  // The catalog's families of the domain are read again from the regenerated file.
  if (m_catalog != nullptr)
    if (PnDataPartsList* families = m_catalog->getPartFamilies(m_catalogDomain)) families->removeAll();
  // The chapters made again take the descriptions the catalog gave them so far.
  if (m_catalog != nullptr) m_catalog->getXmlReader().loadChapterDescriptions(document);
  // The backup holds the catalog as loaded: its bytes are taken before anything changes,
  // made durable while the tables are read, and put in place before the catalog is saved
  // (whatever ends the pass before that).
  if (winFileExists(backupPath)) winSetFileNormal(backupPath);
  WinStagedWrite backup;
  if (backup.start(backupPath, document.bytesToSave()) != Win::eSuccess) return passFailed(folder);
  const auto failAfterBackup = [&] {
    backup.finish();
    return passFailed(folder);
  };
  if (!PnCatalogXmlReader::clearCatalogContent(root, rules)) return failAfterBackup();
  EvRmCString catalogId;
  if (!getXmlAttributeText(root, L"id", catalogId)) return failAfterBackup();
  const ComXmlNode descElement = root.selectSingleNode(L"./Desc");
  const EvRmCString description = descElement.isNull() ? EvRmCString() : EvRmCString(descElement.typedValue());

  m_summaryPath = folder + kValidateFolder + L"\\" + kSummaryFile;
  if (!m_summaryFile.open(m_summaryPath, WinTextFile::Mode::eCreate)) return failAfterBackup();

  readAhead.paths();
  if (progress != nullptr) progress(0, files.getCount(), context, description);
  std::vector<EvRmCString> failed;
  bool duplicates = false;
  bool cancelled = false;
  int added = 0;
  // Part ids added in this pass: the emptied catalog holds no others.
  std::unordered_set<std::wstring> partIds;
  PnCatalogAddPass pass;
  // Without links among the listed tables, none is looked at again for one.
  pass.setFilesAreNoLinks(!anyLinks);
  PnDataRawTable table;
  for (int i = 0; i < files.getCount(); ++i) {
    if (cancel != nullptr && cancel(context)) {
      cancelled = true;
      break;
    }
    if (progress != nullptr) progress(1, i + 1, context, description);
    table.reset();
    const EvRmCString title = files.getAt(i)->getName();
    const EvRmCString& relative = relatives[static_cast<std::size_t>(i)];
    EvRmCString line;
    bool isString = false;
    // The table file is parsed once, for the check and the read.
    ComXmlDocument tableDocument;
    bool loaded = false;
    readAhead.take(tableDocument, loaded);
    if (!checkLoadedPartTableFile(tableDocument, loaded)) {
      line = text(kFailedTextId) + relative + text(kInvalidFileTailTextId);
      failed.push_back(title);
    } else if (!m_tableHandler.readPartTable(tableDocument, relative, folder, table, catalogId)) {
      // Passing the check but unreadable: a failure of its own.
      line = text(kFailedTextId) + relative + text(kNotAddedTailTextId);
      failed.push_back(title);
    } else if (const EvRmCString domain = stringOf(table, PnContextId::eCatalogDomain, isString);
               !isString || PnNetworkPartEnumMapMgr::getDomainId(domain) != m_catalogDomain) {
      line = text(kFailedTextId) + relative + text(kOtherDomainTailTextId);
      failed.push_back(title);
    } else if (const EvRmCString partId = stringOf(table, PnContextId::eCatalogPartId, isString);
               partIds.count(partId) > 0) {
      line = text(kDuplicateTextId) + relative + text(kDuplicateTailTextId);
      duplicates = true;
    } else if (m_catalog != nullptr &&
               m_catalog->getXmlReader().addPartUnderChapterPath(document, root, rules, folder, relative, table,
                                                                 &pass)) {
      line = text(kAddedTextId) + relative;
      ++added;
      partIds.insert(partId);
      mergeSharedPropertyLists(sharedRecord, sharedTable, table);
    } else {
      line = text(kFailedTextId) + relative + text(kNotAddedTailTextId);
      failed.push_back(title);
    }
    writeSummaryLine(line);
  }
  if (progress != nullptr) progress(2, files.getCount(), context, description);
  if (!cancelled) writeSummaryLine(text(kLastLineTextId) + folder + fileName);
  m_summaryFile.close();
  if (backup.finish() != Win::eSuccess) return passFailed(folder);
  if (cancelled) return true;

  if (winFileExists(catalogPath)) winSetFileNormal(catalogPath);
  if (!saveCatalogXmlDocument(document, catalogPath) || (m_whiteSpaceFormat && !rewriteXmlFileIndented(catalogPath)))
    return passFailed(folder);
  report(folder, description, added, failed, duplicates);
  return true;
}
