// HostCommandModule.cpp — opening the command module and running its catalog browser.
#include "HostCommandModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <new>
#include <string>

#include "ox/OxEdCommandLine.h"
#include "win/WinText.h"

namespace {

// Each public function here is a thin wrapper that hands runCommand an exported symbol name, a
// phrase for error messages and the command's arguments. runCommand opens the library, looks the
// symbol up, calls it and closes the library again, so no handle is kept between two commands. The
// result is the command's own code, or 1 when the library or symbol is missing or memory runs out.
// Failures found on this side are printed through say, which ends each message with a newline.
void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// PN_MODULE_DIR is fixed when the host is built, so the library is looked for in that folder
// whatever the current directory is.
std::filesystem::path commandModulePath() { return std::filesystem::path(PN_MODULE_DIR) / "libpnhostcommands.so"; }

// Opens the command module, runs its entry `symbol` with the argument and closes it
// again; 1, with the reason on the command line, when the module or entry is missing.
template <class... Args>
int runCommand(const char* symbol, const wchar_t* what, Args... args) {
  // RTLD_NOW resolves every function the library needs at this point, so an unresolved one fails
  // here with a reason instead of ending the process in the middle of a command. RTLD_LOCAL keeps
  // its symbols out of the lookup for libraries loaded later.
  void* handle = ::dlopen(commandModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Read straight after the failed open, because a later dl call can replace or clear the text.
    // dlerror may also answer null, hence the empty fallback below.
    const char* reason = ::dlerror();
    say(L"host: the command module did not open: " + winFromUtf8(reason ? reason : ""));
    return 1;
  }
  using Fn = int (*)(Args...);
  // The pointer type is built from the deduced argument types, and dlsym checks only the name. A
  // wrapper's arguments must therefore match the exported function's parameters exactly; a
  // mismatch still compiles and links.
  auto command = reinterpret_cast<Fn>(::dlsym(handle, symbol));
  // Stays 1 when the symbol is missing or the command runs out of memory. A command may answer 1
  // itself, so only the printed message tells these cases apart.
  int code = 1;
  if (command == nullptr) {
    say(std::wstring(L"host: the command module has no ") + what);
  } else {
    // A command that runs out of memory (a damaged drawing of absurd extent) fails as a
    // command; the shell goes on.
    try {
      code = command(args...);
    } catch (const std::bad_alloc&) {
      // The phrase is written without an article because it follows "the" here and "has no" above:
      // "part report" gives "host: the part report ran out of memory".
      say(std::wstring(L"host: the ") + what + L" ran out of memory");
    }
  }
  ::dlclose(handle);
  // Closing may unmap the library, so nothing a command leaves behind may point into its code or
  // data. The code is a plain int and outlives it.
  return code;
}

}  // namespace

// With no further arguments the entry is called as int(). The name is matched at run time, so
// renaming the export alone still builds and shows up only as a "has no catalog browser" message.
int hostBrowseCatalog() { return runCommand("pnHostBrowseCatalog", L"catalog browser"); }

int hostShowPartConfiguration() { return runCommand("pnHostShowPartConfiguration", L"part configuration"); }

int hostWriteCatalog() { return runCommand("pnHostWriteCatalog", L"catalog writer"); }

int hostRegenerateCatalog() { return runCommand("pnHostRegenerateCatalog", L"catalog regeneration"); }

int hostValidateCatalog() {
  // The cast makes the deduced parameter const wchar_t*; a bare nullptr would deduce
  // std::nullptr_t and call through a different function type.
  return runCommand("pnHostValidateCatalog", L"catalog validation", static_cast<const wchar_t*>(nullptr));
}

int hostPlaceSampleParts(OxDbDatabase& db) {
  // Passed as a pointer because runCommand takes its arguments by value: a plain db would deduce
  // the database type itself, not a reference to it.
  return runCommand("pnHostPlaceSampleParts", L"sample parts", &db);
}

int hostBuildSampleNetworks(OxDbDatabase& db) {
  return runCommand("pnHostBuildSampleNetworks", L"sample networks", &db);
}

int hostReportSampleNetworks(OxDbDatabase& db) {
  return runCommand("pnHostReportSampleNetworks", L"network report", &db);
}

int hostReportSampleBodies(OxDbDatabase& db) {
  return runCommand("pnHostReportSampleBodies", L"body report", &db);
}

int hostReportSampleParts(OxDbDatabase& db) {
  return runCommand("pnHostReportSampleParts", L"part report", &db);
}

int hostAddSamplePartsList(OxDbDatabase& db) {
  return runCommand("pnHostAddSamplePartsList", L"sample parts list", &db);
}

int hostSizeSampleParts(OxDbDatabase& db) { return runCommand("pnHostSizeSampleParts", L"sizing", &db); }

int hostReportSizedParts(OxDbDatabase& db) { return runCommand("pnHostReportSizedParts", L"sized parts", &db); }

int hostReportPartsLists(OxDbDatabase& db) { return runCommand("pnHostReportPartsLists", L"parts-list report", &db); }

int hostReportStyles(OxDbDatabase& db) { return runCommand("pnHostReportStyles", L"style report", &db); }

int hostStructureOutlines(OxDbDatabase* db, bool addSample) {
  // The flag crosses as an int, so true calls the entry as int(OxDbDatabase*, int) with 1; passing
  // the bool directly would deduce a bool parameter. The database pointer is forwarded unchecked,
  // null included.
  return runCommand("pnHostStructureOutlines", L"structure outlines", db, addSample ? 1 : 0);
}

int hostJoinSampleStructures(OxDbDatabase& db) {
  return runCommand("pnHostJoinSampleStructures", L"structure joins", &db);
}

int hostReportSampleStructures(OxDbDatabase& db, const wchar_t* heading) {
  return runCommand("pnHostReportSampleStructures", L"structure report", &db, heading);
}

int hostLayOutNetwork(OxDbDatabase& db) { return runCommand("pnHostLayOutNetwork", L"network layout", &db); }

int hostApplyLaidOutRules(OxDbDatabase& db) { return runCommand("pnHostApplyLaidOutRules", L"design rules", &db); }

int hostReportLaidOutNetwork(OxDbDatabase& db, const wchar_t* heading) {
  return runCommand("pnHostReportLaidOutNetwork", L"laid-out network report", &db, heading);
}

int hostStructureGeometry(OxDbDatabase& db) { return runCommand("pnHostStructureGeometry", L"structure geometry", &db); }

int hostAddProfileView(OxDbDatabase& db) { return runCommand("pnHostAddProfileView", L"profile view", &db); }

int hostProfileLabels(OxDbDatabase& db) { return runCommand("pnHostProfileLabels", L"profile labels", &db); }

int hostMoveProfileLabels(OxDbDatabase& db) {
  return runCommand("pnHostMoveProfileLabels", L"profile label placement", &db);
}

int hostPipeAttributes(OxDbDatabase& db) { return runCommand("pnHostPipeAttributes", L"pipe attributes", &db); }
int hostPlanLabels(OxDbDatabase& db) { return runCommand("pnHostPlanLabels", L"plan labels", &db); }
int hostPipeTable(OxDbDatabase& db) { return runCommand("pnHostPipeTable", L"pipe table", &db); }

int hostAddSpanningLabel(OxDbDatabase& db) { return runCommand("pnHostAddSpanningLabel", L"spanning labels", &db); }

int hostSpanningLabels(OxDbDatabase& db) { return runCommand("pnHostSpanningLabels", L"spanning labels", &db); }

int hostSpanningProfileLabel(OxDbDatabase& db) {
  return runCommand("pnHostSpanningProfileLabel", L"spanning profile labels", &db);
}

int hostPartOperations(OxDbDatabase& db) { return runCommand("pnHostPartOperations", L"part operations", &db); }
int hostNetworkCopy(OxDbDatabase& db) { return runCommand("pnHostNetworkCopy", L"network copy", &db); }

int hostDrawingUpkeep(OxDbDatabase& reopened, const std::wstring& file) {
  // The pointer borrows the caller's string, which lasts for the whole call because the command
  // runs synchronously. The command must copy the text if it needs it afterwards.
  return runCommand("pnHostDrawingUpkeep", L"drawing upkeep", &reopened, file.c_str());
}

int hostDrawingUpkeepReport(OxDbDatabase& db) {
  return runCommand("pnHostDrawingUpkeepReport", L"drawing upkeep report", &db);
}

int hostNetworkRepair(OxDbDatabase& db, const std::wstring& drawingPath) {
  return runCommand("pnHostNetworkRepair", L"network repair", &db, drawingPath.c_str());
}

int hostStructureAttributes(OxDbDatabase& db, const std::wstring& drawingPath) {
  return runCommand("pnHostStructureAttributes", L"structure attributes", &db, drawingPath.c_str());
}

int hostAddSectionView(OxDbDatabase& db) { return runCommand("pnHostAddSectionView", L"section view", &db); }

int hostDrawPictures(OxDbDatabase& db, const std::wstring& folder) {
  return runCommand("pnHostDrawPictures", L"draw command", &db, folder.c_str());
}

int hostProjectIntoSectionView(OxDbDatabase& db, const std::wstring& scratch) {
  return runCommand("pnHostProjectIntoSectionView", L"section projection", &db, scratch.c_str());
}

int hostPartsListContent(OxDbDatabase& db, const std::wstring& scratch) {
  return runCommand("pnHostPartsListContent", L"parts-list content", &db, scratch.c_str());
}

int hostNewDrawing(const std::wstring& scratch) {
  return runCommand("pnHostNewDrawing", L"new drawing", scratch.c_str());
}

int hostInterferences(OxDbDatabase& db, const std::wstring& path) {
  return runCommand("pnHostInterferences", L"interference check", &db, path.c_str());
}

int hostInterferencePictures(OxDbDatabase& db, const std::wstring& folder) {
  return runCommand("pnHostInterferencePictures", L"interference pictures", &db, folder.c_str());
}

int hostDamagedDrawings(const std::wstring& file, const std::wstring& scratch) {
  // Both arguments have the same type, so swapping them would compile: the saved drawing comes
  // first, the scratch folder second.
  return runCommand("pnHostDamagedDrawings", L"damaged drawings", file.c_str(), scratch.c_str());
}

int hostSectionNetworks(OxDbDatabase& db, const std::wstring& path) {
  return runCommand("pnHostSectionNetworks", L"section pipe networks", &db, path.c_str());
}
