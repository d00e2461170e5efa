// PnLandSectionViewFrame.h — where a section view lies and what it spans, and the draw of what its sample line meets.
#pragma once
#include <functional>
#include <vector>

#include "ev/EvSectionDrawState.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class EvStreamOxad;
class OxDbDatabase;
class OxDbDwgFiler;
class OxDbEntity;
class PnDbSampleLine;
class PnLandSectionPartIndex;

// A section view shows what the vertical plane through its sample line cuts, between two
// offsets and two elevations, its lower left corner at the drawing location and its
// heights exaggerated by its style's factor. The view's objects it does not show are its
// hidden ids.
struct PnLandSectionViewFrame {
  OxDbObjectId viewId;
  OxGePoint3d location;
  double offsetLow = -10.0;
  double offsetHigh = 10.0;
  double elevationLow = 0.0;
  double elevationHigh = 10.0;
  double verticalExaggeration = 1.0;
  std::vector<OxDbObjectId> hiddenIds;

  // True when every number is finite and the exaggeration above zero: what a view
  // accepts and what a record must hold.
  bool isValid() const;

  // Filing, in record order: location, the offset and elevation ranges, the
  // exaggeration, the hidden ids (soft pointers, so copies map them). The view id is the
  // view's own and is not filed. Reading replaces every field and drops null hidden ids
  // (objects a copy left behind); a frame that is not
  // valid, or a negative count of hidden ids, fails the read with eFilerError.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);

  // The stream's section state while the segment of the line (0 the leftmost) is drawn.
  EvSectionDrawState stateFor(const PnDbSampleLine& line, int segment) const;
  // For each segment of the line, from the left: hands the stream the segment and calls
  // `draw` for every entity (open for read) whose plan box the segment meets, as the
  // index finds them; the stream's section state is cleared afterwards. The number of
  // calls made.
  std::size_t drawParts(OxDbDatabase& db, const PnDbSampleLine& line, PnLandSectionPartIndex& index,
                        EvStreamOxad& stream, const std::function<void(const OxDbEntity&)>& draw) const;
};
