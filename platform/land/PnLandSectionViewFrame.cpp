// PnLandSectionViewFrame.cpp — a section view's segment states and the draw of the entities its segments meet.
#include "land/PnLandSectionViewFrame.h"

#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnLandSectionPartIndex.h"
#include "ox/OxDbEntity.h"

EvSectionDrawState PnLandSectionViewFrame::stateFor(const PnDbSampleLine& line, int segment) const {
  EvSectionDrawState state;
  state.viewId = viewId;
  const std::vector<OxGePoint2d>& vertices = line.path().vertices;
  if (segment >= 0 && segment + 1 < static_cast<int>(vertices.size())) {
    state.segmentStart = OxGePoint3d(vertices[segment].x, vertices[segment].y, 0.0);
    state.segmentEnd = OxGePoint3d(vertices[segment + 1].x, vertices[segment + 1].y, 0.0);
    state.offsetAtSegmentStart = line.offsetOfVertex(segment);
  }
  state.location = location;
  state.offsetLow = offsetLow;
  state.offsetHigh = offsetHigh;
  state.elevationLow = elevationLow;
  state.elevationHigh = elevationHigh;
  state.verticalExaggeration = verticalExaggeration;
  state.hiddenIds = hiddenIds;
  return state;
}

std::size_t PnLandSectionViewFrame::drawParts(OxDbDatabase& db, const PnDbSampleLine& line,
                                              PnLandSectionPartIndex& index, EvStreamOxad& stream,
                                              const std::function<void(const OxDbEntity&)>& draw) const {
  std::size_t calls = 0;
  for (int segment = 0; segment < line.segmentCount(); ++segment) {
    const EvSectionDrawState state = stateFor(line, segment);
    stream.setSectionState(state);
    for (const OxDbObjectId& id : index.entitiesMeeting(db, state.segmentStart, state.segmentEnd)) {
      if (id == line.objectId()) continue;
      OxDbEntity* entity = nullptr;
      if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
      draw(*entity);
      entity->close();
      ++calls;
    }
  }
  stream.clearSectionState();
  return calls;
}
