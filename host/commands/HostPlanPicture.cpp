// HostPlanPicture.cpp — the command module's plan picture: the drawing's pipes and structures drawn in a
// top view by their display representations and written as SVG.
#include <string>

#include "display/PnDisplayDriver.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"

// The picture's entry, found by name by the host shell: 0 when it was written.
extern "C" int pnHostWritePlanPicture(OxDbDatabase* db, const wchar_t* path) {
  if (db == nullptr || path == nullptr || *path == L'\0') return 1;
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, db);
  stream.setDisplayList(&list);
  stream.setViewDirection(OxGeVector3d::kZAxis);
  stream.setViewHeight(100.0);
  const std::size_t drawn = PnDisplayDriver::drawModelSpace(*db, stream);
  if (const Win::Status status = OxGiSvgWriter::write(list, path, L"Plan"); status != Win::eSuccess) {
    OxEdCommandLine::print(L"plan: the picture was not written (status " + std::to_wstring(status) + L")\n");
    return 1;
  }
  OxEdCommandLine::print(L"Plan picture of " + std::to_wstring(drawn) + L" pipes and structures (" +
                         std::to_wstring(list.size()) + L" primitives) written to " + std::wstring(path) + L"\n");
  return drawn > 0 ? 0 : 1;
}
