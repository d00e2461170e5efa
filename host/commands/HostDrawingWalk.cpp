// HostDrawingWalk.cpp — a drawing read from a file taken through every step a user takes.
#include "HostDrawingWalk.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "HostCommandEntries.h"
#include "display/PnDisplayDriver.h"
#include "display/PnSectionViewDrawing.h"
#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandProfileViewDraw.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"
#include "ox/OxRxClass.h"
#include "profileview/PnProfilePartDrawing.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

namespace {

namespace fs = std::filesystem;

// The drawing the commands work on while a step runs; the one before afterwards.
class WorkingDrawing {
public:
  explicit WorkingDrawing(OxDbDatabase* db) : m_before(oxdbHostApplicationServices()->workingDatabase()) {
    oxdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~WorkingDrawing() { oxdbHostApplicationServices()->setWorkingDatabase(m_before); }
  WorkingDrawing(const WorkingDrawing&) = delete;
  WorkingDrawing& operator=(const WorkingDrawing&) = delete;

private:
  OxDbDatabase* m_before;
};

std::vector<OxDbObjectId> idsOf(const OxDbDatabase& db, const OxRxClass* cls) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(cls, ids);
  return ids;
}

// The host's listing: every object by handle and class, each entity's own lines, and the
// model space as the shell's info shows it.
std::size_t listObjects(OxDbDatabase& db) {
  std::size_t listed = 0;
  for (const OxDbObjectId& id : db.objectIds()) {
    const EvReadScope<OxDbObject> object(id);
    if (!object.isOpen()) continue;
    ++listed;
    if (const auto* entity = OxDbEntity::cast(object.get())) entity->list();
  }
  const EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
  if (space.isOpen()) (void)space->entityIds();
  return listed;
}

// Every entity wherever it is owned (a damaged drawing may have lost its model space),
// drawn seen from above; then the model space as the plan picture draws it.
std::size_t drawPlan(OxDbDatabase& db, const fs::path& scratch) {
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  stream.setViewDirection(OxGeVector3d::kZAxis);
  stream.setViewHeight(100.0);
  std::size_t drawn = 0;
  for (const OxDbObjectId& id : idsOf(db, OxDbEntity::desc())) {
    const EvReadScope<OxDbEntity> entity(id);
    if (!entity.isOpen()) continue;
    OxGeExtents3d extents;
    (void)entity->getGeomExtents(extents);
    if (PnDisplayDriver::drawEntity(stream, *entity.get())) ++drawn;
  }
  (void)PnDisplayDriver::drawModelSpace(db, stream);
  (void)OxGiSvgWriter::write(list, (scratch / "walk-plan.svg").wstring(), L"Plan");
  return drawn;
}

// Every profile view with every profile of its alignment and the parts it shows; every
// section view of every sample line with what the line cuts; the section pipe networks and
// projection parts drawn into their views.
std::size_t drawViews(OxDbDatabase& db, const fs::path& scratch) {
  OxGiDisplayList list;
  std::size_t drawn = 0;
  const std::vector<OxDbObjectId> profiles = idsOf(db, PnDbProfile::desc());
  for (const OxDbObjectId& viewId : idsOf(db, PnDbProfileView::desc())) {
    {
      const EvReadScope<PnDbProfileView> view(viewId);
      if (!view.isOpen()) continue;
      std::vector<OxDbObjectId> own;
      for (const OxDbObjectId& profileId : profiles) {
        const EvReadScope<PnDbProfile> profile(profileId);
        if (profile.isOpen() && profile->alignmentId() == view->alignmentId()) own.push_back(profileId);
      }
      if (PnLandProfileViewDraw::draw(*view.get(), own, 10.0, 1.0, list)) ++drawn;
    }
    (void)PnProfilePartDrawing::drawViewParts(viewId, list);
  }
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  for (const OxDbObjectId& lineId : idsOf(db, PnDbSampleLine::desc())) {
    const EvReadScope<PnDbSampleLine> line(lineId);
    if (!line.isOpen()) continue;
    for (const OxDbObjectId& viewId : line->sectionViewIds()) {
      const EvReadScope<PnDbSectionView> view(viewId);
      if (!view.isOpen()) continue;
      const PnLandSectionViewFrame frame = view->frame();
      stream.setViewHeight(frame.elevationHigh - frame.elevationLow);
      PnSectionViewDrawing drawing;
      if (drawing.draw(db, frame, *line.get(), stream) > 0) ++drawn;
    }
  }
  std::vector<OxDbObjectId> sections;
  PnDbSectionPipeNetwork::getAllSectionPipeNetworkIds(sections, &db);
  for (const OxDbObjectId& id : sections) {
    const EvReadScope<PnDbSectionPipeNetwork> section(id);
    if (section.isOpen() && section->drawInSectionViews(&stream)) ++drawn;
  }
  std::vector<OxDbObjectId> projections;
  PnDbSectionProjectionNetworkPart::getAllIds(projections, &db);
  for (const OxDbObjectId& id : projections) {
    const EvReadScope<PnDbSectionProjectionNetworkPart> part(id);
    if (!part.isOpen()) continue;
    stream.setEntity(part.get());
    if (part->drawProjection(stream, false) == Oxad::eOk) ++drawn;
    stream.setEntity(nullptr);
  }
  (void)OxGiSvgWriter::write(list, (scratch / "walk-views.svg").wstring(), L"Views");
  return drawn;
}

// The shell's reports, which only read the drawing.
void report(OxDbDatabase& db) {
  (void)pnHostReportSampleParts(&db);
  (void)pnHostReportPartsLists(&db);
  (void)pnHostReportStyles(&db);
  (void)pnHostReportSampleNetworks(&db);
  (void)pnHostReportSampleStructures(&db, L"Structures and their pipes:");
  (void)pnHostReportSizedParts(&db);
  (void)pnHostReportLaidOutNetwork(&db, L"The laid-out network:");
}

// The shell's commands that change the drawing, as the demo runs them on a reopened one.
void edit(OxDbDatabase& db, const fs::path& scratch) {
  const auto path = [&](const char* name) { return (scratch / name).wstring(); };
  (void)pnHostReportSampleBodies(&db);
  (void)pnHostStructureGeometry(&db);
  (void)pnHostAddProfileView(&db);
  (void)pnHostAddSectionView(&db);
  (void)pnHostProjectIntoSectionView(&db, scratch.wstring().c_str());
  (void)pnHostDrawSectionProjection(&db, path("section-projection.svg").c_str());
  (void)pnHostSectionNetworks(&db, path("sections.oxd").c_str());
  (void)pnHostDrawPictures(&db, scratch.wstring().c_str());
  (void)pnHostStructureOutlines(&db, 0);
}

struct Record {
  std::wstring className;
  std::uint64_t owner = 0;
  std::int16_t version = 0;
  std::vector<std::uint8_t> items;
};

// The records of a drawing by handle as a save would file them now; false when it does not
// file (the status goes to `status`).
bool recordsOf(const OxDbDatabase& db, std::map<std::uint64_t, Record>& records, Oxad::ErrorStatus& status) {
  std::vector<std::uint8_t> bytes;
  OxDbDwgFile::Info info;
  status = OxDbDwgFile::encode(db, bytes);
  if (status == Oxad::eOk) status = OxDbDwgFile::inspect(bytes.data(), bytes.size(), info);
  if (status != Oxad::eOk) return false;
  for (const OxDbDwgFile::RecordInfo& r : info.records) {
    Record& record = records[r.handle.value()];
    record.className = info.classes[r.classIndex].className;
    record.owner = r.owner.value();
    record.version = r.objectVersion;
    const auto* first = bytes.data() + r.itemsOffset;
    record.items.assign(first, first + r.itemsSize);
  }
  return true;
}

}  // namespace

std::vector<std::wstring> HostDrawingWalk::differences(const OxDbDatabase& before, const OxDbDatabase& after,
                                                       const std::set<std::uint64_t>* among) {
  std::map<std::uint64_t, Record> was;
  std::map<std::uint64_t, Record> is;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (!recordsOf(before, was, es)) return {L"the first drawing does not file: status " + std::to_wstring(es)};
  if (!recordsOf(after, is, es)) return {L"the second drawing does not file: status " + std::to_wstring(es)};
  std::vector<std::wstring> out;
  const auto name = [](std::uint64_t handle) { return OxDbHandle(handle).toString(); };
  const auto compared = [&](std::uint64_t handle) { return among == nullptr || among->count(handle) != 0; };
  for (const auto& [handle, record] : was) {
    if (!compared(handle)) continue;
    const auto found = is.find(handle);
    if (found == is.end()) {
      out.push_back(name(handle) + L" " + record.className + L": missing after");
      continue;
    }
    const Record& other = found->second;
    if (other.className != record.className) out.push_back(name(handle) + L": class " + record.className + L" became " + other.className);
    else if (other.owner != record.owner) out.push_back(name(handle) + L" " + record.className + L": owner changed");
    else if (other.version != record.version) out.push_back(name(handle) + L" " + record.className + L": object version changed");
    else if (other.items != record.items) out.push_back(name(handle) + L" " + record.className + L": filed fields changed");
  }
  for (const auto& [handle, record] : is)
    if (compared(handle) && was.find(handle) == was.end()) out.push_back(name(handle) + L" " + record.className + L": new after");
  return out;
}

HostDrawingWalk::Result HostDrawingWalk::walk(const fs::path& file, const fs::path& scratch) {
  Result result;
  Steps& steps = result.steps;
  OxDbDatabase db(false);
  steps.read = db.readVexFile(file);
  if (steps.read != Oxad::eOk) return result;
  std::set<std::uint64_t> read;
  for (const OxDbObjectId& id : db.objectIds(true)) read.insert(id.handle().value());
  OxDbDatabase reopened(false);
  {
    const WorkingDrawing working(&db);
    steps.objects = listObjects(db);
    OxDbAuditInfo audit;
    (void)db.audit(&audit);
    steps.auditErrors = audit.numErrors();
    steps.drawnEntities = drawPlan(db, scratch);
    steps.drawnViews = drawViews(db, scratch);
    report(db);
    steps.saved = db.saveAs(scratch / "walk.oxd");
  }
  // Reopened as it was first read, with the caller's working drawing: a reader that
  // repairs what it can from the working drawing (a part definition's outline) does the
  // same both times.
  if (steps.saved != Oxad::eOk) {
    steps.reopened = Oxad::eNotApplicable;
  } else {
    steps.reopened = reopened.readVexFile(scratch / "walk.oxd");
    if (steps.reopened == Oxad::eOk) result.altered = differences(db, reopened, &read);
  }
  // The editing commands go on with the reopened drawing, or with the one read when the
  // save was refused.
  OxDbDatabase& edited = steps.reopened == Oxad::eOk ? reopened : db;
  const WorkingDrawing working(&edited);
  edit(edited, scratch);
  steps.savedAfterEdits = edited.saveAs(scratch / "walk-edited.oxd");
  return result;
}
