// PnLandSectionViewFrame.cpp — a section view's segment states, the draw of the entities its segments meet, and its record.
#include "land/PnLandSectionViewFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnLandSectionPartIndex.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"

// Checks and files the frame of a section view and turns it into the state under which entities
// are drawn. Drawing goes segment by segment: drawParts builds a state with stateFor, hands it to
// the stream, asks the index which entities meet the segment and calls back for each one it can
// open. The callback's drawing code can then read the current segment and the frame from the
// stream. Writing and reading must keep the same field order, and a record is checked with isValid
// before it replaces the frame.
bool PnLandSectionViewFrame::isValid() const {
  const double numbers[] = {location.x,   location.y,    location.z,           offsetLow,
                            offsetHigh,   elevationLow,  elevationHigh,        verticalExaggeration};
  for (const double v : numbers) {
    if (!std::isfinite(v)) return false;
  }
  return verticalExaggeration > 0.0;
}

Oxad::ErrorStatus PnLandSectionViewFrame::dwgOutFields(OxDbDwgFiler* filer) const {
  // The count is filed as a 32-bit integer. It is checked before the first write, so a refused
  // frame leaves none of its fields in the record.
  if (hiddenIds.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    filer->setError(Oxad::eInvalidInput, L"a section view hiding too many objects for its record");
    return filer->filerStatus();
  }
  filer->writePoint3d(location);
  filer->writeDouble(offsetLow);
  filer->writeDouble(offsetHigh);
  filer->writeDouble(elevationLow);
  filer->writeDouble(elevationHigh);
  filer->writeDouble(verticalExaggeration);
  filer->writeInt32(static_cast<std::int32_t>(hiddenIds.size()));
  for (const OxDbObjectId& id : hiddenIds) filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnLandSectionViewFrame::dwgInFields(OxDbDwgFiler* filer) {
  // Everything is read into a local frame, so a read that returns an error leaves this one as it
  // was.
  PnLandSectionViewFrame read;
  filer->readPoint3d(&read.location);
  filer->readDouble(&read.offsetLow);
  filer->readDouble(&read.offsetHigh);
  filer->readDouble(&read.elevationLow);
  filer->readDouble(&read.elevationHigh);
  filer->readDouble(&read.verticalExaggeration);
  std::int32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readInt32(&count); es != Oxad::eOk) return es;
  if (!read.isValid()) {
    filer->setError(Oxad::eFilerError, L"a section view frame with a non-finite number or an exaggeration of zero or less");
    return filer->filerStatus();
  }
  // Must precede the cast to std::size_t below, which would turn -1 into a huge count.
  if (count < 0) {
    filer->setError(Oxad::eFilerError, L"a negative count of hidden objects: " + std::to_wstring(count));
    return filer->filerStatus();
  }
  // The count comes from the file: reserve no more than the record can hold, and let
  // the first missing item end the read.
  read.hiddenIds.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), filer->bytesLeft() / 8));
  for (std::int32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    // A copy into another drawing nulls the ids of objects it did not bring along.
    if (!id.isNull()) read.hiddenIds.push_back(id);
  }
  // The view id is not in the record, so it is carried over before the assignment replaces every
  // field.
  read.viewId = viewId;
  *this = std::move(read);
  return Oxad::eOk;
}

EvSectionDrawState PnLandSectionViewFrame::stateFor(const PnDbSampleLine& line, int segment) const {
  EvSectionDrawState state;
  state.viewId = viewId;
  const std::vector<OxGePoint2d>& vertices = line.path().vertices;
  // A segment needs the vertex after it: three vertices give segments 0 and 1. For any other
  // number the segment fields keep their defaults and only the frame is filled in.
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
    // Set before the segment's entities are drawn, because their section coordinates depend on it.
    // An entity that meets two segments is drawn and counted once under each.
    stream.setSectionState(state);
    for (const OxDbObjectId& id : index.entitiesMeeting(db, state.segmentStart, state.segmentEnd)) {
      // The view's own sample line runs along these segments and is not a part to be shown.
      if (id == line.objectId()) continue;
      OxDbEntity* entity = nullptr;
      // An entity that cannot be opened is passed over and not counted.
      if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
      draw(*entity);
      entity->close();
      ++calls;
    }
  }
  // Without this, later drawing through the same stream would still be taken for part of the
  // section view.
  stream.clearSectionState();
  return calls;
}
