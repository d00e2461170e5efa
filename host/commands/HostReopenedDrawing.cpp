// HostReopenedDrawing.cpp — save, read back, report on the reopened drawing.
#include "HostReopenedDrawing.h"

#include <system_error>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"

// Round-trips a drawing through a file so the report runs on what the file gave back, not on the
// objects in memory; a failed save or read returns before the working drawing is switched.
int hostReportReopened(OxDbDatabase& db, const std::filesystem::path& file, const std::wstring& what,
                       const std::function<int(OxDbDatabase&)>& report) {
  if (db.saveAs(file) != Oxad::eOk) {
    OxEdCommandLine::print(what + L": the drawing was not saved\n");
    return 1;
  }
  OxDbDatabase reopened(false);
  const Oxad::ErrorStatus read = reopened.readVexFile(file);
  std::error_code ignored;
  // Removed before the read status is checked, so a failed read leaves no file behind; a failed
  // removal doesn't change the answer.
  std::filesystem::remove(file, ignored);
  if (read != Oxad::eOk) {
    OxEdCommandLine::print(what + L": the saved drawing did not reopen (" + Oxad::errorStatusText(read) + L")\n");
    return 1;
  }
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&reopened);
  const int answer = report(reopened);
  // Must precede the return: `reopened` is a local and is destroyed there, while the services
  // still point at it.
  oxdbHostApplicationServices()->setWorkingDatabase(working);
  return answer;
}
