// PnDbDispRepPipe.h — the display representation of pipes in plan and model.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "display/PnDispRepFiling.h"
#include "ev/EvPlanRing.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGePoint2d.h"
#include "display/PnPipeJointEnd.h"

class EvPlanOutline;
class OxDbHatch;
class PnDbPipe;
class PnDbPipeStyle;
class PnDispRepTDataPipe;

// Draws pipes from their geometry and style: the structures at the ends mask what lies
// inside them, then the walls and end lines are drawn at the plan sizes prepare worked out.
// A plan drawing uses the style's plan components (view kind 0), a model drawing its model
// components (view kind 1), which hold only the 3D body. Stored in drawings as
// "PN_DISP_REP_PIPE".
class PnDbDispRepPipe : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepPipe)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records older than this version are refused (eUnsupportedVersion), as are newer ones.
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kVersionGroupCode = 170;
  // Set on the traits' draw flags while a pipe draws.
  static constexpr std::uint32_t kDrawingFlag = 0x80;
  // The components of a pipe style the drawing uses.
  enum Component : int { kCenterline = 0, kInnerWalls = 1, kOuterWalls = 2, kEndLines = 3, kHatch = 4, kBody = 5 };

  ~PnDbDispRepPipe() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no pipe (the record's entity cleared) or a style that does not open; 2 when the
  // pipe's network is not displayed; else 0 with the record filled.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;

  // Plan (view classes 0 and 1) unless the current command views objects in 3D.
  static bool isPlanDrawing(const EvStreamOxad& stream);
  // The plan sizes of the record from the pipe's section and the style's size options.
  static void computePlanSizes(const EvStreamOxad& stream, PnDispRepTDataPipe& data);
  // The clip masks of the structures at the pipe's start and end (null where none masks);
  // 3 without a pipe, else 0.
  int buildEndStructureMasks(const EvStreamOxad& stream, const PnDispRepTDataPipe& data,
                             std::unique_ptr<EvPlanOutline>& startMask, std::unique_ptr<EvPlanOutline>& endMask,
                             bool plan) const;
  void drawWallsAndEndLines(EvStreamOxad& stream, const PnDispRepTDataPipe& data, bool plan) const;
  // The centreline width of the width option (0 for an option without a width).
  static double centerlineWidth(const EvStreamOxad& stream, const PnDispRepTDataPipe& data, std::int32_t option);
  // The plan centreline (component 0), ending where it leaves the masks of its end
  // structures: modes 0 thin, 1 with the width of the width option, others none.
  void drawCenterline(EvStreamOxad& stream, const PnDispRepTDataPipe& data, const EvPlanOutline* startMask,
                      const EvPlanOutline* endMask, bool plan) const;
  // Moves `point` (x and y) to the crossing of the pipe's plan centreline (the arc of a
  // curved pipe) with the mask's rings nearest the centreline's middle; unchanged without one.
  static void trimToMaskBoundary(const PnDbPipe& pipe, bool curved, const EvPlanOutline& mask, OxGePoint3d& point);
  // With the null-structure switch on, in plan: the ends at null structures whose style
  // does not draw a symbol there (plan view option other than 1); the centreline runs to
  // them. True when either is set.
  bool findNullStructureEnds(const PnDbPipe& pipe, bool& startFlag, bool& endFlag, bool plan) const;
  // The hatch or solid fill of the inner area, outer area or the two wall bands (hatch
  // option 0, 1, other) in plan, under copies of the masks (a solid fill leaves them out).
  void drawFilledBody(EvStreamOxad& stream, const PnDispRepTDataPipe& data, const EvPlanOutline* startMask,
                      const EvPlanOutline* endMask) const;
  // A copy of the mask's profile for drawing under; null for none or an empty one.
  static std::unique_ptr<EvPlanOutline> makeFrameworkDrawHelper(const EvPlanOutline* mask);
  // One loop of the band between offsets a and b: four segments for a straight pipe
  // (entity type 257), two segments and two arcs about the pipe arc's centre for a curved
  // one (258); the origin the midpoint of p1 and p3. The hatch's status (6 for a curve
  // that cannot be made).
  virtual Oxad::ErrorStatus appendHatchLoops(const PnDbPipe& pipe, OxDbHatch& hatch, int entityType,
                                             const OxGePoint3d& p1, const OxGePoint3d& p2, const OxGePoint3d& p3,
                                             const OxGePoint3d& p4, double a, double b) const;
  // The pipe's solid body with the properties of the body component (5) and the pipe's
  // material, under a planar mapper: nothing while dragging (true) or when the component
  // is hidden and not forced (true); false without a pipe or a graphics context.
  virtual bool drawModelBody(EvStreamOxad& stream, const PnDispRepTDataPipe& data, bool force) const;
  // The registered pipe display overrides for the pipe (view mode 1 plan, 2 model); the
  // number that drew.
  static int runPipeDisplayOverrides(EvStreamOxad& stream, const PnDbPipe* pipe, bool plan);
  // The end points of the plan curve offset by the signed distance (left positive).
  static Oxad::ErrorStatus computeOffsetEndPoints(const PnDbPipe& pipe, double offset, OxGePoint3d& start,
                                                  OxGePoint3d& end);

  // --- Walls at null structures. -------------------------------------------------------
  // The pipe's plan outline at half its outer diameter or width: [0] positive wall,
  // [1] negative wall, [2] start end line, [3] end end line; eInvalidInput for a pipe of
  // no plan length.
  static Oxad::ErrorStatus buildOuterOutline(const PnDbPipe& pipe, std::vector<EvPlanRing::Piece>& outline);
  // Whether the two pipes run parallel where they meet (their directions at the ends).
  static bool isParallelAtJoint(const PnDbPipe& pipe, int end, const PnDbPipe& other, int otherEnd);
  // Cleans the walls of the end (1 start, 2 end) where it meets other pipes at a null
  // structure; true when the end was cleaned.
  bool cleanupNullStructureJoint(const PnDbPipe& pipe, const PnDispRepTDataPipe& data, int end,
                                 PnPipeJointEnd& joint) const;
  // Moves the wall end to the candidate when that shortens the wall (curved: by the
  // parameter on the offset arc; straight: when the current end is nearer the offset end
  // point); 0, 3 for an end index other than 1 and 2.
  static Oxad::ErrorStatus adjustWallEnd(const PnDbPipe& pipe, int end, double offset, const OxGePoint3d& candidate,
                                         OxGePoint3d& wallEnd);
  // The corner point of a cut wall (side 0 negative, 1 positive) among the candidates:
  // 0 with it, 291 when none qualifies, 3 for bad arguments.
  static Oxad::ErrorStatus pickCornerPoint(const PnDbPipe& pipe, int end, int side,
                                           const std::vector<OxGePoint3d>& candidates, OxGePoint3d& point);
  // The gap the smaller pipes at the joint open in this pipe's end line; true with its two
  // points when there is one.
  static bool openEndLineAtJoint(const PnDbPipe& pipe, const PnDispRepTDataPipe& data, int end, OxGePoint3d& first,
                                 OxGePoint3d& second);
  // Half the smallest inner and outer diameter or width over the pipes at the joint; true
  // when two or more parts meet there.
  static bool getJointMinimumSizes(const PnDbPipe& pipe, int end, double& halfInner, double& halfOuter);
  // The plan point a corner arc runs towards (see the joint drawing); false when the side's
  // choice gives none.
  static bool pickJointBoundaryPoint(bool sideFlag, bool secondFlag, bool useCorner, const OxGePoint3d& positiveBoundaryEnd,
                                     const OxGePoint3d& negativeBoundaryEnd, double offset,
                                     const OxGePoint3d& positiveCorner, bool positiveFound,
                                     const OxGePoint3d& negativeCorner, bool negativeFound, OxGePoint2d& point,
                                     bool ignoreSign);

  // The centreline mode, its width option and the null-structure switch of the last prepare.
  std::int32_t centerlineMode() const { return m_centerlineMode; }
  std::int32_t centerlineWidthOption() const { return m_centerlineWidthOption; }
  bool nullStructureJoints() const { return m_nullStructureJoints; }

  PN_DECLARE_DISP_REP_FILING()

private:
  // The corner arc of a wall at a cleaned end towards `target`; none when the geometry gives none.
  void drawCornerArc(EvStreamOxad& stream, const PnDbPipe& pipe, int end, const OxGePoint3d& wallEnd,
                     const OxGePoint3d& target, double offset, int component, bool opening) const;

  std::int32_t m_centerlineMode = 0;
  std::int32_t m_centerlineWidthOption = 0;
  bool m_nullStructureJoints = false;
};
