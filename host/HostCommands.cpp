// HostCommands.cpp — help, drawing a drawing's pictures and drawing-file inspection.
#include "HostCommands.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "HostCommandModule.h"
#include "HostDrawingFile.h"
#include "HostModule.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/PnMessageService.h"
#include "win/WinText.h"

namespace {

// Runs the shell's help, draw and info commands, each printing through this helper and answering a
// process exit code: 0 when done, 1 when the file cannot be read or the work fails, 2 for wrong
// arguments. Both draw and info ask HostDrawingFile::problem before touching the file's contents,
// and HostDrawingFile::whyUnreadable for the reason when the read itself fails. Draw needs the
// network module and a working database around its read; info inspects the file without loading
// the module.
void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring wide(const std::string& s) { return winFromUtf8(s); }

}  // namespace

int hostHelp() {
  say(L"usage: pnhost COMMAND [ARGS]");
  say(L"  demo [--verbose] [FILE]  run the sample content; save the drawing to FILE, its pictures beside it");
  say(L"  draw FILE [--out DIR]    write a drawing's plan and each profile and section view as SVG pictures");
  say(L"  info FILE                list the class table and the objects of a drawing file");
  say(L"  --help                   this text");
  return 0;
}

int hostDraw(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  std::string out;
  bool wrong = false;
  // A value after --out is taken as it stands, even one starting with a dash, and a later --out
  // replaces an earlier one. With {"a.oxd", "--out"} the test at i = 1 is 2 < 2, so the option
  // falls to the dash branch and the usage is printed.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
    else if (!args[i].empty() && args[i].front() == '-') wrong = true;
    else files.push_back(args[i]);
  }
  if (wrong || files.size() != 1 || files.front().empty()) {
    say(L"usage: pnhost draw FILE [--out DIR]");
    return 2;
  }
  // Made absolute so that a bare name still has a parent folder: "plan.oxd" run in /work gives
  // /work, where the pictures go without --out.
  const std::filesystem::path file = std::filesystem::absolute(files.front());
  if (const std::wstring problem = HostDrawingFile::problem(file); !problem.empty()) {
    say(L"draw: cannot read " + wide(files.front()) + L": " + problem);
    return 1;
  }
  const std::filesystem::path folder = out.empty() ? file.parent_path() : std::filesystem::absolute(out);
  std::error_code ec;
  // A folder that does not exist yet passes; only an existing path of another kind is refused. The
  // error_code overloads keep a failing lookup from throwing.
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
    say(L"draw: " + wide(out) + L" is not a folder");
    return 2;
  }
  // The module is loaded first, so that the drawing's objects are made by their classes.
  const bool printed = PnMessageService::setPrinted(false);
  std::unique_ptr<OxRxModule> module = hostLoadNetworkModule();
  // Stays 1 when the module does not load or the drawing does not read; only hostDrawPictures
  // replaces it.
  int code = 1;
  if (module) {
    {
      // The inner block ends the database before module->unload(), because its objects are made by
      // the module's classes and their destructors must still be loaded.
      OxDbDatabase db(false);
      if (const Oxad::ErrorStatus es = db.readVexFile(file); es != Oxad::eOk) {
        say(L"draw: cannot read " + wide(files.front()) + L": " + HostDrawingFile::whyUnreadable(file, es));
      } else {
        oxdbHostApplicationServices()->setWorkingDatabase(&db);
        code = hostDrawPictures(db, folder.wstring());
        // The services hold a plain pointer to this local database, so it is cleared before the
        // block ends.
        oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
      }
    }
    module->unload();
  }
  PnMessageService::setPrinted(printed);
  return code;
}

int hostInfo(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    say(L"usage: pnhost info FILE");
    return 2;
  }
  const std::filesystem::path file(args[0]);
  OxDbDwgFile::Info info;
  if (const std::wstring problem = HostDrawingFile::problem(file); !problem.empty()) {
    say(L"info: cannot read " + wide(args[0]) + L": " + problem);
    return 1;
  }
  // The earlier check looks only at how the file starts, so damage further in first shows here.
  if (const Oxad::ErrorStatus es = OxDbDwgFile::inspectFile(file, info); es != Oxad::eOk) {
    say(L"info: cannot read " + wide(args[0]) + L": " + HostDrawingFile::whyUnreadable(file, es));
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
