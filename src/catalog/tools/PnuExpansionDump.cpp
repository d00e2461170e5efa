// PnuExpansionDump.cpp — diagnostic text files of table expansions: record dumps and table dumps.
#include "catalog/tools/PnuExpansionDump.h"

#include <cwctype>

#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

namespace {

// Messages of a dump file that cannot be written.
constexpr int kRecordDumpFailedTextId = 1235;
constexpr int kTableDumpFailedTextId = 1230;
// Data source names of the table dump's third heading line.
constexpr int kOtherSourceTextId = 1140;
constexpr struct {
  std::uint32_t source;
  int textId;
} kSourceTexts[] = {
    {PnDataSource::eBasicTable, 1025}, {PnDataSource::eFixedList, 1029},     {PnDataSource::eRangeList, 1125},
    {PnDataSource::eConstant, 1028},   {PnDataSource::eCalculated, 1015},    {PnDataSource::eRuntimeAppend, 1136},
    {PnDataSource::eRuntimeCalc, 1137},
};

constexpr wchar_t kDefaultTableFile[] = L"ExpTableOutput.txt";
constexpr wchar_t kNoName[] = L"NoName";

// An empty folder means none was chosen, which sends getDumpFolder to its fallbacks.
struct DumpSettings {
  bool enabled = false;
  EvRmCString folder;
};

// The one instance is built on the first call, so the static setters work even during another
// file's static initialisation, and its values last until the process ends.
DumpSettings& settings() {
  static DumpSettings dump;
  return dump;
}

// The file inside the folder, or false: a name that would lead out of the folder (through
// ".." or a link already there) is never written.
bool pathInside(const EvRmCString& folder, const EvRmCString& fileName, EvRmCString& path) {
  // The path is filled in before the check, so a refused name can still be shown in the failure
  // message. An empty folder is refused here as well.
  path = winPathJoin(folder, fileName);
  return !folder.isEmpty() && winPathIsInside(path, folder);
}

// Writes the whole text, or reports the path after the message text.
void writeOrReport(const EvRmCString& path, bool allowed, const EvRmCString& text, int failureTextId) {
  // A refused path skips the write and ends in the same message as a failed write.
  if (allowed && winWriteFile(path, winToUtf8(text)) == Win::eSuccess) return;
  OxEdCommandLine::print(loadModuleString(failureTextId) + L"\n\n" + path + L"\n");
}

// Fixed words for record dumps, unlike the loaded strings of dataSourceText. The runtime sources
// have no word here and come out as Undefined.
const wchar_t* dataSourceWord(std::uint32_t source) {
  switch (source) {
    case PnDataSource::eBasicTable: return L"BasicTable";
    case PnDataSource::eFixedList: return L"List";
    case PnDataSource::eRangeList: return L"Range";
    case PnDataSource::eConstant: return L"Const";
    case PnDataSource::eCalculated: return L"Calc";
    default: return L"Undefined";
  }
}

// A field without a header and a source missing from kSourceTexts both get the "other" text, so
// the heading cell is not left out.
EvRmCString dataSourceText(const PnDataFieldHeader* header) {
  if (header != nullptr)
    for (const auto& entry : kSourceTexts)
      if (entry.source == header->getDataSource()) return loadModuleString(entry.textId);
  return loadModuleString(kOtherSourceTextId);
}

// Builds one line for one field, with the chosen items in a fixed order. The option "all"
// overrides the single switches, and a null header yields empty text, zero or a default word
// instead of dropping the item.
EvRmCString recordLine(const PnDataField& field, const PnuExpansionDump::DumpOptions& options) {
  const PnDataFieldHeader* header = field.getHeader();
  const EvRmCString& indent = options.indent;
  const bool all = options.all;
  EvRmCString line;
  // The indent follows each item, including the last, so it works as a separator and also stands
  // before the line break.
  auto add = [&](const EvRmCString& item) { line += item + indent; };
  if (all || options.code) add(header ? header->getCode() : EvRmCString());
  if (all || options.description) add(L"(" + (header ? header->getDescription() : EvRmCString()) + L")");
  if (all || options.units) {
    const EvRmCString units = header ? header->getUnits() : EvRmCString();
    add(units.isEmpty() ? EvRmCString(L"(none)") : EvRmCString(L"(" + units + L")"));
  }
  if (all || options.contextName) add(header ? header->getContextName() : EvRmCString());
  if (all || options.index) line += EvRmCString::format(L"  (%d)", field.getIndex()) + indent;
  if (all || options.dataType) add(PnNetworkPartEnumMapMgr::getDataTypeName(header ? static_cast<int>(header->getDataType()) : 0));
  if (all || options.usage) add(PnNetworkPartEnumMapMgr::getUsageName(header ? static_cast<int>(header->getUsage()) : 0));
  if (all || options.dataSource) add(dataSourceWord(header ? header->getDataSource() : PnDataSource::eUndefined));
  if (all || options.visible) add(header != nullptr && header->isVisible() ? L"Visible" : L"Not Visible");
  if (all || options.refCount)
    line += EvRmCString::format(L"  (HC=%d)", header ? static_cast<int>(header->getRefCount()) : 0) + indent;
  if (all || options.value) {
    EvRmCString value;
    // Doubles are asked for with two decimals, so 4.5 reads 4.50; other types pass a null format.
    const bool isDouble = header != nullptr && header->getDataType() == PnDataType::eDouble;
    field.getValueString(value, isDouble ? L"%.2f" : nullptr);
    add(value);
  }
  return line + L"\n";
}

// May return null, which both callers check. They also save the catalog's last error before this
// call and put it back afterwards.
PnPartCatalog* currentCatalog() {
  PnPartCatalogId id;
  return getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
}

}  // namespace

void PnuExpansionDump::setDumpEnabled(bool enabled) { settings().enabled = enabled; }

bool PnuExpansionDump::isDumpEnabled() { return settings().enabled; }

void PnuExpansionDump::setDumpFolder(const EvRmCString& folder) { settings().folder = folder; }

// The folder set by the caller comes first, then the last shared content path, then the default
// root. The choice is made anew on each call, so a later change of the shared path takes effect
// while no folder is set.
EvRmCString PnuExpansionDump::getDumpFolder() {
  if (!settings().folder.isEmpty()) return settings().folder;
  if (!getLastSharedContentPath().isEmpty()) return getLastSharedContentPath();
  return PnCatalogText::kDefaultRoot;
}

void PnuExpansionDump::dumpRecordToFile(const PnDataRecord& record, const EvRmCString& fileName,
                                        const DumpOptions& options, bool prefixFolder) {
  // Tested first, so with dumping off no folder is looked up and no text is built.
  if (!isDumpEnabled()) return;
  EvRmCString path = fileName;
  // Without prefixFolder the file name is used as the full path as it stands, and getDumpFolder is
  // not consulted.
  const bool allowed = !prefixFolder || pathInside(getDumpFolder(), fileName, path);
  EvRmCString text;
  for (const PnDataField* field : record.fields())
    if (field != nullptr) text += recordLine(*field, options);
  writeOrReport(path, allowed, text, kRecordDumpFailedTextId);
}

void PnuExpansionDump::dumpTableToFile(const PnDataExpandedTable& table, const EvRmCString& fileName) {
  const PnDataRecord* first = table.getRowAt(0);
  // A table whose first row is null or has no fields gives no headings, so it ends here with
  // neither file nor message.
  if (first == nullptr || first->getFieldCount() == 0) return;
  // Finding the catalog must not change what the caller's catalog operation reports.
  const std::int32_t lastError = getCatalogLastError();
  PnPartCatalog* catalog = currentCatalog();
  // Table dumps go to the current catalog's shared content folder, not to getDumpFolder. Without a
  // catalog the folder stays empty, pathInside refuses it, and the failure is reported at the end.
  const EvRmCString folder = catalog != nullptr ? catalog->getSharedContentPath() : EvRmCString();
  setCatalogLastError(lastError);
  EvRmCString path;
  const bool allowed = pathInside(folder, fileName, path);

  // The first row sets the column count and supplies the three heading lines for the whole file.
  const int width = first->getFieldCount();
  EvRmCString descriptions, codes, sources;
  for (const PnDataField* field : first->fields()) {
    const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
    descriptions += (header ? header->getDescription() : EvRmCString()) + L";";
    codes += (header ? header->getCode() : EvRmCString()) + L";";
    sources += dataSourceText(header) + L";";
  }
  EvRmCString text = descriptions + L"\n" + codes + L"\n" + sources + L"\n";
  for (const PnDataRecord* record : table.rows()) {
    if (record == nullptr) continue;
    // Rows are cut to the heading width but not padded: with a width of 3, a row of 5 fields
    // writes 3 cells and a row of 2 writes 2.
    for (int i = 0; i < width && i < record->getFieldCount(); ++i) {
      EvRmCString value;
      // A null field still writes its semicolon, which keeps the later cells under their own
      // headings.
      if (const PnDataField* field = record->getFieldAt(i)) field->getValueString(value);
      text += value + L";";
    }
    text += L"\n";
  }
  writeOrReport(path, allowed, text, kTableDumpFailedTextId);
}

void PnuExpansionDump::dumpTableToDefaultFile(const PnDataExpandedTable& table) {
  dumpTableToFile(table, kDefaultTableFile);
}

// The result is already passed through fileNameComponent, so it can be used as part of a file
// name. A record without a part name field gives NoName.
EvRmCString PnuExpansionDump::partNameOf(const PnDataRecord& record) {
  PnDataField* name = nullptr;
  if (!record.findFieldByType(PnContextId::eCatalogPartName, name)) return kNoName;
  EvRmCString text;
  name->getValueString(text);
  return fileNameComponent(text);
}

EvRmCString PnuExpansionDump::fileNameComponent(const EvRmCString& text) {
  // Neither name contains a replaced character, so both would pass the loop unchanged and refer to
  // a folder instead of a file.
  if (text == L"." || text == L"..") return kNoName;
  static constexpr std::wstring_view kReplaced = L"\\/\"*:<>?|";
  EvRmCString component = text;
  // Each separator, reserved or control character becomes one underscore, so the length stays the
  // same: A/B:1 turns into A_B_1. Different texts can therefore give the same component.
  for (wchar_t& c : component)
    if (kReplaced.find(c) != std::wstring_view::npos || std::iswcntrl(static_cast<std::wint_t>(c)) != 0) c = L'_';
  return component;
}

// Asks the current catalog's table handler for the record and restores the last error afterwards,
// so a failure shows only as a null result.
const PnDataRecord* PnuExpansionDump::currentSizeRecord(PnDataRawTable& table) {
  const std::int32_t lastError = getCatalogLastError();
  PnPartCatalog* catalog = currentCatalog();
  PnDataRecord* record = nullptr;
  const bool built = catalog != nullptr && catalog->getTableHandler().getCurrentSizeRecord(table, record, true);
  setCatalogLastError(lastError);
  // The record counts only when the handler reports success; whatever it left in the pointer on
  // failure is dropped.
  return built ? record : nullptr;
}
