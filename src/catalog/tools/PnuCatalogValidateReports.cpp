// PnuCatalogValidateReports.cpp — the family pass of a validation run: results files, HTML lines, dumps, summaries.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnValidationSubtypeCache.h"
#include "catalog/tools/PnuCatalogValidate.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuValidationText.h"
#include "com/ComXmlElement.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinNumberText.h"
#include "win/WinTextFile.h"

namespace {

enum ReportTextId : int {
  eResultsHeading = 1014,
  eOtherDomain = 1070,
  eInCatalog = 1124,
  eNotInCatalog = 1093,
  eChecksFailed = 1097,
  eFamilyPassed = 1116,
  eFamilyFailed = 1118,
  eReportLink = 1049,
  eFamilyCount = 1112,
  eNoSizeName = 1039,
  eNotCalculated = 1111,
  eDuoName = 1131,
  eDuoDescription = 1130,
  eDuoTable = 1135,
  eDuoPartType = 1133,
  eDuoSubtype = 1132,
  eDuoSizes = 1129,
  eDuoSize = 1134,
  eRunReport = 1224,
  eAllPassed = 1222,
  eSomeFailed = 1215,
  eResultsFolder = 1223,
};

// What a search of the catalog with the query finds depends only on this key when the
// query has no search fields: the pass searches once per key. The search reads no part
// family id, so families differing only in theirs share one. Empty for a query with
// search fields, which is searched every time.
std::wstring searchKey(const PnDataQuery& query) {
  if (query.getSearchRecord().getFieldCount() != 0) return {};
  // The bars keep neighbouring numbers apart: domain 1 with part type 23 gives "1|23|", while 12
  // with 3 gives "12|3|". Any query setting that influences the search must be part of this key,
  // or families with different queries would share one result.
  std::wstring key = winDecimalWText(query.getDomain()) + L'|' + winDecimalWText(query.getPartType()) + L'|' +
                     winDecimalWText(query.getPartShape()) + L'|' + winDecimalWText(query.getPlaceholderFilter()) +
                     L'|' + winDecimalWText(query.getHiddenFilter()) + L'|';
  // The order must follow the slot numbers, which start at 1, hence the index slot - 1 below. A
  // slot that is not set becomes "-", so it differs from a slot set to any number, zero included.
  const std::int32_t types[] = {query.getConnectionType1(), query.getConnectionType2(), query.getConnectionType3(),
                                query.getConnectionType4()};
  for (int slot = 1; slot <= PnDataQuery::kConnectionSlots; ++slot)
    key += query.isConnectionTypeSet(slot) ? winDecimalWText(types[slot - 1]) + L'|' : std::wstring(L"-|");
  // The subtype last, so that it cannot imitate the rest.
  key += query.getPartSubtype();
  return key;
}

// The column kinds of the dump, by data source.
int kindTextId(std::uint32_t dataSource) {
  // The default also serves columns without a header, for which the dump passes eUndefined.
  switch (dataSource) {
    case PnDataSource::eBasicTable: return 1025;
    case PnDataSource::eFixedList: return 1029;
    case PnDataSource::eRangeList: return 1125;
    case PnDataSource::eConstant: return 1028;
    case PnDataSource::eCalculated: return 1015;
    case PnDataSource::eRuntimeAppend: return 1136;
    case PnDataSource::eRuntimeCalc: return 1137;
    default: return 1140;
  }
}

constexpr wchar_t kValidateFolder[] = L"Validate";
constexpr wchar_t kResultsSuffix[] = L"_Validation_Results.txt";
constexpr wchar_t kDumpPrefix[] = L"ExpTableOutput ";
constexpr wchar_t kNameSummaryFile[] = L"Catalog_Name_Summary.txt";
constexpr wchar_t kCalcSummaryFile[] = L"Catalog_Calc_Summary.txt";
constexpr wchar_t kDuoPartSummaryFile[] = L"DuoPart_Summary_Report.txt";
constexpr std::uint32_t kDumpRowLimit = 100;
constexpr int kNotWrittenTextId = 1230;

EvRmCString text(int id) { return loadModuleString(id); }

// A null field yields an empty text, so callers can pass the result of a lookup without testing it
// first.
EvRmCString valueText(const PnDataField* field) {
  EvRmCString value;
  if (field != nullptr) field->getValueString(value);
  return value;
}

// One dump line appended: the item of every field of the row (a missing one adds no cell).
template <class Item>
void dumpLine(EvRmCString& dump, const PnDataRecord* row, int width, Item item) {
  // The width comes from the first row, so longer rows are cut to it and shorter ones end early. A
  // null row still produces its line break, which keeps one line per row.
  for (int i = 0; row != nullptr && i < width && i < row->getFieldCount(); ++i) {
    if (const PnDataField* field = row->getFieldAt(i)) {
      dump += item(*field);
      dump += L";";
    }
  }
  dump += L"\n";
}

}  // namespace

// Opens a report in the Validate folder under the catalog folder. The path is set before any
// check, so the caller has it even on failure. A path that resolves to somewhere outside that
// folder is not opened; it is printed and false is returned.
bool PnuCatalogValidate::openReport(WinTextFile& file, const EvRmCString& catalogFolder, const EvRmCString& fileName,
                                    bool append, EvRmCString& path) {
  const EvRmCString folder = catalogFolder + kValidateFolder;
  path = folder + L"\\" + fileName;
  // The canonical path, links resolved: a link placed in the folder leads nowhere else.
  // A pass resolves its Validate folder once.
  if (m_pass.active && m_pass.validateFolder != folder) {
    m_pass.validateFolder = folder;
    m_pass.canonicalValidateFolder = winPathCanonical(folder);
    // What was learned about reports in the previous folder does not hold for the new one, so the
    // first report there is resolved in full again.
    m_pass.plainReportInside = false;
  }
  bool inside = false;
  if (m_pass.active) {
    // The canonical path of a file that is no link, named by one plain name, is its
    // folder's followed by the name: once one such report was found inside, the others of
    // the pass are without resolving their paths again. Overwriting opens no link, so a
    // report it opens is such a file; anything else is judged as below.
    const std::wstring_view name = fileName;
    // A name with a separator, or "." and "..", could lead out of the folder by itself, so such
    // names never take the short way.
    const bool plainName = !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/") == name.npos;
    // If this overwrite fails, control falls through to the full check below instead of returning,
    // and the file is then opened or refused there.
    if (plainName && m_pass.plainReportInside && !append && file.open(path, WinTextFile::Mode::eOverwrite)) return true;
    const bool plain = plainName && !winIsSymbolicLink(path);
    // The left side is tested first, so the costly path resolution is left out once a plain report
    // was found inside. Links and names that are not plain are always resolved.
    inside = (plain && m_pass.plainReportInside) || winPathIsInsideCanonical(path, m_pass.canonicalValidateFolder);
    if (plain && inside) m_pass.plainReportInside = true;
  } else {
    // Outside a pass nothing is remembered, so the file and the folder are resolved on each call.
    inside = winPathIsInside(path, folder);
  }
  if (inside) return openReportFile(file, path, append);
  OxEdCommandLine::print(text(kNotWrittenTextId) + L"\n\n" + path + L"\n");
  return false;
}

// Gives the family's table, or null when it cannot be read. During a pass the table belongs to
// m_pass.tables and own stays empty; the pointer is good until validateFamilies erases that entry.
// Outside a pass own holds the table, so the pointer lives only as long as the caller's own.
PnDataRawTable* PnuCatalogValidate::familyTable(const EvRmCString& catalogFolder, const PnDataPartLookup& family,
                                                const EvRmCString& catalogId, std::unique_ptr<PnDataRawTable>& own) {
  const EvRmCString reference = family.getTableUrl();
  if (m_pass.active) {
    const auto kept = m_pass.tables.find(reference);
    if (kept != m_pass.tables.end()) {
      // The kept table may have been read by a caller that gave no catalog ID, as sizeNameInfo
      // does, so the column is added on reuse as well.
      if (!catalogId.isEmpty()) PnuCatalogXmlPart::addCatalogIdColumn(*kept->second, catalogId);
      return kept->second.get();
    }
  }
  own = std::make_unique<PnDataRawTable>();
  if (m_tableHandler == nullptr || !m_tableHandler->readPartTable(reference, catalogFolder, *own, catalogId)) {
    // A failed read is not remembered; the next call for this reference tries again.
    own.reset();
    return nullptr;
  }
  if (!m_pass.active) return own.get();
  PnDataRawTable* table = own.get();
  // Moving the unique_ptr hands over ownership without moving the table, so the raw pointer taken
  // just before stays valid.
  m_pass.tables[reference] = std::move(own);
  return table;
}

// Runs the families one after another: open the results file, check the table, look the family up
// in the catalog, write the outcome to the text and HTML reports, then dump and summarize if the
// run is detailed. The return value tells only whether every results file could be opened; a
// family that fails its checks, or a cancelled run, does not make it false.
bool PnuCatalogValidate::validateFamilies(const EvRmCString& catalogFile, const EvRmCString& sharedContentFolder,
                                          std::int32_t domain, const EvRmCString& catalogId,
                                          const EvRmCString& catalogDescription, const PnDataPartsList& families,
                                          WinTextFile& html, PnuValidationProgressCallback progress,
                                          PnuValidationCancelCallback cancel, void* context) {
  if (!hasCatalogLinks()) return false;
  const EvRmCString catalogFolder = PnCatalogUtils::getFolderOfFile(catalogFile);
  const int count = families.getCount();
  bool result = true;
  bool cancelled = false;
  if (progress != nullptr) progress(0, count, context, catalogDescription);
  std::vector<EvRmCString> failed;
  PnDataQuery query;
  // Starting from an empty state keeps tables, searches and folder results of an earlier pass out
  // of this one. The catalog file is stored because checkFamilyInCatalog reuses results only for
  // that same file.
  m_pass = PassState();
  m_pass.active = true;
  m_pass.catalogFile = catalogFile;
  // The families' subtypes are judged against names read once for the pass.
  const PnValidationSubtypeCache subtypeNames;
  // Several families may refer to one table. Counting the references up front lets the loop below
  // drop the table after its last user, not its first.
  for (int i = 0; i < count; ++i) ++m_pass.familiesLeft[families.getAt(i)->getTableUrl()];

  for (int i = 0; i < count; ++i) {
    // One query object serves all families, so it is emptied first, or the subtype or filters of
    // the previous family would leak into this one. The hidden filter has to be set after this
    // reset.
    query.reset();
    // Basic and Level1 find a family in the catalog whether it is hidden or not.
    if (!m_settings.isDetailed()) query.setHiddenFilter(PnDataQuery::eEither);
    // Cancelling is possible only between families, so a results file is never left half written
    // by it. The families done so far keep their reports, but the summaries and the closing
    // message are left out.
    if (cancel != nullptr && cancel(context)) {
      cancelled = true;
      break;
    }
    // The first argument tells the phase: 0 before the loop, with the total; 1 for each family,
    // with its position from 1; 2 at the end, which is also sent after a cancel.
    if (progress != nullptr) progress(1, i + 1, context, catalogDescription);
    const PnDataPartLookup& family = *families.getAt(i);
    const EvRmCString name = family.getName();
    const EvRmCString reference = family.getTableUrl();

    EvRmCString path;
    WinTextFile results;
    if (!openReport(results, catalogFolder, makeReportFileName(name) + kResultsSuffix, false, path)) {
      // The family is neither checked nor listed as failed, but the loop goes on. The false result
      // later holds back the summaries and the closing message.
      result = false;
    } else {
      writeLine(results, text(eResultsHeading) + name);
      // This call has to come first, because it is given the query that checkFamilyInCatalog then
      // searches with. A table that fails here is not looked up in the catalog at all.
      bool passed = checkFamilyTable(domain, catalogFile, sharedContentFolder, family, query, results);
      if (!passed) {
        writeLine(results, text(eChecksFailed) + catalogFolder + reference);
      } else if (!checkFamilyInCatalog(catalogFile, catalogFolder, domain, reference, query, results)) {
        passed = false;
        writeLine(results, text(eNotInCatalog) + catalogFolder + reference);
      }
      writeLine(results, EvRmCString());
      const EvRmCString outcome = text(passed ? eFamilyPassed : eFamilyFailed) + reference;
      writeLine(results, outcome);
      writeHtmlLine(html, outcome);
      if (!passed) {
        html.write(escapeHtmlText(text(eReportLink)) + L" <a href=\"" + escapeHtmlText(makeFileUrl(path)) +
                   L"\" target=_blank> Table Validation Report</a><br>\n");
        writeHtmlLine(html, EvRmCString());
        // Collected for reportPass, which prints the count and the names.
        failed.push_back(name);
      }
      results.close();
    }

    // The dump does not depend on the outcome above: it is written for failed families too, as
    // long as their table can be read.
    if (m_settings.isDetailed() && (domain == PnDomain::ePipe || domain == PnDomain::eStructure)) {
      std::unique_ptr<PnDataRawTable> own;
      if (PnDataRawTable* table = familyTable(catalogFolder, family, catalogId, own)) {
        PnDataExpandedTable sizes;
        // Caps the rows of the expanded table, so a family with very many sizes does not yield a
        // huge dump.
        sizes.setRowLimit(kDumpRowLimit);
        PnDataQuery sizeQuery;
        sizeQuery.setDomain(domain);
        if (m_tableHandler->lookupSize(sizeQuery, *table, sizes, false)) writeExpandedTable(catalogFile, name, sizes);
      }
    }
    // Nothing of the pass touches the table after its last family: the summaries take
    // their texts from it now and it goes.
    if (m_settings.isDetailed() && --m_pass.familiesLeft[reference] == 0) {
      // The summary must be taken before the erase, since summarizeTable gets the kept table
      // through familyTable; in the other order the file would be read again. The subtype and size
      // names are gathered only for the structure domain, whose summary is the one that uses them.
      m_pass.summaries[reference] = summarizeTable(catalogFolder, family, domain == PnDomain::eStructure);
      m_pass.tables.erase(reference);
    }
    // Written with the last family, so a cancelled run or an empty list gets no count line.
    if (i == count - 1) writeHtmlLine(html, EvRmCString::format(L"%d %ls", count, text(eFamilyCount).c_str()));
  }
  if (progress != nullptr) progress(2, count, context, catalogDescription);

  // Failed checks do not prevent this block, since they leave result true; only an unopened
  // results file or a cancel does.
  if (result && !cancelled) {
    if (m_settings.isDetailed()) {
      writeNameSummaries(catalogFolder, families);
      if (domain == PnDomain::eStructure) writeDuoPartSummary(catalogFolder, families);
    }
    reportPass(catalogFile, catalogDescription, failed);
  }
  // Releases the tables and the catalog document, and clears the active flag so that later single
  // calls read the files afresh.
  m_pass = PassState();
  return result;
}

void PnuCatalogValidate::reportPass(const EvRmCString& catalogFile, const EvRmCString& description,
                                    const std::vector<EvRmCString>& failed) const {
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(catalogFile) + kValidateFolder;
  EvRmCString message = text(eRunReport) + description;
  if (failed.empty()) {
    OxEdCommandLine::print(message + text(eAllPassed) + folder + L"\n");
    return;
  }
  // The text from the resources serves as a format string and receives the count, so it has to fit
  // an int argument; the cast from size_t provides that.
  message += EvRmCString::format(text(eSomeFailed).c_str(), static_cast<int>(failed.size()));
  message += PnuCatalogMaintenance::listFailedNames(failed);
  OxEdCommandLine::print(message + L"\n" + text(eResultsFolder) + folder + L"\n");
}

// Searches the catalog with the query built from the table's own header and passes only if the
// hits include this table's reference. A table whose header describes another kind of part is thus
// not found, even though the catalog lists it.
bool PnuCatalogValidate::checkFamilyInCatalog(const EvRmCString& catalogFile, const EvRmCString&,
                                              std::int32_t domain, const EvRmCString& tableReference,
                                              PnDataQuery& query, WinTextFile& results) {
  if (!hasCatalogLinks() || m_xmlReader == nullptr) return false;
  if (query.getDomain() != domain) {
    writeLine(results, text(eOtherDomain));
    return false;
  }
  // A pass loads the catalog document once and keeps the table references each kind of
  // query finds (the catalog file does not change during a pass).
  const bool inPass = m_pass.active && m_pass.catalogFile == catalogFile;
  // An empty key means the result must not be shared: either the call is outside the pass or the
  // query has search fields. Both the lookup below and the storing at the end are skipped then.
  const std::wstring key = inPass ? searchKey(query) : std::wstring();
  if (!key.empty()) {
    const auto kept = m_pass.searches.find(key);
    if (kept != m_pass.searches.end()) {
      // A kept search without success fails straight away. Families with the same key differ only
      // in the reference looked for, so the one stored set answers for all of them.
      if (!kept->second.found || !kept->second.references.contains(tableReference)) return false;
      writeLine(results, text(eInCatalog));
      return true;
    }
  }
  ComXmlDocument ownDocument;
  ComXmlDocument* document = &ownDocument;
  bool loaded = false;
  if (inPass) {
    // The document lives in the pass state, so a query whose key is new still searches the
    // document already loaded instead of parsing the file again.
    document = &m_pass.catalogDocument;
    if (!m_pass.catalogLoaded) {
      ComXmlElement root;
      ComXmlElement rules;
      m_pass.catalogLoaded = loadCatalogXmlDocument(m_pass.catalogDocument, root, rules, catalogFile);
    }
    loaded = m_pass.catalogLoaded;
  } else {
    ComXmlElement root;
    ComXmlElement rules;
    loaded = loadCatalogXmlDocument(ownDocument, root, rules, catalogFile);
  }
  PnDataPartsList hits;
  const bool found = loaded && m_xmlReader->searchCatalogFile(*document, query, hits);
  PassState::Search search;
  // An unsuccessful load or search is stored too, with an empty set, so families with the same key
  // get the same negative answer without another attempt.
  search.found = found;
  for (int i = 0; found && i < hits.getCount(); ++i) search.references.insert(hits.getAt(i)->getTableUrl());
  // Table references compare as they are: one differing in case is another family's.
  const bool listed = found && search.references.contains(tableReference);
  // The set is moved into the pass here, so the membership test has to come before this line;
  // afterwards search no longer holds the references.
  if (!key.empty()) m_pass.searches.emplace(key, std::move(search));
  if (listed) writeLine(results, text(eInCatalog));
  return listed;
}

bool PnuCatalogValidate::writeExpandedTable(const EvRmCString& catalogFile, const EvRmCString& familyName,
                                            const PnDataExpandedTable& table) {
  const int rows = table.getRowCount();
  // The first row stands for the whole table: it gives the width and the headers of the three
  // heading lines. Without rows or fields no file is created.
  const PnDataRecord* first = rows > 0 ? table.getRowAt(0) : nullptr;
  const int width = first != nullptr ? first->getFieldCount() : 0;
  if (rows < 1 || width < 1) return false;
  EvRmCString path;
  WinTextFile file;
  if (!openReport(file, PnCatalogUtils::getFolderOfFile(catalogFile),
                  kDumpPrefix + makeReportFileName(familyName) + L".txt", false, path))
    return false;
  // The dump is put together first and written in one piece.
  const auto header = [](const PnDataField& field) -> const PnDataFieldHeader* { return field.getHeader(); };
  EvRmCString dump;
  // The header texts are appended where they are.
  dumpLine(dump, first, width, [&](const PnDataField& f) -> std::wstring_view {
    return header(f) ? std::wstring_view(header(f)->getDescription()) : std::wstring_view();
  });
  dumpLine(dump, first, width, [&](const PnDataField& f) -> std::wstring_view {
    return header(f) ? std::wstring_view(header(f)->getCode()) : std::wstring_view();
  });
  // Each kind's text is looked up once.
  std::unordered_map<int, EvRmCString> kindTexts;
  dumpLine(dump, first, width, [&](const PnDataField& f) -> std::wstring_view {
    const int id = kindTextId(header(f) ? header(f)->getDataSource() : PnDataSource::eUndefined);
    auto known = kindTexts.find(id);
    if (known == kindTexts.end()) known = kindTexts.emplace(id, text(id)).first;
    // The view refers to the text stored in the map. An unordered_map keeps its elements in place
    // when it grows, so adding further kinds does not disturb it.
    return known->second;
  });
  // The cells are built as values here, unlike in the heading lines, because the text is made on
  // the spot and a view of it would dangle.
  for (int r = 0; r < rows; ++r) dumpLine(dump, table.getRowAt(r), width, [](const PnDataField& f) { return valueText(&f); });
  const bool written = file.write(dump);
  // close comes first in the condition so that the file is closed even when the write failed; with
  // the operands swapped it would be skipped.
  return file.close() && written;
}

bool PnuCatalogValidate::getSizeNameInfo(const EvRmCString& catalogFile, const PnDataPartLookup& family,
                                         EvRmCString& value, EvRmCString& formula) {
  return sizeNameInfo(PnCatalogUtils::getFolderOfFile(catalogFile), family, value, formula);
}

// Returns false only when the table cannot be read. Without a size name column both texts say so;
// for a plain column the value is its text and the formula says it is not calculated; for a
// calculated one the formula is the column's text and the value comes from evaluating the current
// size.
bool PnuCatalogValidate::sizeNameInfo(const EvRmCString& catalogFolder, const PnDataPartLookup& family,
                                      EvRmCString& value, EvRmCString& formula) {
  std::unique_ptr<PnDataRawTable> own;
  PnDataRawTable* table = familyTable(catalogFolder, family, {}, own);
  if (table == nullptr) return false;
  PnDataField* column = nullptr;
  const std::uint32_t kind = table->findColumnField(PnContextId::ePartSizeName, column);
  if (kind == PnDataRawTable::eAnyKind || column == nullptr) {
    value = formula = text(eNoSizeName);
    return true;
  }
  if (kind != PnDataRawTable::eCalcColumn) {
    value = valueText(column);
    formula = text(eNotCalculated);
    return true;
  }
  formula = column->getStringValue();
  PnDataRecord* record = nullptr;
  // The return value is not used, because the record decides: if it stays null, or lacks the size
  // name field, the value becomes the text for a missing size name.
  m_tableHandler->getCurrentSizeRecord(*table, record, true);
  PnDataField* evaluated = nullptr;
  value = record != nullptr && record->findFieldByType(PnContextId::ePartSizeName, evaluated) ? valueText(evaluated)
                                                                                               : text(eNoSizeName);
  return true;
}

// Gathers all that the summary files need from one table, so the table can be dropped afterwards.
// Within a pass the repeated familyTable calls here and in the helpers return the same kept table;
// outside one, each of them reads the file again.
PnuCatalogValidate::TableSummary PnuCatalogValidate::summarizeTable(const EvRmCString& catalogFolder,
                                                                    const PnDataPartLookup& family, bool withDuoPart) {
  TableSummary summary;
  sizeNameInfo(catalogFolder, family, summary.sizeName, summary.formula);
  std::unique_ptr<PnDataRawTable> own;
  const PnDataRawTable* table = familyTable(catalogFolder, family, {}, own);
  if (table != nullptr) {
    summary.recipe = getFileTitle(table->getRecipePath());
    summary.image = getFileTitle(table->getImagePath());
  }
  // A null table skips the loop, so an unreadable table gives a summary with no calculation lines
  // instead of an error.
  for (int c = 0; table != nullptr && c < table->getCalcColumnCount(); ++c) {
    const PnDataField* column = table->getCalcColumnAt(c);
    if (column == nullptr || column->getHeader() == nullptr) continue;
    const PnDataFieldHeader* header = column->getHeader();
    // " (<code>);<context> (<index>);<expression>"
    EvRmCString line = L" (" + header->getCode() + L");" + header->getContextName() + L" (";
    // With code PSN, context Size, index 0 and expression $D the line reads " (PSN);Size (0);$D".
    // The family name is left out, because families sharing a table share this summary;
    // writeNameSummaries puts it in front.
    line += winDecimalWText(header->getIndex());
    line += L");";
    line += column->getStringValue();
    summary.calcLines.push_back(std::move(line));
  }
  if (withDuoPart) subtypeAndSizeNames(catalogFolder, family, summary.subtype, summary.sizeNames);
  return summary;
}

PnuCatalogValidate::TableSummary PnuCatalogValidate::tableSummary(const EvRmCString& catalogFolder,
                                                                  const PnDataPartLookup& family) {
  if (m_pass.active) {
    const auto taken = m_pass.summaries.find(family.getTableUrl());
    // In a detailed pass the tables are gone by the time the summary files are written, so this
    // stored copy spares reading them again. It is found by table reference, not by family name.
    if (taken != m_pass.summaries.end()) return taken->second;
  }
  // The caller's needs are unknown at this point, so the subtype and size names are gathered as
  // well.
  return summarizeTable(catalogFolder, family, true);
}

// Called after the family loop, when the stored summaries are complete. The files are opened for
// appending, so lines of earlier runs remain and new ones follow them. False means that the name
// summary could not be opened.
bool PnuCatalogValidate::writeNameSummaries(const EvRmCString& catalogFolder, const PnDataPartsList& families) {
  EvRmCString path;
  WinTextFile names;
  if (!openReport(names, catalogFolder, kNameSummaryFile, true, path)) return false;
  WinTextFile calcs;
  // A failure to open this second file is not returned: calcs just stays closed, the test below
  // skips it, and the name summary is still written.
  if (m_settings.validationMode != PnuValidationSettings::eBasic) openReport(calcs, catalogFolder, kCalcSummaryFile, true, path);
  std::vector<EvRmCString> calcLines;
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup& family = *families.getAt(i);
    const TableSummary summary = tableSummary(catalogFolder, family);
    names.write(family.getTableUrl() + L";" + family.getName() + L";" + family.getDescription() + L";" +
                summary.sizeName + L";" + summary.formula + L";" + summary.recipe + L";" + summary.image + L";\n");
    // The lines are held back until the loop ends, then written in family order. Here the family
    // name is joined to the part prepared by summarizeTable.
    for (const EvRmCString& line : summary.calcLines) calcLines.push_back(family.getName() + line + L"\n");
  }
  if (calcs.isOpen()) {
    for (const EvRmCString& line : calcLines) calcs.write(line);
    calcs.close();
  }
  names.close();
  return true;
}

bool PnuCatalogValidate::getSubtypeAndSizeNames(const EvRmCString& catalogFile, const PnDataPartLookup& family,
                                                EvRmCString& subtype, EvRmCString&, std::vector<EvRmCString>& sizeNames) {
  return subtypeAndSizeNames(PnCatalogUtils::getFolderOfFile(catalogFile), family, subtype, sizeNames);
}

// Fills the subtype first, so it is set even when the size names cannot be had. False means no
// readable table, no size name column, or a row without that field.
bool PnuCatalogValidate::subtypeAndSizeNames(const EvRmCString& catalogFolder, const PnDataPartLookup& family,
                                             EvRmCString& subtype, std::vector<EvRmCString>& sizeNames) {
  std::unique_ptr<PnDataRawTable> own;
  const PnDataRawTable* table = familyTable(catalogFolder, family, {}, own);
  if (table == nullptr) return false;
  PnDataField* field = nullptr;
  subtype = table->findColumnField(PnContextId::eCatalogSubType, field) != PnDataRawTable::eAnyKind ? valueText(field)
                                                                                                     : EvRmCString();
  const std::uint32_t kind = table->findColumnField(PnContextId::ePartSizeName, field);
  if (kind == PnDataRawTable::eAnyKind) return false;
  // Only a basic column has one name per row. For any other kind the call succeeds with no names
  // added, so an empty list is not an error.
  if (kind != PnDataRawTable::eBasicColumn) return true;
  for (int r = 0; r < table->getRowCount(); ++r) {
    PnDataField* name = nullptr;
    const PnDataRecord* row = table->getRowAt(r);
    // Names of the rows before this one stay in the list, so a caller that ignores the result, as
    // summarizeTable does, shows a partial list.
    if (row == nullptr || !row->findFieldByType(PnContextId::ePartSizeName, name)) return false;
    sizeNames.push_back(valueText(name));
  }
  return true;
}

// Appends one block per family, built in memory and written in one piece. The texts come from
// tableSummary, so within a pass no table is opened here if its summary was stored.
bool PnuCatalogValidate::writeDuoPartSummary(const EvRmCString& catalogFolder, const PnDataPartsList& families) {
  EvRmCString path;
  WinTextFile file;
  if (!openReport(file, catalogFolder, kDuoPartSummaryFile, true, path)) return false;
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup& family = *families.getAt(i);
    const TableSummary summary = tableSummary(catalogFolder, family);
    const EvRmCString& subtype = summary.subtype;
    const std::vector<EvRmCString>& sizeNames = summary.sizeNames;
    EvRmCString block = family.getName() + L"\n";
    block += text(eDuoName) + family.getName() + L";\n";
    block += text(eDuoDescription) + family.getDescription() + L";\n";
    block += text(eDuoTable) + family.getTableUrl() + L";\n";
    block += text(eDuoPartType) + PnNetworkPartEnumMapMgr::getPartTypeDisplayName(family.getPartType()) + L";\n";
    block += text(eDuoSubtype) + subtype + L"\n";
    block += text(eDuoSizes) + L"\n";
    // A table whose size name is calculated has no names, so its block ends with the heading of
    // the sizes.
    for (const EvRmCString& sizeName : sizeNames) block += text(eDuoSize) + sizeName + L"\n";
    file.write(block);
  }
  return file.close();
}
