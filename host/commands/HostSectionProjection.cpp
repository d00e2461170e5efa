// HostSectionProjection.cpp — the command module's section projection step: the drawing's network parts added to
// its section view, each projection part listed with the views it follows, before and after a save and reopen.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostDrawingPictures.h"
#include "HostReopenedDrawing.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "win/WinNumberText.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) { return winFixedWText(value, 3); }

// The section views and the network parts of model space, in model-space order.
void collect(OxDbDatabase& db, std::vector<OxDbObjectId>& views, std::vector<OxDbObjectId>& parts) {
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) != Oxad::eOk) return;
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  for (const OxDbObjectId& id : ids) {
    if (PnOpenedObject<PnDbSectionView>(id, OxDb::kForRead)) views.push_back(id);
    else if (const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead); part && part->getNetworkId().isValid())
      parts.push_back(id);
  }
}

// Each projection part of the drawing: the shown part's name and the views it follows;
// then the elevation range of them all. 0 when there is at least one part.
int report(OxDbDatabase& db, const std::wstring& heading) {
  say(heading);
  std::vector<OxDbObjectId> projections;
  PnDbSectionProjectionNetworkPart::getAllIds(projections, &db);
  // The parts by what they show, and the views they follow.
  std::size_t pipes = 0;
  std::size_t unnamed = 0;
  std::wstring names;
  std::vector<OxDbObjectId> followed;
  for (const OxDbObjectId& id : projections) {
    const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(id, OxDb::kForRead);
    if (!part) continue;
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    if (part->getAttribute(name, nullptr) != 0 && !name.text().isEmpty())
      names += (names.empty() ? L"" : L", ") + std::wstring(name.text());
    else
      ++unnamed;
    if (part->isPipe()) ++pipes;
    std::vector<OxDbObjectId> views;
    part->getSectionViewIds(views);
    for (const OxDbObjectId& view : views)
      if (std::find(followed.begin(), followed.end(), view) == followed.end()) followed.push_back(view);
  }
  std::wstring viewList;
  for (const OxDbObjectId& view : followed) viewList += L" " + view.handle().toString();
  say(L"  " + std::to_wstring(pipes) + L" pipes and " + std::to_wstring(projections.size() - pipes) +
      L" structures projected: " + names + (unnamed > 0 ? L" and " + std::to_wstring(unnamed) + L" unnamed" : L"") +
      L"; following section view" + viewList);
  double low = 0.0;
  double high = 0.0;
  if (projections.empty() ||
      PnDbSectionProjectionNetworkPart::getElevationRangeOf(projections, low, high) != Oxad::eOk) {
    say(L"  no projection parts");
    return 1;
  }
  say(L"  " + std::to_wstring(projections.size()) + L" projection parts, elevations " + number(low) + L" to " +
      number(high));
  // What each section view lists as attached (filed with the view).
  std::vector<OxDbObjectId> views;
  std::vector<OxDbObjectId> parts;
  collect(db, views, parts);
  for (const OxDbObjectId& id : views) {
    const PnOpenedObject<PnDbSectionView> view(id, OxDb::kForRead);
    std::vector<OxDbObjectId> attached;
    if (view && view->getPartIds(attached) == Oxad::eOk)
      say(L"  section view " + id.handle().toString() + L" shows " + std::to_wstring(attached.size()) + L" object(s)");
  }
  return 0;
}

}  // namespace

// The step's entry, found by name by the host shell: 0 when the parts were projected and
// read back alike. `scratch` is a folder for the drawing saved and reopened.
extern "C" int pnHostProjectIntoSectionView(OxDbDatabase* db, const wchar_t* scratch) {
  if (db == nullptr || scratch == nullptr) return 1;
  std::vector<OxDbObjectId> views;
  std::vector<OxDbObjectId> parts;
  collect(*db, views, parts);
  if (views.empty() || parts.empty()) {
    say(L"projection: no section view or no network parts");
    return 1;
  }
  if (const Oxad::ErrorStatus es = PnDbNetworkPart::addPartsToSectionView(views.front(), parts); es != Oxad::eOk) {
    say(L"projection: the parts were not added to the section view (" + std::to_wstring(es) + L")");
    return 1;
  }
  const int before = report(*db, L"Section projection parts of " + std::to_wstring(parts.size()) +
                                     L" network parts in section view " + views.front().handle().toString() + L":");
  const int after = hostReportReopened(*db, std::filesystem::path(scratch) / "projection.oxd", L"projection",
                                       [](OxDbDatabase& reopened) {
                                         return report(reopened, L"Section projection parts after saving and reopening:");
                                       });
  return before != 0 ? before : after;
}

// The picture's entry: the projection parts of the drawing's first section view drawn into
// it (the drawing's pictures draw them the same way) and written as SVG to `path`, printing
// the path; 0 when something was drawn.
extern "C" int pnHostDrawSectionProjection(OxDbDatabase* db, const wchar_t* path) {
  if (db == nullptr || path == nullptr || *path == L'\0') return 1;
  std::vector<OxDbObjectId> views;
  std::vector<OxDbObjectId> parts;
  collect(*db, views, parts);
  if (views.empty()) {
    say(L"projection picture: no section view");
    return 1;
  }
  HostPicture picture = HostDrawingPictures::sectionView(*db, views.front(), HostDrawingPictures::kProjections);
  const std::filesystem::path file(path);
  picture.fileName = file.filename().wstring();
  std::wstring written;
  if (!HostDrawingPictures::write(picture, file.parent_path().wstring(), written)) {
    say(L"projection picture: not written");
    return 1;
  }
  say(L"Section projection: " + picture.holds + L" -> " + written);
  return picture.list.empty() ? 1 : 0;
}
