// PnProfilePartDrawing.h — drawing a profile-view part: its pipe or structure in every profile view that shows it.
#pragma once
#include <cstdint>
#include <memory>

#include "ev/EvPlanOutline.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"
#include "profileview/PnViewPartGeometry.h"

class EvDisplayComponent;
class EvHatchComponent;
class EvStreamOxad;
class OxDb3dSolid;
class OxGiDisplayList;
class PnDbAlignment;
class PnDbPipe;
class PnDbPipeStyle;
class PnDbStructure;
class PnDbStructureStyle;
class PnImpGraphProfileNetworkPart;

// What one pipe is drawn with in one view: the objects (open for read by the drawing),
// the view's exaggeration, the sizes and options of the style, and the lines of the
// current graph item in drawing coordinates (each from the pipe's start side to its end
// side). Above is +Y; the offsets are section sizes, multiplied by the exaggeration when
// the lines are built.
struct PnPipeProfileDrawRecord {
  EvStreamOxad* drawContext = nullptr;
  const PnDbAlignment* alignment = nullptr;
  const PnDbPipe* pipe = nullptr;
  const PnDbPipeStyle* style = nullptr;
  const PnDbProfileView* profileView = nullptr;
  const PnLandGraphItem* graphItem = nullptr;
  double verticalExaggeration = 1.0;
  bool rightToLeft = false;
  // Without a part definition: walls 1.0 and 1.2 above and below (the negative side's
  // offsets are negative, so they lie below).
  double innerPositive = 1.0, innerNegative = -1.0;
  double outerPositive = 1.2, outerNegative = -1.2;
  OxGePoint2d centerStart, centerEnd;
  OxGePoint2d outerTopStart, outerTopEnd;
  OxGePoint2d innerTopStart, innerTopEnd;
  OxGePoint2d outerBottomStart, outerBottomEnd;
  OxGePoint2d innerBottomStart, innerBottomEnd;
  OxGePoint2d startEndLineLower, startEndLineUpper;
  OxGePoint2d endEndLineLower, endEndLineUpper;
  double endExtentPositive = 0.6, endExtentNegative = -0.6;
  std::int32_t hatchOption = 0;
  std::int32_t crossingHatchOption = 0;
  const EvDisplayComponent* hatchComponent = nullptr;
  const EvHatchComponent* hatchProperties = nullptr;
  bool alignHatch = false;
  bool fill = false;
};

// One pass of drawing a profile-view part. The part is open for read; the pass writes
// what the drawing keeps on the implementation (markers, placements) and the joints flag
// that every pipe draw sets from its style and its end lines read. Pipe drawing order per
// graph item: structure masks, crossing sections, hatch, centreline and walls and end
// lines, grade lines, masks popped. Structure order: body (outline, symbol or solid),
// hatch, sections of pipes the view does not show, grade lines, placement.
class PnProfilePartDrawing {
public:
  // Pipe style components in profile views.
  enum PipeComponent : int {
    kCenterline = 0, kInnerWalls = 1, kOuterWalls = 2, kEndLines = 3, kPipeHatch = 4,
    kCrossingInner = 6, kCrossingOuter = 7, kCrossingHatch = 8, kHydraulicGrade = 9, kEnergyGrade = 10
  };
  // Structure style components in profile views.
  enum StructureComponent : int { kStructureBody = 0, kStructureHatch = 1, kHiddenPipes = 3 };
  // The smallest angle a crossing is drawn at (5 degrees).
  static constexpr double kMinCrossingAngle = 0.087266463;

  // `profilePartId` is the part's own id (the key of its views' style overrides).
  PnProfilePartDrawing(PnImpGraphProfileNetworkPart& imp, const OxDbObjectId& profilePartId, EvStreamOxad& stream);

  // Draws the part in each of its network part's profile views, in list order: views that
  // do not open, whose layer is off or frozen, or that the draw's view filter leaves out
  // are passed over; the others get the next selection marker (4 first) and, when the
  // part is cropped and the view has a clip boundary, its view clip.
  void regenerate(bool fill);

  // Crop: true for a pipe; for a structure its style's "show cropped" option. eNullObjectId
  // for a null id; the open status (crop false) for a part or style that does not open.
  static Oxad::ErrorStatus decideCropping(const OxDbObjectId& networkPartId, bool& crop);
  // True when the structure is a null structure and one of its connected pipes' styles
  // has the joint switch on; always eOk.
  static Oxad::ErrorStatus nullStructureHasJointCleanup(const PnDbStructure& structure, bool& flag);
  // What the view's style says of its graph: the vertical exaggeration (1.0 when the
  // style does not open, lacks it or gives one not positive) and whether it runs right to
  // left (false unless the style says so).
  static void readViewStyle(const PnDbProfileView& view, double& verticalExaggeration, bool& rightToLeft);
  // The vertical exaggeration alone, as readViewStyle reads it: what the parts' anchors
  // and points in the view are raised by.
  static double viewStyleExaggeration(const PnDbProfileView& view);
  // The stretch of a crossing section at plan angle `angle` (radians, 0..pi): 1 / sin of
  // the angle held to at least kMinCrossingAngle across, the exaggeration up.
  static void crossingStretch(double angle, double verticalExaggeration, double& across, double& up);

  // Draws every profile-view part the view shows, the way the framework draws them in a
  // plan view of the drawing, into the list; the number of parts drawn.
  static int drawViewParts(const OxDbObjectId& viewId, OxGiDisplayList& list);

  bool nullStructureJoints() const { return m_nullStructureJoints; }

  // --- Pipes. ------------------------------------------------------------------------------
  // eOk when drawn (also when nothing showed); eInvalidInput when the pipe, view, alignment
  // or style does not open.
  Oxad::ErrorStatus drawPipeInProfile(const OxDbObjectId& pipeId, const OxDbObjectId& viewId, bool fill);
  void readPipeProfileOptions(PnPipeProfileDrawRecord& record);
  Oxad::ErrorStatus computePipeProfileGeometry(PnPipeProfileDrawRecord& record) const;
  void drawPipeProfileLines(const PnPipeProfileDrawRecord& record) const;
  void drawPipeEndLine(const PnPipeProfileDrawRecord& record, int end) const;
  void drawNullStructureJoint(const PnPipeProfileDrawRecord& record, const PnDbStructure& structure, int end,
                              int connectedCount) const;
  void pushStructureMasks(const PnPipeProfileDrawRecord& record, std::unique_ptr<EvPlanOutline>& combined,
                          int& count) const;
  void drawPipeProfileHatch(const PnPipeProfileDrawRecord& record, const EvPlanOutline* combined) const;
  Oxad::ErrorStatus drawCrossingPipe(const PnPipeProfileDrawRecord& record, bool& found) const;
  void drawPipeGradeLines(const PnPipeProfileDrawRecord& record) const;

  // --- Structures. -------------------------------------------------------------------------
  void drawStructureInProfile(const OxDbObjectId& structureId, const OxDbObjectId& viewId, bool fill);
  // A new outline of the structure in the item, in drawing coordinates.
  Oxad::ErrorStatus buildStructureProfileOutline(const OxDbObjectId& structureId, const PnDbStructureStyle& style,
                                                 const PnDbAlignment& alignment, const PnDbProfileView& view,
                                                 const PnLandGraphItem& item, double verticalExaggeration,
                                                 bool rightToLeft, std::int32_t viewOption,
                                                 std::unique_ptr<EvPlanOutline>& outline) const;
  void sizeStructureSymbol(PnPartDrawRecord& record) const;
  void drawStructureSymbol(const PnPartDrawRecord& record) const;
  Oxad::ErrorStatus buildStructureSolid(const PnPartDrawRecord& record, OxDb3dSolid& solid, bool scale) const;
  void drawStructureHatch(const PnPartDrawRecord& record) const;
  void drawHiddenPipeSections(const PnPartDrawRecord& record) const;
  void drawStructureGradeLines(const PnPartDrawRecord& record) const;

  // --- Grade lines. ------------------------------------------------------------------------
  // The end of the pipe (1 start, 2 end) where its centreline meets the body of the part
  // connected there; the pipe's own end point when there is none or it is missed.
  static OxGePoint3d pipeEndAtPart(const PnDbPipe& pipe, int end);
  // The drawing points of the two elevations at the pipe's end (one point when they are
  // fuzzy-equal); eInvalidInput without pipe, alignment or item.
  static Oxad::ErrorStatus gradePointsAtPipeEnd(const PnDbPipe* pipe, const PnDbAlignment* alignment,
                                                const PnLandGraphItem* item, double elevation1, double elevation2,
                                                bool atStart, OxGePoint2d& point1, OxGePoint2d& point2);
  // The line across a structure's outline [xmin, xmax] from the best inflow and outflow
  // points: false when nothing is drawn (no inflow).
  static bool structureGradeSegment(double xmin, double xmax, const OxGePoint2d* in, const OxGePoint2d* out,
                                    OxGePoint2d& from, OxGePoint2d& to);

private:
  PnImpGraphProfileNetworkPart& m_imp;
  OxDbObjectId m_profilePartId;
  EvStreamOxad& m_stream;
  bool m_nullStructureJoints = false;
};
