// HostDrawingPictures.cpp — drawing a drawing's plan, profile views and section views into display lists.
#include "HostDrawingPictures.h"

#include "HostPlanLabels.h"
#include "HostProfileLabels.h"
#include "HostSectionLabels.h"
#include "HostTables.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "display/PnDisplayDriver.h"
#include "display/PnSectionViewDrawing.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandBandRenderer.h"
#include "land/PnLandProfileBandSet.h"
#include "land/PnLandProfileViewDraw.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxGiSvgWriter.h"
#include "interference/PnDbDispRepInterference.h"
#include "interference/PnDbDispRepInterferenceCSV.h"
#include "interference/PnDbInterference.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnLandSectionPartIndex.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnProfilePartDrawing.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbViewSpanningPipeProfileLabel.h"
#include "land/PnDbViewLabeling.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {

// The profile view's grid: a line every 10 stations and every metre of elevation.
constexpr double kStationStep = 10.0;
constexpr double kElevationStep = 1.0;

// The record is closed before the ids are returned, so callers open the entities without holding
// the block table record. A model space that does not open gives an empty list, which leaves all()
// with the plan alone.
std::vector<OxDbObjectId> modelSpaceIds(OxDbDatabase& db) {
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) != Oxad::eOk) return {};
  std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  return ids;
}

// A profile view named "North Road" becomes "profile-North-Road.svg"; an unnamed view uses its
// handle, so the middle part is not left blank. all() relies on the four-character ".svg" ending
// when it numbers repeated names.
std::wstring viewFileName(const wchar_t* kind, const std::wstring& name, const OxDbObjectId& id) {
  std::wstring part = HostDrawingPictures::safeFileName(name);
  if (part.empty()) part = id.handle().toString();
  return std::wstring(kind) + L"-" + part + L".svg";
}

// The plan's view: seen from above, 100 drawing units high, into the picture's list.
void planView(EvStreamOxad& stream, OxGiDisplayList& list) {
  // The stream draws into the list it is pointed at, so the picture and the stream have to be
  // alive together; both callers keep the two as locals.
  stream.setDisplayList(&list);
  stream.setViewDirection(OxGeVector3d::kZAxis);
  stream.setViewHeight(100.0);
}

// Exactly 1 takes the singular, so zero reads "0 labels".
std::wstring count(std::size_t n, const wchar_t* one, const wchar_t* many) {
  return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

}  // namespace

// Each character gives one character, so the result is empty only for an empty name. ".a b/c"
// becomes "-a-b-c": the dot is refused while `out` is still empty, and would be kept later on. The
// ranges are plain ASCII, so accented letters become '-' too. Different names can end up alike
// ("A/B" and "A B" both give "A-B"), which all() sorts out by numbering.
std::wstring HostDrawingPictures::safeFileName(const std::wstring& name) {
  std::wstring out;
  for (const wchar_t c : name) {
    const bool kept = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
                      c == L'_' || (c == L'.' && !out.empty());
    out += kept ? c : L'-';
  }
  return out;
}

// Only the parts count in `drawn`. The draw command tests that count on the first picture to
// decide whether the drawing has anything to write, so labels or tables alone do not make it
// write.
HostPicture HostDrawingPictures::plan(OxDbDatabase& db) {
  HostPicture picture;
  picture.fileName = L"plan.svg";
  picture.title = L"Plan";
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  planView(stream, picture.list);
  picture.drawn = PnDisplayDriver::drawModelSpace(db, stream);
  picture.holds = count(picture.drawn, L"pipe or structure", L"pipes and structures");
  // The labels stand on the parts: drawn after them.
  if (const std::size_t labels = HostPlanLabels::draw(db, stream); labels > 0)
    picture.holds += L", " + count(labels, L"label", L"labels");
  // Tables go in last, over parts and labels, and are mentioned only when some were drawn.
  if (const std::size_t tables = HostTables::draw(db, stream); tables > 0)
    picture.holds += L", " + count(tables, L"table", L"tables");
  return picture;
}

// The clashes go over a complete plan, labels and tables included. `drawn` keeps the plan's count;
// the clashes show up in `holds` and `markers` instead.
HostPicture HostDrawingPictures::interferences(OxDbDatabase& db) {
  HostPicture picture = plan(db);
  picture.fileName = L"interferences.svg";
  picture.title = L"Interferences";
  // The stream plan() used ended with that call, so a second one gets the same view and is pointed
  // at the list that already holds the plan.
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  planView(stream, picture.list);
  std::vector<OxDbObjectId> ids;
  PnDbInterference::collectInterferenceIds(ids, &db);
  PnDbDispRepInterference representation;
  // The record of calls is not cleared here and may hold those of earlier pictures, so its size is
  // noted first and subtracted afterwards: 5 calls before and 8 after mean 3 markers in this
  // picture.
  const std::size_t before = PnDbMarkerStyle::recordedCalls().size();
  std::size_t shown = 0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    if (!interference) continue;
    // The stream names the entity only while it is being drawn. It is set back to null before
    // `interference` goes out of scope, so the stream is not left pointing at an object this loop
    // has let go.
    stream.setEntity(interference.get());
    if (representation.drawEntity(stream)) ++shown;
    stream.setEntity(nullptr);
  }
  picture.markers = PnDbMarkerStyle::recordedCalls().size() - before;
  picture.holds += L", " + count(shown, L"interference", L"interferences") + L" with " +
                   count(picture.markers, L"marker", L"markers");
  return picture;
}

// A view that does not open returns a picture without a file name, which all() and the draw
// command pass over. A view without a range keeps its file name and title, and `holds` tells why
// it is empty.
HostPicture HostDrawingPictures::profileView(OxDbDatabase& db, const OxDbObjectId& viewId) {
  HostPicture picture;
  picture.title = L"Profile view";
  const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  if (!view) return picture;
  picture.fileName = viewFileName(L"profile", view->getName(), viewId);
  if (!view->getName().empty()) picture.title += L" " + view->getName();
  // The profiles along the view's alignment.
  std::vector<OxDbObjectId> profiles;
  std::vector<OxDbObjectId> candidates;
  // Profiles are collected by class and kept when they share the view's alignment id. Only the ids
  // go on to the drawing call, so no profile stays open from this loop.
  db.appendObjectIdsOfClass(PnDbProfile::desc(), candidates);
  for (const OxDbObjectId& id : candidates)
    if (const PnOpenedObject<PnDbProfile> profile(id, OxDb::kForRead);
        profile && profile->alignmentId() == view->alignmentId())
      profiles.push_back(id);
  // Frame, grid and profiles go in first, so that parts, bands and labels come over them. When
  // this call refuses, nothing further is drawn and `drawn` stays 0.
  if (!PnLandProfileViewDraw::draw(*view, profiles, kStationStep, kElevationStep, picture.list)) {
    picture.holds = L"nothing: the view has no station or elevation range";
    return picture;
  }
  // Network parts alone make up `drawn`. They go straight into the list; the stream below serves
  // the bands and labels.
  picture.drawn = static_cast<std::size_t>(PnProfilePartDrawing::drawViewParts(viewId, picture.list));
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&picture.list);
  PnLandBandRenderer renderer;
  // Bands are tried only when the view has entries, and an error from drawing them just drops them
  // from the line; the picture goes on.
  const bool banded = !view->bandEntries().empty() &&
                      PnLandProfileBandSet::drawBands(*view, &stream, renderer) == Oxad::eOk;
  // The spanning labels drawn in the view, with the pipes they ask to show.
  std::set<OxDbObjectId> spanning;
  // The labels are collected for the drawing, not for this view, so the loop below has to pick its
  // own. The set holds each id once, so no label is drawn twice.
  PnDbSpanningPipeProfileLabel::getAllLabels(spanning, &db, false);
  for (const OxDbObjectId& id : spanning) {
    const EvReadScope<PnDbSpanningPipeProfileLabel> label(id);
    if (!label.isOpen() || label->getViewId() != viewId) continue;
    PnDbViewLabeling::drawLabel(*label.get(), stream);
    PnDbViewSpanningPipeProfileLabel::drawSpannedPipes(*label.get(), stream);
  }
  // The labels stand on the parts: drawn after them.
  const std::size_t labels = HostProfileLabels::draw(db, viewId, stream);
  // Profiles and parts are stated even when there are none; bands and labels only when drawn. A
  // view may read "2 profiles, 5 network parts, 1 band".
  picture.holds = count(profiles.size(), L"profile", L"profiles") + L", " +
                  count(picture.drawn, L"network part", L"network parts") +
                  (banded ? L", " + count(view->bandEntries().size(), L"band", L"bands") : std::wstring()) +
                  (labels > 0 ? L", " + count(labels, L"label", L"labels") : std::wstring());
  return picture;
}

// `content` is tested bit by bit, one block for each kind: 5 (1 + 4) draws the cut parts and the
// projections. The blocks share one stream and one list, so their order here is the drawing order.
HostPicture HostDrawingPictures::sectionView(OxDbDatabase& db, const OxDbObjectId& viewId, unsigned content) {
  HostPicture picture;
  picture.title = L"Section view";
  // The frame and the sample line's id are copied out in a short scope, so the view is not held
  // open while the rest is drawn.
  PnLandSectionViewFrame frame;
  OxDbObjectId lineId;
  {
    const PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
    if (!view) return picture;
    frame = view->frame();
    lineId = view->sampleLineId();
  }
  // A section view is known by its sample line's name.
  std::wstring name;
  // If the sample line does not open, the name stays empty and the file is named by the view's
  // handle. Several views of one line get the same name here and are numbered in all().
  if (const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead); line) name = line->getName();
  picture.fileName = viewFileName(L"section", name, viewId);
  if (!name.empty()) picture.title += L" " + name;
  // Having a frame makes write() show exactly these extents; the plan and the profile views leave
  // it unset.
  picture.frame = PnSectionViewDrawing::frameExtents(frame);
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&picture.list);
  // The view height is the elevation range: 95 to 110 gives 15.
  stream.setViewHeight(frame.elevationHigh - frame.elevationLow);
  std::wstring holds;
  // Puts a comma before each entry but the first, whichever kinds were asked for.
  const auto said = [&holds](std::size_t n, const wchar_t* one, const wchar_t* many) {
    holds += (holds.empty() ? L"" : L", ") + count(n, one, many);
  };
  if ((content & kCutParts) != 0) {
    // The pipes and structures the sample line cuts, by their view-relative representations.
    std::size_t cut = 0;
    if (const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead); line) {
      PnSectionViewDrawing drawing;
      cut = drawing.draw(db, frame, *line, stream);
    }
    picture.drawn += cut;
    said(cut, L"part cut", L"parts cut");
  }
  // Section labels belong to this block, so asking for the cut parts alone leaves them out.
  if ((content & kSectionNetworks) != 0) {
    std::vector<OxDbObjectId> ids;
    PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(ids, &db);
    std::size_t networks = 0;
    for (const OxDbObjectId& id : ids) {
      const PnOpenedObject<PnDbSectionPipeNetwork> section(id, OxDb::kForRead);
      if (!section) continue;
      const auto* imp = PnImpSectionPipeNetwork::cast(section->implementation());
      // drawInSectionViews() is given no view, so networks of other sample lines have to be
      // dropped here or they would be drawn into this picture. Those without cuts are skipped and
      // not counted.
      if (imp == nullptr || imp->sampleLineId() != lineId || imp->partCuts().empty()) continue;
      if (section->drawInSectionViews(&stream)) ++networks;
    }
    // The section labels stand on the cut parts: drawn after them.
    if (const std::size_t labels = HostSectionLabels::draw(db, viewId, stream); labels > 0)
      said(labels, L"section label", L"section labels");
    picture.drawn += networks;
    said(networks, L"section pipe network", L"section pipe networks");
  }
  if ((content & kProjections) != 0) {
    std::vector<OxDbObjectId> ids;
    PnDbSectionProjectionNetworkPart::getAllIds(ids, &db);
    std::size_t projected = 0;
    for (const OxDbObjectId& id : ids) {
      const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(id, OxDb::kForRead);
      if (!part) continue;
      // A projected part can list several section views; it is drawn here when this view is among
      // them.
      std::vector<OxDbObjectId> views;
      part->getSectionViewIds(views);
      if (std::find(views.begin(), views.end(), viewId) == views.end()) continue;
      stream.setEntity(part.get());
      if (part->drawProjection(stream, false) == Oxad::eOk) ++projected;
      stream.setEntity(nullptr);
    }
    picture.drawn += projected;
    said(projected, L"projected part", L"projected parts");
  }
  if ((content & kInterferences) != 0) {
    // The clashes the sample line cuts, by the interferences' section representation.
    const std::size_t before = PnDbMarkerStyle::recordedCalls().size();
    if (const PnOpenedObject<PnDbSampleLine> line(lineId, OxDb::kForRead); line) {
      // The index accepts interferences whose extents can be had; the class is tested first, so
      // other entities are not asked for a box.
      PnLandSectionPartIndex index([](const OxDbEntity& entity, OxGeExtents3d& box) {
        return PnDbInterference::cast(&entity) != nullptr && entity.getGeomExtents(box) == Oxad::eOk;
      });
      PnDbDispRepInterferenceCSV representation;
      frame.drawParts(db, *line, index, stream, [&](const OxDbEntity& entity) {
        // The callback takes any entity, so the class is checked again before visibility is asked
        // and the entity is handed to the stream.
        if (PnDbInterference::cast(&entity) == nullptr ||
            !PnDbDispRepInterferenceCSV::isVisibleInView(stream, &entity))
          return;
        stream.setEntity(&entity);
        representation.drawEntity(stream);
        stream.setEntity(nullptr);
      });
    }
    // Counted by growth, as in interferences(). Clash markers do not add to `drawn`, and are not
    // mentioned when there are none.
    picture.markers = PnDbMarkerStyle::recordedCalls().size() - before;
    if (picture.markers > 0) said(picture.markers, L"clash marker", L"clash markers");
  }
  picture.holds = holds;
  return picture;
}

// Views are sorted by kind before any is drawn, so profile views come before section views however
// they mix in the model space. The plan has to stay first, because the draw command judges the
// drawing by the front picture.
std::vector<HostPicture> HostDrawingPictures::all(OxDbDatabase& db) {
  std::vector<HostPicture> pictures;
  pictures.push_back(plan(db));
  std::vector<OxDbObjectId> profileViews;
  std::vector<OxDbObjectId> sectionViews;
  for (const OxDbObjectId& id : modelSpaceIds(db)) {
    // The object opened here is a temporary that ends with the condition; just the id is kept. Ids
    // that open as neither kind are passed over.
    if (PnOpenedObject<PnDbProfileView>(id, OxDb::kForRead, PnOpenedObject<PnDbProfileView>::Typed{}))
      profileViews.push_back(id);
    else if (PnOpenedObject<PnDbSectionView>(id, OxDb::kForRead, PnOpenedObject<PnDbSectionView>::Typed{}))
      sectionViews.push_back(id);
  }
  for (const OxDbObjectId& id : profileViews) pictures.push_back(profileView(db, id));
  for (const OxDbObjectId& id : sectionViews) pictures.push_back(sectionView(db, id));
  // Two views of one name: the later ones are numbered.
  std::set<std::wstring> taken;
  for (HostPicture& picture : pictures) {
    if (picture.fileName.empty()) continue;
    // The stem is taken once, before any number is added, so three views named "A" give
    // "section-A.svg", "section-A-2.svg" and "section-A-3.svg", not "section-A-2-3.svg". The loop
    // goes on until insert() accepts a name, so it also steps over a numbered name that another
    // view already holds.
    const std::wstring stem = picture.fileName.substr(0, picture.fileName.size() - 4);
    for (int n = 2; !taken.insert(picture.fileName).second; ++n)
      picture.fileName = stem + L"-" + std::to_wstring(n) + L".svg";
  }
  return pictures;
}

// `path` is filled in before writing, so the caller can name the file even when the write fails.
// No folder is made here: the draw command creates it beforehand.
bool HostDrawingPictures::write(const HostPicture& picture, const std::wstring& folder, std::wstring& path) {
  path = (std::filesystem::path(folder) / picture.fileName).wstring();
  const Win::Status status = picture.frame ? OxGiSvgWriter::write(picture.list, path, picture.title, *picture.frame)
                                           : OxGiSvgWriter::write(picture.list, path, picture.title);
  return status == Win::eSuccess;
}
