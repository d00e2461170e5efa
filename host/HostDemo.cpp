// HostDemo.cpp — the demo: the module loaded and driven through the sample content, one section at a time.
#include "HostDemo.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "HostCommandModule.h"
#include "HostDemoMarker.h"
#include "HostModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxEditor.h"
#include "ox/OxRxAppMessages.h"
#include "pnv/PnMessageService.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring statusText(Oxad::ErrorStatus es) { return Oxad::errorStatusText(es); }

// A private folder for the demo's scratch drawings, removed afterwards.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnhost-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

// What the sections share: the drawing being built (the working drawing), where it is
// saved and where the pictures go.
struct DemoRun {
  OxRxModule* module = nullptr;
  std::filesystem::path file;
  std::filesystem::path pictures;
  std::filesystem::path scratch;
  std::unique_ptr<OxDbDatabase> db;

  // Saves the drawing to `path` and makes the reopened one the drawing worked on; false,
  // with the reason printed, when either fails.
  bool saveAndReopen(const std::filesystem::path& path) {
    if (const Oxad::ErrorStatus es = db->saveAs(path); es != Oxad::eOk) {
      say(L"demo: saving " + path.wstring() + L" failed (" + statusText(es) + L")");
      return false;
    }
    const std::size_t saved = db->numObjects();
    auto reopened = std::make_unique<OxDbDatabase>(false);
    if (const Oxad::ErrorStatus es = reopened->readVexFile(path); es != Oxad::eOk) {
      say(L"demo: reopening " + path.wstring() + L" failed (" + statusText(es) + L")");
      return false;
    }
    oxdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    db = std::move(reopened);
    say(L"Saved " + std::to_wstring(saved) + L" objects to " + path.wstring() + L" and reopened it: " +
        std::to_wstring(db->numObjects()) + L" objects");
    return true;
  }
};

// The first failing code of the steps, or 0.
int firstFailure(std::initializer_list<int> codes) {
  for (const int code : codes)
    if (code != 0) return code;
  return 0;
}

// --- The sections, in order. Each prints a few lines a user would check and answers 0 when
// --- it did what it shows.

int moduleSection(DemoRun& run) {
  hostReportModule(*run.module);
  return 0;
}

int catalogSection(DemoRun&) { return hostBrowseCatalog(); }

int partConfigurationSection(DemoRun&) { return hostShowPartConfiguration(); }

int catalogWritingSection(DemoRun&) { return hostWriteCatalog(); }

int catalogRegenerationSection(DemoRun&) { return hostRegenerateCatalog(); }

int catalogValidationSection(DemoRun&) { return hostValidateCatalog(); }

int placingSection(DemoRun& run) {
  OxDbDatabase& db = *run.db;
  if (const int code = hostPlaceSampleParts(db); code != 0) return code;
  if (const int code = hostBuildSampleNetworks(db); code != 0) return code;
  if (const int code = hostJoinSampleStructures(db); code != 0) return code;
  return hostReportSampleStructures(db, L"Structures and their pipes as joined:");
}

int partsListSection(DemoRun& run) {
  if (const int code = hostAddSamplePartsList(*run.db); code != 0) return code;
  return hostSizeSampleParts(*run.db);
}

int layoutSection(DemoRun& run) {
  OxDbDatabase& db = *run.db;
  if (const int code = hostLayOutNetwork(db); code != 0) return code;
  if (const int code = hostApplyLaidOutRules(db); code != 0) return code;
  return hostReportLaidOutNetwork(db, L"The network laid out from the parts list:");
}

int savingSection(DemoRun& run) {
  // Structure outlines are built for the working drawing before it is saved.
  if (const int code = hostStructureOutlines(run.db.get(), true); code != 0) return code;
  if (!run.saveAndReopen(run.file)) return 1;
  if (const int code = hostReportLaidOutNetwork(*run.db, L"The laid-out network after reopening:"); code != 0)
    return code;
  say(L"Styles after reopening:");
  return hostReportStyles(*run.db);
}

int networksSection(DemoRun& run) { return hostReportSampleNetworks(*run.db); }

int attributesSection(DemoRun& run) { return hostReportSampleParts(*run.db); }

int partsListsSection(DemoRun& run) {
  return firstFailure({hostReportPartsLists(*run.db), hostReportSizedParts(*run.db)});
}

int partsListContentSection(DemoRun& run) { return hostPartsListContent(*run.db, run.scratch.wstring()); }

int newDrawingSection(DemoRun& run) { return hostNewDrawing(run.scratch.wstring()); }

int structuresSection(DemoRun& run) {
  return firstFailure({hostStructureGeometry(*run.db), hostStructureOutlines(run.db.get(), false)});
}

int bodiesSection(DemoRun& run) { return hostReportSampleBodies(*run.db); }

int pipeAttributesSection(DemoRun& run) { return hostPipeAttributes(*run.db); }

int planLabelsSection(DemoRun& run) { return hostPlanLabels(*run.db); }

// The label is added, the drawing saved and reopened, and the reopened label reported.
int spanningLabelsSection(DemoRun& run) {
  if (const int code = hostAddSpanningLabel(*run.db); code != 0) return code;
  if (!run.saveAndReopen(run.file)) return 1;
  return hostSpanningLabels(*run.db);
}
// The network's LandXML file is written beside FILE as network.xml.
int structureAttributesSection(DemoRun& run) { return hostStructureAttributes(*run.db, run.file.wstring()); }

int profileSection(DemoRun& run) { return hostAddProfileView(*run.db); }

int profileLabelsSection(DemoRun& run) { return hostProfileLabels(*run.db); }

int profileLabelPlacementSection(DemoRun& run) { return hostMoveProfileLabels(*run.db); }

int spanningProfileSection(DemoRun& run) { return hostSpanningProfileLabel(*run.db); }

int sectionViewSection(DemoRun& run) { return hostAddSectionView(*run.db); }

int projectionSection(DemoRun& run) { return hostProjectIntoSectionView(*run.db, run.scratch.wstring()); }

// The drawing with its section pipe networks is kept beside FILE as sections.oxd.
int sectionNetworksSection(DemoRun& run) {
  return hostSectionNetworks(*run.db, (run.file.parent_path() / "sections.oxd").wstring());
}

// The drawing with its views saved to FILE and drawn by what `pnhost draw FILE` runs.
int interferencesSection(DemoRun& run) {
  if (const int code = hostInterferences(*run.db, (run.scratch / "interferences.oxd").wstring()); code != 0)
    return code;
  return hostInterferencePictures(*run.db, run.pictures.wstring());
}

int damagedDrawingsSection(DemoRun& run) { return hostDamagedDrawings(run.file.wstring(), run.scratch.wstring()); }

int pipeTableSection(DemoRun& run) { return hostPipeTable(*run.db); }

int picturesSection(DemoRun& run) {
  if (!run.saveAndReopen(run.file)) return 1;
  return hostDrawPictures(*run.db, run.pictures.wstring());
}

int partOperationsSection(DemoRun& run) { return hostPartOperations(*run.db); }

// A drawing of its own, saved and reopened in the scratch folder; the shell sends the
// drawing-opened message in between, as the host does.
int drawingUpkeepSection(DemoRun& run) {
  OxDbDatabase reopened(false);
  if (const int code = hostDrawingUpkeep(reopened, (run.scratch / "upkeep.oxd").wstring()); code != 0) return code;
  run.module->sendMessage(OxRx::kLoadDwgMsg, &reopened);
  return hostDrawingUpkeepReport(reopened);
}

int networkRepairSection(DemoRun& run) { return hostNetworkRepair(*run.db, run.file.wstring()); }

int networkCopySection(DemoRun& run) { return hostNetworkCopy(*run.db); }

struct DemoSection {
  const wchar_t* heading;
  int (*run)(DemoRun&);
};

// A new section is one entry here (and one function above).
constexpr DemoSection kSections[] = {
    {L"Module", moduleSection},
    {L"Catalog", catalogSection},
    {L"Part configuration", partConfigurationSection},
    {L"Catalog writing", catalogWritingSection},
    {L"Catalog regeneration", catalogRegenerationSection},
    {L"Catalog validation", catalogValidationSection},
    {L"Placing parts", placingSection},
    {L"Parts list", partsListSection},
    {L"Laying out a network", layoutSection},
    {L"Saving and reopening", savingSection},
    {L"Plan labels", planLabelsSection},
    {L"Spanning pipe labels", spanningLabelsSection},
    {L"Networks", networksSection},
    {L"Parts by attribute", attributesSection},
    {L"Parts lists", partsListsSection},
    {L"Parts-list content", partsListContentSection},
    {L"Structures", structuresSection},
    {L"Pipe attributes", pipeAttributesSection},
    {L"Structure attributes", structureAttributesSection},
    {L"Bodies and cover", bodiesSection},
    {L"Profile view", profileSection},
    {L"Profile labels", profileLabelsSection},
    {L"Profile label placement", profileLabelPlacementSection},
    {L"Spanning pipe profile labels", spanningProfileSection},
    {L"Section view", sectionViewSection},
    {L"Section projection", projectionSection},
    {L"Section pipe networks", sectionNetworksSection},
    {L"Interferences", interferencesSection},
    {L"Damaged drawings", damagedDrawingsSection},
    {L"Pipe table", pipeTableSection},
    {L"Pictures", picturesSection},
    {L"Part operations", partOperationsSection},
    {L"New drawing", newDrawingSection},
    {L"Drawing upkeep", drawingUpkeepSection},
    {L"Network repair", networkRepairSection},
    {L"Network copy", networkCopySection},
};

}  // namespace

int hostDemo(const std::vector<std::string>& args) {
  bool verbose = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--verbose") verbose = true;
    else if (!arg.empty() && arg.front() == '-') {
      say(L"usage: pnhost demo [--verbose] [FILE]");
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() > 1) {
    say(L"usage: pnhost demo [--verbose] [FILE]");
    return 2;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    say(L"demo: no temporary folder could be made");
    return 1;
  }
  DemoRun run;
  run.scratch = scratch.path();
  if (files.empty()) {
    // Without FILE the drawing stays in the scratch folder and the pictures come here.
    run.file = scratch.path() / "demo.oxd";
    run.pictures = std::filesystem::current_path();
  } else {
    run.file = std::filesystem::absolute(files.front());
    run.pictures = run.file.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(run.pictures, ec)) {
      say(L"demo: the folder " + run.pictures.wstring() + L" of " + run.file.filename().wstring() +
          L" does not exist; nothing was done");
      return 2;
    }
    if (std::filesystem::is_directory(run.file, ec)) {
      say(L"demo: " + run.file.wstring() + L" is a directory; give the name of a drawing file to write");
      return 2;
    }
  }
  // Messages from inside the module are diagnostics: shown only when asked for.
  const bool printed = PnMessageService::setPrinted(verbose);
  HostDemoMarker::desc();
  std::unique_ptr<OxRxModule> module = hostLoadNetworkModule();
  if (!module) {
    PnMessageService::setPrinted(printed);
    return 1;
  }
  run.module = module.get();
  OxEditor* editor = oxedEditor();
  editor->commandWillStart(L"DEMO");
  run.db = std::make_unique<OxDbDatabase>();
  oxdbHostApplicationServices()->setWorkingDatabase(run.db.get());
  int code = 0;
  for (const DemoSection& section : kSections) {
    say(std::wstring(L"\n== ") + section.heading);
    code = section.run(run);
    if (code != 0) {
      say(std::wstring(L"demo: the section \"") + section.heading + L"\" failed; the demo stops here");
      break;
    }
  }
  if (code == 0) editor->commandEnded(L"DEMO");
  else editor->commandFailed(L"DEMO");
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  run.db.reset();
  say(L"\n== Unloading");
  hostUnloadNetworkModule(std::move(module));
  PnMessageService::setPrinted(printed);
  return code;
}
