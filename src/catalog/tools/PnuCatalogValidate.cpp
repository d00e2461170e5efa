// PnuCatalogValidate.cpp — a validation run: configuration, registry, Validate folder, HTML summary, command line.
#include "catalog/tools/PnuCatalogValidate.h"

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/tools/PnuCatalogGenerateGUID.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuValidationText.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinTextFile.h"

namespace {

constexpr int kRegisteredTextId = 1107;
constexpr int kNameConflictTextId = 1105;
// Follows the catalog's file title in the name conflict line, so texts 1105 and 1114 enclose the
// name.
constexpr int kNameConflictTailTextId = 1114;
constexpr int kIdConflictTextId = 1106;
constexpr int kPassFailedTextId = 1023;
constexpr int kRunFailedTextId = 1229;
constexpr int kNotWrittenTextId = 1230;

// Kept directly in the shared content folder, unlike the summaries below, which go into the
// catalog's own Validate folder.
constexpr wchar_t kRegistryFile[] = L"PnuGuidList.txt";
constexpr wchar_t kValidateFolder[] = L"Validate";
constexpr wchar_t kNameSummaryFile[] = L"Catalog_Name_Summary.txt";
constexpr wchar_t kDuoPartSummaryFile[] = L"DuoPart_Summary_Report.txt";
constexpr wchar_t kHtmlSummaryFile[] = L"Catalog_Validation_Summary.htm";
// The summary is a page of its own: UTF-8, declared before any text.
constexpr wchar_t kHtmlStart[] = L"<html><head><meta charset=\"utf-8\"></head><body>\n";
constexpr wchar_t kHtmlEnd[] = L"</body></html>\n";

EvRmCString text(int id) { return loadModuleString(id); }

// An empty folder stays empty instead of becoming "\", which would turn a file name appended to it
// into a path at the root. "C:\Cat" becomes "C:\Cat\", and "C:\Cat\" is returned as it is.
EvRmCString withSeparator(const EvRmCString& folder) {
  if (folder.isEmpty() || winPathIsSeparator(folder.back())) return folder;
  return folder + L"\\";
}

}  // namespace

// Only stores the links. A script engine set earlier is not passed to the new helpers, so
// setScriptEngine has to be called after this.
void PnuCatalogValidate::setCatalogParts(PnCatalogXmlReader* xmlReader, PnuCatalogXmlPart* tableHandler) {
  m_xmlReader = xmlReader;
  m_tableHandler = tableHandler;
}

void PnuCatalogValidate::setScriptEngine(PnuCatalogScriptEngine* engine) {
  m_scriptEngine = engine;
  if (m_xmlReader != nullptr) m_xmlReader->setScriptEngine(engine);
  if (m_tableHandler != nullptr) m_tableHandler->setScriptEngine(engine);
}

bool PnuCatalogValidate::writeLine(WinTextFile& results, const EvRmCString& line) {
  return results.write(line) && results.write(L"\n");
}

// Only the text is escaped; the "<br>" is joined on afterwards so that it remains markup.
bool PnuCatalogValidate::writeHtmlLine(WinTextFile& html, const EvRmCString& line) {
  return html.write(escapeHtmlText(line) + L"<br>\n");
}

bool PnuCatalogValidate::openReportFile(WinTextFile& file, const EvRmCString& path, bool append) {
  // A report rewritten on every run is written over in place. A link or anything else
  // that is no plain file is deleted and the report made anew.
  bool opened = file.open(path, append ? WinTextFile::Mode::eAppend : WinTextFile::Mode::eOverwrite);
  // Only a rewrite may delete what is at the path. In append mode a failed open leaves it alone,
  // since earlier lines of the report could be lost.
  if (!opened && !append) {
    winDeleteFile(path);
    opened = file.open(path, WinTextFile::Mode::eCreate);
  }
  if (opened) return true;
  OxEdCommandLine::print(text(kNotWrittenTextId) + L"\n\n" + path + L"\n");
  return false;
}

// Opening the file first shows that the path can be written before any family is checked. Deleting
// it then lets the summaries, which are appended to, start without lines from an earlier run.
bool PnuCatalogValidate::clearSummaryFile(const EvRmCString& path) {
  WinTextFile file;
  if (!openReportFile(file, path, false)) return false;
  file.write(L"Delete this file");
  file.close();
  winDeleteFile(path);
  return true;
}

void PnuCatalogValidate::validate(const EvRmCString& catalogFile, const EvRmCString& sharedContentFolder,
                                  std::int32_t domain, const EvRmCString& catalogId,
                                  const EvRmCString& catalogDescription, const PnDataPartsList& families,
                                  PnuValidationProgressCallback progress, PnuValidationCancelCallback cancel,
                                  void* context) {
  if (!hasCatalogLinks()) return;
  setCatalogLastError(eCatErrNone);
  // Only the mode is set when the configuration can't be read; the run still goes ahead.
  if (!m_configReader.readConfigFile(sharedContentFolder, m_settings))
    m_settings.validationMode = PnuValidationSettings::eLevel1;

  // Without a shared content folder the registry has no place (and is not written to the
  // root folder).
  const EvRmCString registryPath = withSeparator(sharedContentFolder) + kRegistryFile;
  // A registry that can't be read ends the run before any folder or report is made, and the write
  // at the end is skipped too.
  bool ok = !sharedContentFolder.isEmpty() && readGuidList(registryPath);
  const EvRmCString catalogFolder = PnCatalogUtils::getFolderOfFile(catalogFile);
  // No separator is added here, so the catalog folder has to end with one already.
  const EvRmCString validateFolder = catalogFolder + kValidateFolder;
  if (ok) {
    winCreateFolder(validateFolder);
    ok = clearSummaryFile(validateFolder + L"\\" + kNameSummaryFile);
    if (ok && domain == PnDomain::eStructure) ok = clearSummaryFile(validateFolder + L"\\" + kDuoPartSummaryFile);
  }
  const EvRmCString htmlPath = validateFolder + L"\\" + kHtmlSummaryFile;
  bool failed = !ok;
  if (ok) {
    WinTextFile html;
    if (openReportFile(html, htmlPath, false)) {
      html.write(kHtmlStart);
      // The catalog: its file title and id registered together, or the conflict told.
      const EvRmCString name = getFileTitle(catalogFile);
      PnuCatalogGuidRegistry::Match match = PnuCatalogGuidRegistry::Match::eNone;
      // With an empty name or id nothing is looked up or registered, and the match stays eNone for
      // the branches below.
      if (!name.isEmpty() && !catalogId.isEmpty()) {
        match = m_registry.find(catalogId, name);
        // A pair unknown to the registry is added and from then on counts as a full match, so a
        // new catalog gets the same line as a registered one.
        if (match == PnuCatalogGuidRegistry::Match::eNone) {
          m_registry.add(catalogId, name);
          match = PnuCatalogGuidRegistry::Match::eBoth;
        }
      }
      if (match == PnuCatalogGuidRegistry::Match::eBoth) {
        writeHtmlLine(html, text(kRegisteredTextId));
      } else if (!catalogId.isEmpty() && (name.isEmpty() || match == PnuCatalogGuidRegistry::Match::eNameOnly)) {
        writeHtmlLine(html, text(kNameConflictTextId) + name + text(kNameConflictTailTextId));
      } else {
        // A fresh id to take instead: only reported, stored nowhere.
        const PnuCatalogGenerateGUID generator;
        writeHtmlLine(html, text(kIdConflictTextId) + generator.makeGuidText());
      }
      // A failed pass still gets its line and the closing tags, so the page is complete either
      // way.
      if (!validateFamilies(catalogFile, sharedContentFolder, domain, catalogId, catalogDescription, families, html,
                            progress, cancel, context)) {
        writeHtmlLine(html, text(kPassFailedTextId));
        failed = true;
      }
      html.write(kHtmlEnd);
      html.close();
    }
  }
  // Pairs added during the run reach the file only if nothing failed before; otherwise the clear
  // below drops them and the file keeps its old content.
  if (!failed && !m_registry.write(registryPath)) failed = true;
  m_registry.clear();
  if (failed)
    OxEdCommandLine::print(text(kRunFailedTextId) + L"\n\n" + catalogFolder + L"\n" + sharedContentFolder);
}
