// HostSectionPicture.cpp — the command module's section view: a sample line across the drawing's network with one
// section view beside the network, whose cut pipes and structures its view-relative representations draw.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/PnSectionViewDrawing.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandSectionViewFrame.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// What the sample line cuts: a styled structure with a body and the middle of a pipe
// that does not end at it, the line from the one to the other crossing the pipe obliquely.
struct Cut {
  OxGePoint2d structure;
  OxGePoint2d pipeMiddle;
  double low = 0.0;
  double high = 0.0;
  OxGeExtents2d plan;  // of every pipe and structure
  OxDbObjectId structureStyle;
};

bool findCut(OxDbDatabase& db, Cut& cut) {
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) != Oxad::eOk) return false;
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  struct Pipe {
    OxGePoint3d start, end;
    std::vector<OxDbObjectId> ends;
  };
  std::vector<Pipe> pipes;
  struct Structure {
    OxDbObjectId id;
    OxGePoint3d location;
    double sump;
    OxDbObjectId style;
  };
  std::vector<Structure> structures;
  for (const OxDbObjectId& id : ids) {
    if (const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
      if (pipe->getPartDefId().isNull()) continue;
      Pipe entry;
      pipe->getStartPoint(entry.start);
      pipe->getEndPoint(entry.end);
      pipe->getConnectedPartIds(entry.ends);
      cut.plan.addPoint({entry.start.x, entry.start.y}).addPoint({entry.end.x, entry.end.y});
      pipes.push_back(entry);
    } else if (const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead,
                                                             PnOpenedObject<PnDbStructure>::Typed{});
               structure && structure->getPartBodyBlockId().isValid() && !structure->getStyleId().isNull()) {
      structures.push_back({id, structure->getLocation(), structure->getSumpElevation(), structure->getStyleId()});
      cut.plan.addPoint({structure->getLocation().x, structure->getLocation().y});
    }
  }
  for (const auto& [structureId, location, sump, style] : structures)
    for (const Pipe& pipe : pipes) {
      if (std::find(pipe.ends.begin(), pipe.ends.end(), structureId) != pipe.ends.end()) continue;
      const OxGePoint2d middle((pipe.start.x + pipe.end.x) / 2, (pipe.start.y + pipe.end.y) / 2);
      const OxGeVector2d across(middle.x - location.x, middle.y - location.y);
      const OxGeVector2d along(pipe.end.x - pipe.start.x, pipe.end.y - pipe.start.y);
      if (across.length() < 1.0 || along.length() < 1e-6) continue;
      // An oblique cut shows the stretch of the walls; a cut along the pipe shows none.
      const double sine = std::fabs(across.x * along.y - across.y * along.x) / (across.length() * along.length());
      if (sine < 0.2) continue;
      cut.structure = OxGePoint2d(location.x, location.y);
      cut.structureStyle = style;
      cut.pipeMiddle = middle;
      // The view spans the two parts' elevations.
      cut.low = std::min({sump, pipe.start.z, pipe.end.z});
      cut.high = std::max({location.z, pipe.start.z, pipe.end.z});
      return true;
    }
  return false;
}

}  // namespace

// The step's entry, found by name by the host shell: 0 when the sample line and its view
// were added and the view's cut shows a part.
extern "C" int pnHostAddSectionView(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  Cut cut;
  if (!findCut(*db, cut)) {
    say(L"section: no structure and pipe to cut across");
    return 1;
  }
  // The sample line runs from beyond the structure to beyond the pipe, centred between them.
  OxGeVector2d along(cut.pipeMiddle.x - cut.structure.x, cut.pipeMiddle.y - cut.structure.y);
  const double half = along.length() / 2 + 5.0;
  along = along * (1.0 / along.length());
  const OxGePoint2d centre((cut.structure.x + cut.pipeMiddle.x) / 2, (cut.structure.y + cut.pipeMiddle.y) / 2);
  auto* line = new PnDbSampleLine;
  line->setName(L"SL 1");
  line->setGeometry({centre - along * half}, centre, {centre + along * half});
  OxDbObjectId lineId;
  if (oxdbAppendToModelSpace(db, line, lineId) != Oxad::eOk) {
    delete line;
    say(L"section: the sample line was not added");
    return 1;
  }
  // The cut structure's style shows it in section views by its body, with the section
  // hatch of its outline.
  {
    PnOpenedObject<PnDbStructureStyle> style(cut.structureStyle, OxDb::kForWrite);
    if (style) {
      PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kSectionViewOptionsEx, 2);
      if (EvDisplayComponent* hatch = style->getDisplayComponent(1, PnDbStyle::kSectionView)) hatch->setVisible(true);
    }
  }
  PnLandSectionViewFrame frame;
  frame.offsetLow = -half;
  frame.offsetHigh = half;
  frame.elevationLow = std::floor(cut.low - 1.0);
  frame.elevationHigh = std::ceil(cut.high + 1.0);
  frame.verticalExaggeration = 2.0;
  // The view lies beside the network.
  frame.location = OxGePoint3d(cut.plan.maxPoint().x + 20.0, cut.plan.minPoint().y, 0.0);
  auto* sectionView = new PnDbSectionView;
  sectionView->setSampleLine(lineId);
  sectionView->setFrame(frame);
  OxDbObjectId viewId;
  if (oxdbAppendToModelSpace(db, sectionView, viewId) != Oxad::eOk) {
    delete sectionView;
    say(L"section: the section view was not added");
    return 1;
  }
  {
    const PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
    if (view) frame = view->frame();
  }

  // What the view's cut shows (the pictures draw it again).
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, db);
  stream.setDisplayList(&list);
  stream.setViewHeight(frame.elevationHigh - frame.elevationLow);
  PnSectionViewDrawing drawingOfView;
  std::size_t drawn = 0;
  {
    const PnOpenedObject<PnDbSampleLine> opened(lineId, OxDb::kForRead);
    if (opened) drawn = drawingOfView.draw(*db, frame, *opened, stream);
  }
  say(L"Section view of sample line SL 1, " + std::to_wstring(static_cast<int>(std::lround(2 * half))) +
      L" m long across the network: " + std::to_wstring(drawn) + L" pipes and structures cut");
  return drawn > 0 ? 0 : 1;
}
