// HostInterferencePictures.cpp — the command module's pictures of the interferences: the plan with a marker at every clash piece, and the section views' markers.
#include <cstdio>
#include <string>
#include <vector>

#include "HostDrawingPictures.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnOpenedObject.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring markers(std::size_t n) { return std::to_wstring(n) + (n == 1 ? L" marker" : L" markers"); }

}  // namespace

// The entry, found by name by the host shell: interferences.svg written to `folder` (the
// plan of `db` with its interferences), and for each section view the markers its picture
// holds where its sample line cuts a clash. 0 when the picture was written with a marker.
extern "C" int pnHostInterferencePictures(OxDbDatabase* db, const wchar_t* folder) {
  if (db == nullptr || folder == nullptr) return 1;
  const HostPicture plan = HostDrawingPictures::interferences(*db);
  std::wstring path;
  if (!HostDrawingPictures::write(plan, folder, path)) {
    say(L"interferences: " + path + L" was not written");
    return 1;
  }
  say(plan.fileName + L": " + plan.holds);
  OxDbBlockTableRecord* space = nullptr;
  std::vector<OxDbObjectId> ids;
  if (oxdbOpenObject(space, db->modelSpaceId(), OxDb::kForRead) == Oxad::eOk) {
    ids = space->entityIds();
    space->close();
  }
  for (const OxDbObjectId& id : ids) {
    if (!PnOpenedObject<PnDbSectionView>(id, OxDb::kForRead, PnOpenedObject<PnDbSectionView>::Typed{})) continue;
    const HostPicture section = HostDrawingPictures::sectionView(*db, id, HostDrawingPictures::kInterferences);
    say(section.fileName + L": " + markers(section.markers) + L" where the sample line cuts a clash");
  }
  return plan.markers > 0 ? 0 : 1;
}
