// HostCommands.cpp — help, the demo drawing and drawing-file inspection.
#include "HostCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostCommandModule.h"
#include "HostDemoMarker.h"
#include "HostModule.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxEditor.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring wide(const std::string& s) { return winFromUtf8(s); }

std::wstring status(Oxad::ErrorStatus es) {
  return std::to_wstring(static_cast<int>(es)) + L" (" + Oxad::errorStatusText(es) + L")";
}

std::wstring point(const OxGePoint3d& p) {
  return L"(" + winGeneralWText(p.x) + L", " + winGeneralWText(p.y) + L", " + winGeneralWText(p.z) + L")";
}

// A private folder for the demo drawing, removed afterwards.
class DemoFolder {
public:
  DemoFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnhost-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~DemoFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

Oxad::ErrorStatus buildDemoDrawing(OxDbDatabase& db) {
  if (hostPlaceSampleParts(db) != 0) return Oxad::eNotApplicable;
  if (hostBuildSampleNetworks(db) != 0) return Oxad::eNotApplicable;
  if (hostJoinSampleStructures(db) != 0 || hostReportSampleStructures(db, L"Structures and their pipes as joined:") != 0)
    return Oxad::eNotApplicable;
  if (hostAddSamplePartsList(db) != 0 || hostSizeSampleParts(db) != 0 || hostLayOutNetwork(db) != 0 ||
      hostApplyLaidOutRules(db) != 0)
    return Oxad::eNotApplicable;
  return hostReportLaidOutNetwork(db, L"The network laid out from the parts list:") == 0 ? Oxad::eOk
                                                                                          : Oxad::eNotApplicable;
}

void printModelSpace(OxDbDatabase& db) {
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) != Oxad::eOk) return;
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  say(L"Model space holds " + std::to_wstring(ids.size()) + L" entities:");
  for (const OxDbObjectId& id : ids) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) continue;
    HostDemoMarker* marker = HostDemoMarker::cast(object);
    if (marker == nullptr) {
      say(L"  " + id.handle().toString() + L"  " + object->isA()->name() + L" (\"" + object->isA()->dxfName() +
          L"\"), filed at object version " + std::to_wstring(object->objectVersion()));
      object->close();
      continue;
    }
    say(L"  " + id.handle().toString() + L"  " + marker->label() + L" at " + point(marker->position()) +
        L", count " + std::to_wstring(marker->count()) + L", layer " + marker->layer());
    marker->close();
  }
}

int runDemoDrawing(const std::vector<std::string>& args) {
  OxEditor* editor = oxedEditor();
  editor->commandWillStart(L"DEMO");
  // The drawing goes to a temporary folder, or to FILE when one is given (and stays).
  DemoFolder folder;
  if (args.empty() && folder.path().empty()) {
    say(L"demo: no temporary folder");
    editor->commandFailed(L"DEMO");
    return 1;
  }
  const std::filesystem::path file = args.empty() ? folder.path() / "demo.oxd" : std::filesystem::path(args[0]);
  int outlines = 0;
  {
    OxDbDatabase db;
    if (const Oxad::ErrorStatus es = buildDemoDrawing(db); es != Oxad::eOk) {
      say(L"demo: building the drawing failed: " + status(es));
      editor->commandFailed(L"DEMO");
      return 1;
    }
    // Outlines are built for the working drawing.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    outlines = hostStructureOutlines(&db, true);
    say(L"Styles before saving:");
    hostReportStyles(db);
    if (const Oxad::ErrorStatus es = db.saveAs(file); es != Oxad::eOk) {
      say(L"demo: saving failed: " + status(es));
      editor->commandFailed(L"DEMO");
      return 1;
    }
    say(L"Saved " + std::to_wstring(db.numObjects()) + L" objects to " + file.wstring());
  }
  OxDbDatabase reopened(false);
  if (const Oxad::ErrorStatus es = reopened.readVexFile(file); es != Oxad::eOk) {
    say(L"demo: reopening failed: " + status(es));
    editor->commandFailed(L"DEMO");
    return 1;
  }
  oxdbHostApplicationServices()->setWorkingDatabase(&reopened);
  say(L"Reopened " + file.wstring() + L": " + std::to_wstring(reopened.numObjects()) + L" objects");
  printModelSpace(reopened);
  const int reported = hostReportSampleParts(reopened);
  const int listed = hostReportPartsLists(reopened);
  say(L"Styles after reopening:");
  const int styles = hostReportStyles(reopened);
  const int networks = hostReportSampleNetworks(reopened);
  const int structures = hostReportSampleStructures(reopened, L"Structures and their pipes after reopening:");
  const int sized = hostReportSizedParts(reopened);
  const int laidOut = hostReportLaidOutNetwork(reopened, L"The laid-out network after reopening:");
  const int geometry = hostStructureGeometry(reopened);
  const int bodies = hostReportSampleBodies(reopened);
  // The picture goes beside FILE when one is given, else to the current folder.
  const std::filesystem::path picture =
      (args.empty() ? std::filesystem::current_path() : std::filesystem::absolute(file).parent_path()) / "plan.svg";
  const int plan = hostWritePlanPicture(reopened, picture.wstring());
  const int profile = hostAddProfileView(reopened, (picture.parent_path() / "profile.svg").wstring());
  const int section = hostWriteSectionPicture(reopened, (picture.parent_path() / "section.svg").wstring());
  const int projection =
      hostProjectIntoSectionView(reopened, (folder.path().empty() ? file.parent_path() : folder.path()).wstring());
  const int projectionPicture =
      hostDrawSectionProjection(reopened, (picture.parent_path() / "section-projection.svg").wstring());
  say(L"");
  const std::filesystem::path sections =
      (args.empty() ? folder.path() : std::filesystem::absolute(file).parent_path()) / "sections.oxd";
  const int sectionNetworks = hostSectionNetworks(reopened, sections.wstring());
  const int sectionNetworkPicture =
      hostDrawSectionNetworks(reopened, (picture.parent_path() / "section-network.svg").wstring());
  say(L"");
  const int damaged =
      hostDamagedDrawings(file.wstring(), (folder.path().empty() ? file.parent_path() : folder.path()).wstring());
  say(L"");
  if (outlines == 0) outlines = hostStructureOutlines(&reopened, false);
  editor->commandEnded(L"DEMO");
  for (const int code : {reported, listed, styles, networks, structures, sized, laidOut, geometry, bodies, plan, profile,
                         section, projection, projectionPicture, sectionNetworks, sectionNetworkPicture, damaged})
    if (code != 0) return code;
  return outlines;
}

}  // namespace

int hostHelp() {
  say(L"usage: pnhost COMMAND [ARGS]");
  say(L"  --help       this text");
  say(L"  demo [FILE]  loads the module and shows what it registered, lists the pipe and structure families of");
  say(L"               the current part catalog with their sizes, builds a small drawing with a straight and a");
  say(L"               curved pipe and two structures of catalog sizes joined to a named network (and a second");
  say(L"               network whose name was made unique), a structure at every pipe end with the pipes joined to");
  say(L"               it, a parts list and a structure part definition, lays out a network of three structures");
  say(L"               joined by two pipes from that parts list, lists each structure with its pipes and");
  say(L"               their flow relation, saves it (to FILE if given), reopens it and lists the pipes' centrelines,");
  say(L"               the parts' size names, inner diameters and elevation range, the parts list, the networks with");
  say(L"               their parts, the structures with their pipes again, the laid-out network and the hidden-line");
  say(L"               outline of each");
  say(L"               structure part definition, adds an alignment, a ground profile and a profile view of the");
  say(L"               laid-out network, lists its pipe ends and structure points in the view and writes");
  say(L"               plan.svg and profile.svg, a section view's section.svg and the cut records of the");
  say(L"               sample line's section pipe networks (before and after a save) with their section-network.svg,");
  say(L"               reads two damaged copies of the saved drawing (a record handle far beyond the drawing's, a");
  say(L"               model space that lost its handle) and shows the status and the audit's report, and");
  say(L"               unloads the module");
  say(L"  info FILE    lists the class table and the objects of a drawing file");
  return 0;
}

int hostDemo(const std::vector<std::string>& args) {
  HostDemoMarker::desc();
  std::unique_ptr<OxRxModule> module = hostLoadNetworkModule();
  if (!module) return 1;
  hostReportModule(*module);
  const int browsed = hostBrowseCatalog();
  say(L"");
  const int code = runDemoDrawing(args);
  hostUnloadNetworkModule(std::move(module));
  return code != 0 ? code : browsed;
}

int hostInfo(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    say(L"usage: pnhost info FILE");
    return 2;
  }
  const std::filesystem::path file(args[0]);
  OxDbDwgFile::Info info;
  if (const Oxad::ErrorStatus es = OxDbDwgFile::inspectFile(file, info); es != Oxad::eOk) {
    say(L"cannot read " + wide(args[0]) + L": status " + status(es));
    return 1;
  }
  say(L"Drawing file " + wide(args[0]) + L", format " + std::to_wstring(info.formatVersion) + L", handle seed " +
      info.handseed.toString());
  say(L"Classes: " + std::to_wstring(info.classes.size()));
  for (std::size_t i = 0; i < info.classes.size(); ++i) {
    const OxDbDwgFile::ClassEntry& c = info.classes[i];
    say(L"  [" + std::to_wstring(i) + L"] " + c.className + L"  file name \"" + c.dxfName + L"\"  application \"" +
        c.appName + L"\"  proxy flags " + std::to_wstring(c.proxyFlags) + ((c.flags & OxDbDwgFile::kClassIsEntity) ? L"  entity" : L""));
  }
  say(L"Objects: " + std::to_wstring(info.records.size()));
  for (const OxDbDwgFile::RecordInfo& r : info.records)
    say(L"  " + r.handle.toString() + L"  class " + std::to_wstring(r.classIndex) + L"  owner " + r.owner.toString() +
        L"  version " + std::to_wstring(r.objectVersion) + L"  " + std::to_wstring(r.itemsSize) + L" item bytes");
  return 0;
}
