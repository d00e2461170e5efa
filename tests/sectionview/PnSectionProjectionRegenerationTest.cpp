// The regeneration of section projection parts: views drawn, pipe sizes and lines, end lines at junctions, structures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PnSectionProjectionTestSupport.h"
#include "ev/EvCurveSet.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeLineSeg3d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnvStyleScale.h"
#include "sectionview/PnPipeProjectionRecord.h"
#include "solid/GkiBody.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

using pntest::SectionProjectionDrawing;
using Kind = OxGiPrimitive::Kind;
namespace PipeOpt = PnPipeStyleOption;
namespace StructureOpt = PnStructureStyleOption;

// Used where the expected coordinate follows by plain arithmetic from the input points.
// Comparisons of solids and of joined end lines use the looser 1e-6 instead, and the widths of
// round profiles 1e-3.
constexpr double kTol = 1e-9;

// The helpers build styled pipes and structures in the base fixture's database, and regenerate()
// records one drawing of a projection part into a display list. Tests then read that list by
// primitive kind and component index. Other tests skip the regeneration, fill a projection record
// by hand and call one step on it, so that the step's input is known exactly. Pipes and structures
// mostly lie on y 0, where x becomes the offset along the sample line and z the elevation in the
// view.
class ProjectionRegeneration : public SectionProjectionDrawing {
protected:
  // A pipe style with its section components 0 to 3 (visible), given to the pipe.
  OxDbObjectId sectionPipeStyle(bool junction = false) {
    // The caller only gets the id and gives it to a pipe itself, usually through styledPipe. Each
    // call makes a new style, so options set on it for one case don't reach the pipes of another.
    auto* style = new PnDbPipeStyle;
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, style), Oxad::eOk);
    // Five entries are added, 0 to 4. The tests find the centreline under component 0, wall lines
    // under 1 and 2 and end lines under 3, while the hatch tests hand entry 4 to the record as the
    // hatch's display component. Component 6, for crossing profiles, is left out here; tests that
    // need it add it themselves.
    for (int index = 0; index <= 4; ++index) style->addDisplayComponent(index, 3);
    // The junction choice is stored as a boolean attribute. With it false, a pipe ending at a null
    // structure keeps its plain end lines, and the null structure draws its own body.
    PnAttribute flag(0x03045148);
    flag.setBoolValue(junction);
    style->setAttribute(flag, nullptr);
    // Closed here so that setOption and the tests can open the same style again by its id, some of
    // them for writing.
    style->close();
    return id;
  }
  // One helper serves both numeric option types: the value arrives as a double and isReal picks
  // how it is stored. An integer option is cast, so 2 passed as 2.0 is stored as the integer 2.
  // The ASSERT_TRUE returns from this helper only; if the style can't be opened, the failure is
  // recorded but the calling test carries on with the option unset.
  static void setOption(const OxDbObjectId& styleId, std::uint32_t id, double real, bool isReal) {
    PnOpenedObject<PnDbStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    PnAttribute value(id);
    if (isReal) value.setRealValue(real);
    else value.setIntValue(static_cast<std::int32_t>(real));
    style->setAttribute(value, nullptr);
  }
  // The pipe is placed first and styled afterwards. The default empty definition id is passed on
  // to addPipe unchanged; tests whose expected numbers depend on the diameter pass their own
  // definition. The end points carry elevation in z, so (10, 0, 50) is offset 10 at elevation 50.
  OxDbObjectId styledPipe(const OxGePoint3d& a, const OxGePoint3d& b, const OxDbObjectId& style,
                          const OxDbObjectId& definition = {}) {
    const OxDbObjectId id = addPipe(a, b, definition);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setStyleId(style), Oxad::eOk);
    return id;
  }
  // Draws the projection part's regeneration into the list.
  void regenerate(const OxDbObjectId& projection, OxGiDisplayList& list, bool fill = false) {
    // The stream writes into the caller's list, which has to outlive the primitives the tests
    // select from it. A fresh list for each call keeps the counts of one regeneration apart from
    // those of another.
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->drawProjection(stream, fill), Oxad::eOk);
    // Both depths must be back at zero after drawing: each clip or mask pushed for a view, a
    // crossing or a masking structure has to be popped again, also when other views of the list
    // were passed over. A leftover push would go on clipping whatever the same stream drew next.
    EXPECT_EQ(stream.viewClipDepth(), 0U);
    EXPECT_EQ(stream.clipMaskDepth(), 0U);
  }
  // A structure drawn in section views by its body's outline (view option 2, body shown),
  // or by another view option.
  OxDbObjectId bodyOutlineStructure(const OxGePoint3d& location, int viewOption = 2) {
    // The location's z is the top of the body, which reaches 5 below it: a location at elevation
    // 60 gives a body from 55 to 60 in the view. Each structure gets a style of its own, so a test
    // can hide a component or change an option without touching another structure.
    const OxDbObjectId structure = cylinderStructure(location, 1.0, 0.0, 5.0);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    EXPECT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->addDisplayComponent(0, 3);
    style->close();
    setOption(styleId, StructureOpt::kSectionViewOptionsEx, viewOption, false);
    PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
    EXPECT_EQ(part->setStyleId(styleId), Oxad::eOk);
    return structure;
  }
  // A structure with the box section outline and a style of the view option and mask
  // flag given.
  OxDbObjectId maskingStructure(const OxGePoint3d& location, int viewOption, bool mask) {
    // No display component is added to this style, unlike in bodyOutlineStructure. These
    // structures serve for what they do to a connected pipe's drawing, and the tests regenerate
    // the pipe's projection, not the structure's.
    const OxDbObjectId structure = cylinderStructure(location, 1.0, 0.0, 5.0);
    setBoxSectionOutline(structure);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    EXPECT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->close();
    setOption(styleId, StructureOpt::kSectionViewOptionsEx, viewOption, false);
    // Opened directly because setOption stores only reals and integers, while the mask flag is a
    // boolean. setOption's own handle has gone out of scope by now, so the style is free to be
    // opened for writing.
    PnOpenedObject<PnDbStyle> opened(styleId, OxDb::kForWrite);
    PnAttribute flag(StructureOpt::kSectionMaskConnectedObjects);
    flag.setBoolValue(mask);
    opened->setAttribute(flag, nullptr);
    PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
    EXPECT_EQ(part->setStyleId(styleId), Oxad::eOk);
    return structure;
  }
  // The clips hiding their inside that one regeneration of the projection part pushes.
  std::size_t hidingMasks(const OxDbObjectId& projection) {
    OxGiDisplayList list;
    regenerate(projection, list);
    std::size_t hides = 0;
    // The view's extents clip and a crossing's rectangle are pushed with keepInside true and add
    // nothing. Only pushes that hide their inside count, so a pipe drawn without any masking
    // structure gives 0 even though its view still pushes a clip.
    for (const OxGiPrimitive* push : list.select(Kind::ePushMask)) hides += push->keepInside ? 0 : 1;
    return hides;
  }
  // Tests pass -1 when they want the polylines of whatever component. The result holds pointers to
  // primitives of the list, so it is of use only while that list exists.
  static std::vector<const OxGiPrimitive*> lines(const OxGiDisplayList& list, int component) {
    return list.select(Kind::ePolyline, component);
  }
  // The box around the points of the primitives drawn.
  static OxGeExtents2d extentsOf(const std::vector<const OxGiPrimitive*>& drawn) {
    // Only x and y count, as the view is flat. An empty selection leaves the box without points,
    // and its corners then mean nothing; callers assert beforehand that something was drawn.
    OxGeExtents2d box;
    for (const OxGiPrimitive* primitive : drawn)
      for (const OxGePoint3d& p : primitive->points) box.addPoint(OxGePoint2d(p.x, p.y));
    return box;
  }
};

// --- Views and branches ----------------------------------------------------------------------

TEST_F(ProjectionRegeneration, OnlyViewsThatShowAndPlaceThePartAreDrawnInsideTheirExtentsClip) {
  // The three views stand 1000 apart along x, so the x of a drawn point tells which view it was
  // drawn in. The good view comes last in the list, which shows that a view passed over doesn't
  // end the loop.
  const OxDbObjectId hiddenView = addView({1000, 0, 0});
  const OxDbObjectId reversedView = addView({2000, 0, 0});
  const OxDbObjectId goodView = addView({3000, 0, 0});
  const OxDbObjectId off = addLayer(L"Views off");
  {
    // The view is hidden through its layer: the layer is switched off and the view moved onto it.
    // Both handles go out of scope with the block, before the regeneration opens the view.
    PnOpenedObject<OxDbLayerTableRecord> layer(off, OxDb::kForWrite);
    layer->setIsOff(true);
    PnOpenedObject<PnDbSectionView> view(hiddenView, OxDb::kForWrite);
    view->setLayer(off);
  }
  {
    PnOpenedObject<PnDbSectionView> view(reversedView, OxDb::kForWrite);
    PnLandSectionViewFrame frame = view->frame();
    frame.elevationHigh = -1.0;  // below its low elevation: the range query fails
    // The reversed range is accepted when it is stored, so the view only drops out later, when the
    // regeneration asks for its range.
    ASSERT_EQ(view->setFrame(frame), Oxad::eOk);
  }
  const OxDbObjectId pipe = styledPipe({10, 0, 50}, {30, 0, 40}, sectionPipeStyle());
  const OxDbObjectId projection = projectInto(pipe, {hiddenView, reversedView, goodView});
  {
    // A null id in the list is passed over too.
    PnOpenedObject<PnDbNetworkPart> part(pipe, OxDb::kForWrite);
    // Added after projectInto, so the projection part already exists and the null id stands in the
    // list behind the three real views.
    part->addSectionViewId(OxDbObjectId());
  }
  OxGiDisplayList list;
  regenerate(projection, list);
  const auto& all = list.primitives();
  ASSERT_FALSE(all.empty());
  // The first primitive is the clip and the last one its pop, so nothing is drawn outside the
  // clip. One push in all means that the hidden and the reversed view were rejected before any
  // clip was pushed for them.
  EXPECT_EQ(all.front().kind, Kind::ePushMask);
  EXPECT_TRUE(all.front().keepInside);
  EXPECT_EQ(all.back().kind, Kind::ePopMask);
  EXPECT_EQ(list.select(Kind::ePushMask).size(), 1U);
  // Everything drawn lies in the good view (its location 3000 along x).
  for (const OxGiPrimitive* line : lines(list, -1))
    for (const OxGePoint3d& p : line->points) EXPECT_GE(p.x, 3000.0 - kTol);
  // The pipe branch: its centreline from (10, 50) to (30, 40) in the view.
  const auto centre = lines(list, 0);
  ASSERT_EQ(centre.size(), 1U);
  // The view's location is added to the pipe's offset and elevation: offset 10 gives 3000 + 10 =
  // 3010, and elevation 50 stays 50 because the view lies at y 0.
  EXPECT_NEAR(centre[0]->points.front().x, 3010.0, kTol);
  EXPECT_NEAR(centre[0]->points.front().y, 50.0, kTol);
  EXPECT_NEAR(centre[0]->points.back().x, 3030.0, kTol);
  EXPECT_NEAR(centre[0]->points.back().y, 40.0, kTol);
}

// The view list is a list of plain ids, so it may name objects that aren't section views. The
// regeneration has to test what each id opens to before it treats it as a view, and must give back
// every object it opened for that test.
TEST_F(ProjectionRegeneration, ProxiesAndObjectsOfOtherClassesInTheViewListDrawNothing) {
  OxDbObjectId proxyEntity, proxyObject;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbProxyEntity, proxyEntity), Oxad::eOk);
  {
    auto* object = new OxDbProxyObject;
    ASSERT_EQ(db.addOxDbObject(proxyObject, object), Oxad::eOk);
    object->close();
  }
  const OxDbObjectId erasedView = addView({1000, 0, 0});
  erase(erasedView);
  const OxDbObjectId goodView = addView({3000, 0, 0});
  const OxDbObjectId pipe = styledPipe({10, 0, 50}, {30, 0, 40}, sectionPipeStyle());
  const OxDbObjectId projection = projectInto(pipe, {goodView});
  {
    // The view list also names both proxies, the sample line (a land object of another
    // class) and an erased view.
    PnOpenedObject<PnDbNetworkPart> part(pipe, OxDb::kForWrite);
    for (const OxDbObjectId& id : {proxyEntity, sampleLineId, proxyObject, erasedView}) part->addSectionViewId(id);
  }
  // One good view from projectInto and four added ids. The check proves that the list really holds
  // the unusable ids, so that their absence from the drawing is the regeneration's doing and not
  // the list's.
  ASSERT_EQ(viewsOf(pipe).size(), 5U);
  OxGiDisplayList list;
  regenerate(projection, list);
  // One view's clip, and all that is drawn lies in the good view.
  EXPECT_EQ(list.select(Kind::ePushMask).size(), 1U);
  const auto centre = lines(list, 0);
  ASSERT_EQ(centre.size(), 1U);
  EXPECT_NEAR(centre[0]->points.front().x, 3010.0, kTol);
  for (const OxGiPrimitive* line : lines(list, -1))
    for (const OxGePoint3d& p : line->points) EXPECT_GE(p.x, 3000.0 - kTol);
  // Nothing of the list is left open.
  for (const OxDbObjectId& id : {proxyEntity, sampleLineId, proxyObject}) {
    // A write open is refused while somebody else still holds the object, so success here shows
    // that the regeneration released the object after finding it to be of another class. The
    // erased view is not part of this check.
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    EXPECT_TRUE(object);
  }
}

// Follows one structure through four states: body drawn, outline kept for labels, body component
// hidden, and the view no longer covering it. The same projection part and view are used
// throughout, so the last step also tests that an earlier kept placement is removed.
TEST_F(ProjectionRegeneration, AStructureTakesTheStructureBranchAndKeepsItsPlacement) {
  const OxDbObjectId view = addView({500, 0, 0});
  const OxDbObjectId structure = bodyOutlineStructure({40, 0, 60});
  const OxDbObjectId projection = projectInto(structure, {view});
  OxGiDisplayList list;
  regenerate(projection, list);
  // Option 2: the body drawn as a transient solid, x-centred at the view x (540), its top
  // at the location (60); its outline is not drawn as lines.
  EXPECT_TRUE(lines(list, 0).empty());
  // The solid is looked up under component 0, the same index whose visibility is switched off
  // further down.
  const auto body = list.select(Kind::eSolid, 0);
  ASSERT_EQ(body.size(), 1U);
  EXPECT_TRUE(body[0]->transient);
  EXPECT_FALSE(body[0]->loops.empty());  // its edges
  EXPECT_NEAR((body[0]->minPoint.x + body[0]->maxPoint.x) / 2.0, 540.0, 1e-6);
  EXPECT_NEAR(body[0]->maxPoint.y, 60.0, 1e-6);
  EXPECT_NEAR(body[0]->maxPoint.y - body[0]->minPoint.y, 5.0, 1e-6);
  // The outline, placed the same way, is kept with the label point.
  OxGePoint3d placed;
  std::unique_ptr<EvPlanOutline> outline;
  // The kept placement is read from the projection part after drawing; the call returns false when
  // the view has none. The label point's y is the mean of the outline's top and bottom: (60 + 55)
  // / 2 = 57.5.
  ASSERT_TRUE(imp(projection).getCachedPlacement(view, placed, outline));
  EXPECT_NEAR(placed.x, 540.0, 1e-6);
  EXPECT_NEAR(placed.y, 57.5, 1e-6);  // the middle between the outline's top and bottom
  ASSERT_NE(outline, nullptr);
  // The outline and the solid are separate results, so their boxes are compared side by side. If
  // one were placed differently from the other, labels would sit away from the body that is shown.
  OxGeExtents2d box;
  for (const EvPlanRing& ring : outline->rings()) box.addExt(ring.extents());
  EXPECT_NEAR(box.minPoint().x, body[0]->minPoint.x, 1e-6);
  EXPECT_NEAR(box.maxPoint().x, body[0]->maxPoint.x, 1e-6);
  EXPECT_NEAR(box.minPoint().y, body[0]->minPoint.y, 1e-6);
  EXPECT_NEAR(box.maxPoint().y, body[0]->maxPoint.y, 1e-6);
  // With the body component hidden nothing of the body is drawn.
  {
    PnOpenedObject<PnDbStructure> part(structure, OxDb::kForRead);
    PnOpenedObject<PnDbStructureStyle> style(part->getStyleId(), OxDb::kForWrite);
    // Only the style changes here, not the structure. The component stays hidden for the rest of
    // the test, which is why the last part looks at the kept placement and not at drawn
    // primitives.
    style->getDisplayComponent(0, 3)->setVisible(false);
  }
  OxGiDisplayList hidden;
  regenerate(projection, hidden);
  EXPECT_TRUE(hidden.select(Kind::eSolid).empty());
  // A view that can no longer place the structure drops its placement.
  {
    PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForWrite);
    PnLandSectionViewFrame frame = opened->frame();
    // The view's offsets now end at 20 while the structure stands at offset 40, so it can't be
    // placed. The placement kept by the earlier regenerations has to go, or a label would still
    // find a point for a structure the view no longer shows.
    frame.offsetHigh = 20.0;
    ASSERT_EQ(opened->setFrame(frame), Oxad::eOk);
  }
  OxGiDisplayList again;
  regenerate(projection, again);
  EXPECT_FALSE(imp(projection).getCachedPlacement(view, placed, outline));
}

// Counts how often the outline is built across three regenerations of one projection part: the
// first builds it, the second must reuse it, and the third must build it again because the
// structure moved.
TEST_F(ProjectionRegeneration, ABodysHiddenLineOutlineIsKeptUntilTheDrawingChanges) {
  const OxDbObjectId view = addView({500, 0, 0});
  const OxDbObjectId structure = bodyOutlineStructure({40, 0, 60});
  const OxDbObjectId projection = projectInto(structure, {view});
  // The points of the outline kept with the placement after a regeneration.
  const auto bodyPoints = [&] {
    // Each call regenerates into a new list and then reads the outline from the kept placement,
    // not from the primitives. A missing placement or outline gives an empty vector, which the
    // assertion on the first result catches.
    OxGiDisplayList list;
    regenerate(projection, list);
    std::vector<OxGePoint3d> points;
    OxGePoint3d placed;
    std::unique_ptr<EvPlanOutline> outline;
    if (!imp(projection).getCachedPlacement(view, placed, outline) || outline == nullptr) return points;
    for (const EvPlanRing& ring : outline->rings())
      for (const EvPlanRing::Vertex& vertex : ring.vertices()) points.emplace_back(vertex.point.x, vertex.point.y, 0.0);
    return points;
  };
  const std::vector<OxGePoint3d> first = bodyPoints();
  ASSERT_FALSE(first.empty());
  // Read after the first regeneration, so the comparisons below cover only builds caused by the
  // later ones.
  const int built = imp(projection).solidOutlineBuildCount();
  // Drawn again unchanged: the kept outline, the same lines.
  const std::vector<OxGePoint3d> second = bodyPoints();
  EXPECT_EQ(imp(projection).solidOutlineBuildCount(), built);
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(second[i].isEqualTo(first[i]));
  // The structure moved 10 along the line: computed again, drawn 10 further.
  {
    // Moving the structure leaves the projection part itself untouched, so the part has to notice
    // the change from the drawing's side. The handle is released before bodyPoints opens the
    // objects again.
    PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
    ASSERT_EQ(part->setLocation({50, 0, 60}), Oxad::eOk);
  }
  const std::vector<OxGePoint3d> moved = bodyPoints();
  // Asks for at least one more build, not for an exact number. The points are then compared index
  // by index, which relies on a rebuilt outline having its vertices in the same order; a move from
  // offset 40 to 50 adds 10 to each x and leaves y alone.
  EXPECT_GT(imp(projection).solidOutlineBuildCount(), built);
  ASSERT_EQ(moved.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(moved[i].x, first[i].x + 10.0, 1e-6);
    EXPECT_NEAR(moved[i].y, first[i].y, 1e-6);
  }
}

// A null structure normally draws its body like any other, but steps back when a connected pipe's
// style joins ends, since the pipes' own end lines then form the joint.
TEST_F(ProjectionRegeneration, ANullStructureIsLeftToItsPipesWhenOneOfTheirStylesJoinsEnds) {
  for (const bool junction : {false, true}) {
    SCOPED_TRACE(junction);
    const OxDbObjectId view = addView();
    const OxDbObjectId joint = cylinderStructure({20, 0, 50}, 0.5, 0.0, 2.0, true);
    const OxDbObjectId a = styledPipe({0, 0, 50}, {20, 0, 50}, sectionPipeStyle(false));
    // Only the second pipe's style takes the flag; the first one's has it off in both rounds. In
    // the second round a single joining style among the connected pipes is therefore enough to
    // suppress the body.
    const OxDbObjectId b = styledPipe({20, 0, 50}, {40, 0, 50}, sectionPipeStyle(junction));
    // The first pipe ends at the joint with its end 2 and the second starts there with its end 1.
    // Both meet at (20, 0, 50), the structure's location.
    join(a, 2, joint);
    join(b, 1, joint);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->addDisplayComponent(0, 3);
    style->close();
    setOption(styleId, StructureOpt::kSectionViewOptionsEx, 2, false);
    {
      PnOpenedObject<PnDbStructure> part(joint, OxDb::kForWrite);
      ASSERT_EQ(part->setStyleId(styleId), Oxad::eOk);
    }
    OxGiDisplayList list;
    regenerate(projectInto(joint, {view}), list);
    // One comparison covers both rounds: with the flag the list of solids must be empty, without
    // it the body must be there.
    EXPECT_EQ(list.select(Kind::eSolid, 0).empty(), junction);
  }
}

// --- Sizes -----------------------------------------------------------------------------------

TEST_F(ProjectionRegeneration, WallAndEndLineOffsetsFollowTheStyleSizes) {
  // Calls two steps directly on a hand-filled record: readPipeSectionSizes for the offsets, then
  // computePipeProjectionLines for the lines built from them. The steps run in this order because
  // the second uses the offsets the first leaves in the record.
  const OxDbObjectId view = addView();
  struct Case {
    const char* name;
    int wallChoice, wallUnit;
    double expectInner, expectOuter;
  };
  // Offsets are half the diameters: 3.0 and 3.6 give 1.5 and 1.8 in drawing units, while 4.0 and
  // 5.0 give 2.0 and 2.5 in plotted units. The zeros in the display scale row are not expected
  // results; that row is computed in the loop, where the scale is known.
  const Case cases[] = {
      {"drawing units", 1, 1, 1.5, 1.8},
      {"a factor of the display scale", 1, 0, 0.0, 0.0},
      {"plotted units at drawing scale 1", 1, 2, 2.0, 2.5},
      {"the pipe's own sizes", 0, 1, 1.0, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId styleId = sectionPipeStyle();
    setOption(styleId, PipeOpt::kSectionWallSizeType, c.wallChoice, false);
    setOption(styleId, PipeOpt::kSectionWallSizeOptions, c.wallUnit, false);
    // All four sizes are set in each case, with different values for the plain and the percent
    // options. A read of the wrong pair would therefore show up as a wrong number.
    setOption(styleId, PipeOpt::kSectionInnerDiameter, 3.0, true);
    setOption(styleId, PipeOpt::kSectionOuterDiameter, 3.6, true);
    setOption(styleId, PipeOpt::kSectionInnerDiameterPercent, 4.0, true);
    setOption(styleId, PipeOpt::kSectionOuterDiameterPercent, 5.0, true);
    const OxDbObjectId pipeId = styledPipe({10, 0, 50}, {30, 0, 50}, styleId);
    const OxDbObjectId projection = projectInto(pipeId, {view});
    // The record holds raw pointers to these opened objects, so the handles must stay in scope for
    // as long as the record is used.
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForRead);
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    PnPipeProjectionRecord record;
    record.draw = &stream;
    record.pipe = pipe.get();
    record.style = style.get();
    // The entity's own drawing scale is taken at run time and not written into the table. With a
    // scale k, an inner size of 3.0 becomes 3.0 * k and its offset 1.5 * k.
    const double k = PnvStyleScale::getEntityDrawingScale(pipe.get(), 0);
    ASSERT_EQ(imp(projection).readPipeSectionSizes(record), Oxad::eOk);
    // The display scale applies only when the style's own sizes are chosen and the unit is 0. The
    // last row has wall choice 0 and takes its expected values from the table.
    const double inner = c.wallUnit == 0 && c.wallChoice == 1 ? 3.0 * k / 2.0 : c.expectInner;
    const double outer = c.wallUnit == 0 && c.wallChoice == 1 ? 3.6 * k / 2.0 : c.expectOuter;
    EXPECT_NEAR(record.innerUpper, inner, kTol);
    EXPECT_NEAR(record.innerLower, -inner, kTol);
    EXPECT_NEAR(record.outerUpper, outer, kTol);
    EXPECT_NEAR(record.outerLower, -outer, kTol);
    // Wall lines at the vertical factor 2 about the centreline.
    const std::vector<PnLandSectionGraphItem> graph = opened->drawingGraph();
    PnOpenedObject<PnDbSampleLine> line(sampleLineId, OxDb::kForRead);
    record.sampleLine = line.get();
    record.view = opened.get();
    record.graphItem = &graph.front();
    // Set by hand, since no regeneration ran to read it from the view. The wall offsets are
    // elevations and are stretched by it: an inner offset of 1.5 puts the upper wall 3.0 above the
    // centreline, and an outer one of 1.8 the lower wall 3.6 below.
    record.verticalFactor = 2.0;
    ASSERT_EQ(imp(projection).computePipeProjectionLines(record), Oxad::eOk);
    EXPECT_NEAR(record.innerUpperStart.y - record.centreStart.y, 2.0 * inner, kTol);
    EXPECT_NEAR(record.outerLowerEnd.y - record.centreEnd.y, -2.0 * outer, kTol);
  }
}

// The end line's length is fixed by the style, but where it sits around the centreline follows the
// outer walls, so an offset that reaches further up gets the longer share.
TEST_F(ProjectionRegeneration, EndLinesOfTheirOwnSizeSplitInTheRatioOfTheOuterOffsets) {
  const OxDbObjectId view = addView();
  struct Case {
    int unit;
    double outerUpper, outerLower;
    double expectUpper, expectLower;
  };
  // Drawing units take the size as it stands; plotted units half of it at the drawing
  // scale (1 here), split in the same ratio.
  const Case cases[] = {{1, 1.8, -0.6, 1.5, -0.5}, {1, 1.2, -1.2, 1.0, -1.0}, {1, 0.0, 0.0, 1.0, -1.0},
                        {2, 1.8, -0.6, 1.5, -0.5}, {2, 1.2, -1.2, 1.0, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", outer " << c.outerUpper);
    const OxDbObjectId styleId = sectionPipeStyle();
    setOption(styleId, PipeOpt::kSectionEndSizeType, 2, false);
    setOption(styleId, PipeOpt::kSectionEndSizeOptions, c.unit, false);
    setOption(styleId, PipeOpt::kSectionEndLineSize, 2.0, true);
    setOption(styleId, PipeOpt::kSectionEndLineSizePercent, 4.0, true);
    const OxDbObjectId pipeId = styledPipe({10, 0, 50}, {30, 0, 50}, styleId);
    const OxDbObjectId projection = projectInto(pipeId, {view});
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    PnPipeProjectionRecord record;
    record.draw = &stream;
    record.pipe = pipe.get();
    record.style = style.get();
    // The outer offsets are in the record before the call. The wall sizes tested above all give
    // offsets of equal size up and down, so a split of 1.5 and -0.5 can come only from the values
    // put in here.
    record.outerUpper = c.outerUpper;
    record.outerLower = c.outerLower;
    ASSERT_EQ(imp(projection).readPipeSectionSizes(record), Oxad::eOk);
    EXPECT_NEAR(record.endUpper, c.expectUpper, kTol);
    EXPECT_NEAR(record.endLower, c.expectLower, kTol);
  }
}

// Zero and negative are treated differently: -3.0 reads as 1.0, while 0.0 comes back as 0.0. Code
// that divides by this factor can't count on it being non-zero.
TEST_F(ProjectionRegeneration, TheVerticalFactorReadsNegativeAsOneAndKeepsZero) {
  struct Case {
    double stored;
    double expected;
  };
  // Each value gets a new view, so no factor stored in one round is seen in the next.
  for (const Case& c : {Case{-3.0, 1.0}, Case{0.0, 0.0}, Case{2.5, 2.5}}) {
    const OxDbObjectId view = addView();
    setVerticalFactor(view, c.stored);
    PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForRead);
    EXPECT_DOUBLE_EQ(Imp::projectionVerticalFactor(*opened), c.expected) << c.stored;
  }
  // setVerticalFactor is not called on this view, so this is the value a view gives when no factor
  // has been stored.
  const OxDbObjectId plain = addView();
  PnOpenedObject<PnDbSectionView> opened(plain, OxDb::kForRead);
  EXPECT_DOUBLE_EQ(Imp::projectionVerticalFactor(*opened), 1.0);
}

// --- Lines per graph item --------------------------------------------------------------------

TEST_F(ProjectionRegeneration, EachGraphItemDrawsItsOwnCopyClippedToItsRectangle) {
  // The view is split into two graph items that cover offsets 0 to 20 and 20 to 40, with the
  // second drawn from x 100. An offset o in an item shows at its origin's x plus o less the item's
  // low offset, so offset 30 in the right item shows at 100 + 30 - 20 = 110.
  const OxDbObjectId view = addView();
  {
    PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForWrite);
    PnLandSectionGraphItem left;
    left.offsetLow = 0.0, left.offsetHigh = 20.0, left.elevationLow = 0.0, left.elevationHigh = 100.0;
    left.origin = OxGePoint2d(0.0, 0.0);
    // Copied from the left item to keep the same elevation range of 0 to 100; only the offsets and
    // the origin differ.
    PnLandSectionGraphItem right = left;
    right.offsetLow = 20.0, right.offsetHigh = 40.0;
    right.origin = OxGePoint2d(100.0, 0.0);
    ASSERT_EQ(opened->setGraphItems({left, right}, true), Oxad::eOk);
  }
  const OxDbObjectId projection = projectInto(styledPipe({10, 0, 50}, {30, 0, 40}, sectionPipeStyle()), {view});
  OxGiDisplayList list;
  regenerate(projection, list);
  const auto centre = lines(list, 0);
  // One centreline per item, in the order of the items. The pipe falls from 50 to 40 between
  // offsets 10 and 30, so both pieces meet at elevation 45 at offset 20, the shared edge.
  ASSERT_EQ(centre.size(), 2U);
  // The first item ends at offset 20 (x 20), the second starts there (x 100).
  EXPECT_NEAR(centre[0]->points.front().x, 10.0, kTol);
  EXPECT_NEAR(centre[0]->points.back().x, 20.0, kTol);
  EXPECT_NEAR(centre[0]->points.back().y, 45.0, kTol);
  EXPECT_NEAR(centre[1]->points.front().x, 100.0, kTol);
  EXPECT_NEAR(centre[1]->points.front().y, 45.0, kTol);
  EXPECT_NEAR(centre[1]->points.back().x, 110.0, kTol);
  // End lines are vertical at the carriers' clipped ends.
  const auto ends = lines(list, 3);
  // Two end lines for each item, also at the cut. Index 1 closes the left item's piece at x 20 and
  // index 2 opens the right item's at x 100, though the pipe itself doesn't end there.
  ASSERT_EQ(ends.size(), 4U);
  for (const OxGiPrimitive* end : ends) EXPECT_NEAR(end->points.front().x, end->points.back().x, kTol);
  EXPECT_NEAR(ends[1]->points.front().x, 20.0, kTol);
  EXPECT_NEAR(ends[2]->points.front().x, 100.0, kTol);
}

// A pipe that can't be placed on the sample line is not an error: the step returns eOk and leaves
// the record's points as they were. A caller must therefore not take eOk as proof that new lines
// were written.
TEST_F(ProjectionRegeneration, APipeTheSampleLineCannotPlaceKeepsTheRecordsPoints) {
  const OxDbObjectId view = addView();
  const OxDbObjectId pipeId = styledPipe({10, 0, 50}, {30, 0, 40}, sectionPipeStyle());
  const OxDbObjectId projection = projectInto(pipeId, {view});
  // A newly made sample line without any points. The projection itself was made with the fixture's
  // own line; only the record is given this empty one.
  auto* empty = new PnDbSampleLine;
  OxDbObjectId emptyId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, empty, emptyId), Oxad::eOk);
  PnOpenedObject<PnDbSampleLine> line(emptyId, OxDb::kForRead);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForRead);
  const std::vector<PnLandSectionGraphItem> graph = opened->drawingGraph();
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
  PnPipeProjectionRecord record;
  record.draw = &stream, record.sampleLine = line.get(), record.pipe = pipe.get(), record.style = style.get();
  record.view = opened.get(), record.graphItem = &graph.front();
  // Marker values that no projection of this pipe would give. Finding them unchanged shows that
  // the step returned before writing any point.
  record.centreStart = OxGePoint2d(7, 8), record.endEndTop = OxGePoint2d(9, 10);
  EXPECT_EQ(imp(projection).computePipeProjectionLines(record), Oxad::eOk);
  EXPECT_EQ(record.centreStart, OxGePoint2d(7, 8));
  EXPECT_EQ(record.endEndTop, OxGePoint2d(9, 10));
  // A missing graph item, in contrast to a line that can't place the pipe, is reported as
  // eInvalidInput.
  record.graphItem = nullptr;
  EXPECT_EQ(imp(projection).computePipeProjectionLines(record), Oxad::eInvalidInput);
}

// --- A projected pipe's lines ----------------------------------------------------------------

TEST_F(ProjectionRegeneration, ADegenerateCentrelineIsNotDrawnWhileWallsAndEndLinesAre) {
  // The drawing step is called on its own with points written straight into the record, so each
  // line can be made degenerate or whole independently of any real pipe.
  const OxDbObjectId view = addView();
  const OxDbObjectId pipeId = styledPipe({10, 0, 50}, {30, 0, 40}, sectionPipeStyle());
  const OxDbObjectId projection = projectInto(pipeId, {view});
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  PnPipeProjectionRecord record;
  record.draw = &stream, record.pipe = pipe.get(), record.style = style.get();
  // Start and end are the same point, which gives a line of no length. The lower walls are never
  // set and so keep equal default end points; that is why components 1 and 2 each show one line
  // and not two.
  record.centreStart = record.centreEnd = OxGePoint2d(5, 5);
  record.outerUpperStart = OxGePoint2d(0, 6), record.outerUpperEnd = OxGePoint2d(10, 6);
  record.innerUpperStart = OxGePoint2d(0, 5.5), record.innerUpperEnd = OxGePoint2d(10, 5.5);
  record.startEndBottom = OxGePoint2d(0, 4), record.startEndTop = OxGePoint2d(0, 6);
  record.endEndBottom = OxGePoint2d(10, 4), record.endEndTop = OxGePoint2d(10, 6);
  // The flag lives in the projection part and not in the record, so it is set before the direct
  // call. With it off the end lines are drawn just as the record gives them, without a look at
  // connected pipes.
  imp(projection).setJunctionFlag(false);
  imp(projection).drawPipeProjectionLines(record);
  EXPECT_TRUE(lines(list, 0).empty());
  EXPECT_EQ(lines(list, 2).size(), 1U);  // the degenerate lower wall is left out too
  EXPECT_EQ(lines(list, 1).size(), 1U);
  EXPECT_EQ(lines(list, 3).size(), 2U);
}

// Only the end at the null structure is open to change; the far end of the pipe keeps its plain
// line in all rows. Three lines are thus one far end and two joining pieces, two are both plain
// ends, and one is the far end alone.
TEST_F(ProjectionRegeneration, EndLinesAtANullStructureJoinTheOtherPipesWalls) {
  struct Case {
    const char* name;
    bool junction;
    bool nullStructure;
    bool otherPipe;
    double otherInner;  // the other pipe's inner diameter
    std::size_t endLines;
  };
  const Case cases[] = {
      {"junction flag off: plain end lines", false, true, true, 1.0, 2},
      {"a real structure: plain", true, false, true, 1.0, 2},
      {"a null structure holding only this pipe: plain", true, true, false, 1.0, 2},
      {"a larger pipe: lines from its wall ends to this pipe's walls", true, true, true, 1.0, 3},
      {"a pipe of the same size: nothing at that end", true, true, true, 0.3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId view = addView();
    // Inner diameter 0.3 with a 0.05 wall gives radii of 0.15 inside and 0.2 outside. The larger
    // pipe with 1.0 has 0.5 and 0.55, which are the numbers behind the expected heights further
    // down.
    const OxDbObjectId small = circularPipeDefinition(0.3, 0.05);
    const OxDbObjectId other = circularPipeDefinition(c.otherInner, 0.05);
    const OxDbObjectId styleId = sectionPipeStyle(c.junction);
    setOption(styleId, PipeOpt::kSectionEndSizeType, 1, false);  // end lines across the outer walls
    const OxDbObjectId joint = cylinderStructure({20, 0, 50}, 0.5, 0.0, 2.0, c.nullStructure);
    const OxDbObjectId a = styledPipe({0, 0, 50}, {20, 0, 50}, styleId, small);
    join(a, 2, joint);
    // The other pipe is only joined to the structure and not projected into the view. Its walls
    // still count for the end lines, because they are found through the connection.
    if (c.otherPipe) join(styledPipe({20, 0, 50}, {40, 0, 50}, styleId, other), 1, joint);
    OxGiDisplayList list;
    regenerate(projectInto(a, {view}), list);
    const auto ends = lines(list, 3);
    EXPECT_EQ(ends.size(), c.endLines);
    // Index 0 is passed over, as the two joining pieces follow the first end line. Above the
    // centre the piece runs from 50 + 0.55 to 50 + 0.15, and below it from 50 - 0.15 to 50 - 0.55,
    // leaving the opening of the smaller pipe free.
    if (c.endLines == 3) {
      // From the larger pipe's top (outer radius 0.55 above 50) down to this pipe's inner top.
      EXPECT_NEAR(ends[1]->points.front().x, 20.0, 1e-6);
      EXPECT_NEAR(ends[1]->points.front().y, 50.55, 1e-6);
      EXPECT_NEAR(ends[1]->points.back().y, 50.15, 1e-6);
      EXPECT_NEAR(ends[2]->points.front().y, 49.85, 1e-6);
      EXPECT_NEAR(ends[2]->points.back().y, 49.45, 1e-6);
    }
  }
}

// joinEndLines answers in two ways: its return value says whether the ends join, and the segment
// says which line to draw. When neither pair of walls meets, it returns false but still fills the
// segment with this pipe's own end line.
TEST(ProjectionJoinEndLines, TheAnswerFollowsWhichWallPairsCross) {
  using Seg = OxGeLineSeg2d;
  // This pipe runs from x 0 to 10 at y 0 (walls at +-1); its end lines are vertical.
  const Seg a(OxGePoint2d(0, 1), OxGePoint2d(0, -1));
  // Each segment runs from the top wall to the bottom one. The walls aren't passed; the top wall
  // joins the two start points and the bottom wall the two end points. Here the joint lies at b,
  // so b is what comes back when no wall of the other pipe changes the line.
  const Seg b(OxGePoint2d(10, 1), OxGePoint2d(10, -1));
  struct Case {
    const char* name;
    Seg c, d;
    bool answer;
    OxGePoint2d from, to;
  };
  // c is the other pipe's end line at the joint and d the one at its far end. In the first row the
  // other top wall runs down x 5 from 3 to -1 and its bottom wall from 1 to -3, so they touch this
  // pipe's bottom and top walls at y -1 and y 1. In the third row only the other top wall, at y -1
  // from x 8 to 20, meets this bottom wall, and the segment runs from (8, -1) to (10, -1).
  const Case cases[] = {
      // The other pipe's walls cross both of this pipe's walls (a steep pipe through it).
      {"both pairs cross", Seg(OxGePoint2d(5, 3), OxGePoint2d(5, 1)), Seg(OxGePoint2d(5, -1), OxGePoint2d(5, -3)), true,
       OxGePoint2d(10, 1), OxGePoint2d(10, -1)},
      {"neither", Seg(OxGePoint2d(10, 5), OxGePoint2d(10, 3)), Seg(OxGePoint2d(20, 5), OxGePoint2d(20, 3)), false,
       OxGePoint2d(10, 1), OxGePoint2d(10, -1)},
      // Only this bottom wall meets the other's top wall: other top to this bottom.
      {"only the second", Seg(OxGePoint2d(8, -1), OxGePoint2d(8, -3)), Seg(OxGePoint2d(20, -1), OxGePoint2d(20, -3)),
       true, OxGePoint2d(8, -1), OxGePoint2d(10, -1)},
      // Only this top wall meets the other's bottom wall: this top to the other's bottom.
      {"only the first", Seg(OxGePoint2d(8, 3), OxGePoint2d(8, 1)), Seg(OxGePoint2d(20, 3), OxGePoint2d(20, 1)), true,
       OxGePoint2d(10, 1), OxGePoint2d(8, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seg segment;
    EXPECT_EQ(PnImpSectionProjectionNetworkPart::joinEndLines(2, 1, a, b, c.c, c.d, segment), c.answer);
    EXPECT_TRUE(segment.startPoint().isEqualTo(c.from)) << segment.startPoint().x << "," << segment.startPoint().y;
    EXPECT_TRUE(segment.endPoint().isEqualTo(c.to)) << segment.endPoint().x << "," << segment.endPoint().y;
  }
  Seg untouched;
  // An end number of 3 is refused with false, although the segments passed are valid ones.
  EXPECT_FALSE(PnImpSectionProjectionNetworkPart::joinEndLines(3, 1, a, b, a, b, untouched));
}

// --- Crossings, masks and hatch -------------------------------------------------------------

TEST(ProjectionCrossingStretch, ProfilesWidenByOneOverTheSineWithoutCap) {
  // The factor across is 1 / sin of the angle between pipe and section: 30 degrees gives 2.0, and
  // 3 degrees about 19.1, with no upper limit. The height factor is the view's vertical factor
  // handed through unchanged, whatever the angle.
  struct Case {
    double degrees;
    double across;
  };
  for (const Case& c : {Case{90.0, 1.0}, Case{60.0, 1.1547005}, Case{30.0, 2.0}, Case{3.0, 19.107323}}) {
    double across = 0.0, up = 0.0;
    PnImpSectionProjectionNetworkPart::crossingStretch(c.degrees * std::numbers::pi / 180.0, 2.5, across, up);
    EXPECT_NEAR(across, c.across, 1e-6) << c.degrees;
    EXPECT_DOUBLE_EQ(up, 2.5);
  }
}

TEST_F(ProjectionRegeneration, ACrossingDrawsItsStretchedProfilesInsideTheItemsRectangle) {
  struct Case {
    const char* name;
    double degrees;      // between the pipe and the sample line
    std::size_t profiles;
    double width;        // of the inner profile in the view
  };
  // The inner diameter of 0.3 is seen at full width when square to the line. At 60 degrees it
  // widens to 0.3 / 0.866 = 0.346. A pipe that runs along the line doesn't cross it and gets no
  // profile.
  const Case cases[] = {
      {"square", 90.0, 1, 0.3},
      {"at 60 degrees", 60.0, 1, 0.3 / std::sin(std::numbers::pi / 3.0)},
      {"along the line", 0.0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId view = addView();
    const OxDbObjectId styleId = sectionPipeStyle();
    {
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
      // sectionPipeStyle stops at component 4, so the profile's component has to be added here.
      style->addDisplayComponent(6, 3);
    }
    const double a = c.degrees * std::numbers::pi / 180.0;
    // Both ends lie 10 from (50, 0) on opposite sides, so the pipe crosses the sample line at
    // offset 50 for each slanted case, at an even elevation of 50.
    const OxGePoint3d from(50 - 10 * std::cos(a), -10 * std::sin(a), 50), to(50 + 10 * std::cos(a), 10 * std::sin(a), 50);
    const OxDbObjectId pipe = styledPipe(c.degrees == 0.0 ? OxGePoint3d(40, 0, 50) : from,
                                         c.degrees == 0.0 ? OxGePoint3d(60, 0, 50) : to, styleId,
                                         circularPipeDefinition(0.3, 0.05));
    OxGiDisplayList list;
    regenerate(projectInto(pipe, {view}), list);
    const auto profiles = lines(list, 6);
    ASSERT_EQ(profiles.size(), c.profiles);
    if (c.profiles == 0) continue;
    double minX = 1e9, maxX = -1e9;
    // The profile is a closed polyline around a circle, so its width is measured from its extreme
    // points. The small deviation of a polyline from the true curve is why the width is compared
    // to 1e-3, while the centre keeps 1e-6.
    for (const OxGePoint3d& p : profiles[0]->points) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX - minX, c.width, 1e-3);
    EXPECT_NEAR((maxX + minX) / 2.0, 50.0, 1e-6);
    // Drawn inside a keep-inside rectangle pushed for the crossing (after the view's clip).
    std::size_t keeps = 0;
    for (const OxGiPrimitive* push : list.select(Kind::ePushMask)) keeps += push->keepInside ? 1 : 0;
    // One keep-inside push is the view's own clip and the other is the rectangle of the graph
    // item, pushed for the crossing.
    EXPECT_EQ(keeps, 2U);
  }
}

// For a curved pipe the direction has to be taken at the crossing point. The arc is chosen so that
// tangent and chord differ by 15 degrees there, enough to tell the two apart in the drawn width.
TEST_F(ProjectionRegeneration, ACurvedPipesCrossingIsStretchedByItsTangentNotItsChord) {
  // An arc about (50 - 20 cos 30, 10) of radius 20, counter-clockwise from -60 to +30
  // degrees: it crosses the sample line at (50, 0) heading 60 degrees from the line while
  // its chord runs at 75 degrees.
  const double pi = std::numbers::pi;
  // The centre comes to about (32.68, 10). At -30 degrees the arc is at 32.68 + 17.32 = 50 and 10
  // - 10 = 0, and the heading there is -30 + 90 = 60 degrees.
  const OxGePoint2d centre(50.0 - 20.0 * std::cos(pi / 6.0), 10.0);
  const auto onArc = [&](double degrees) {
    const double a = degrees * pi / 180.0;
    return OxGePoint3d(centre.x + 20.0 * std::cos(a), centre.y + 20.0 * std::sin(a), 50.0);
  };
  const OxDbObjectId view = addView();
  const OxDbObjectId styleId = sectionPipeStyle();
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    style->addDisplayComponent(6, 3);
  }
  const OxDbObjectId pipeId = styledPipe(onArc(-60.0), onArc(30.0), styleId, circularPipeDefinition(0.3, 0.05));
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    // styledPipe makes a straight pipe between the two ends; it is turned into a curved one first
    // and then given its arc. The end points are the same, so the chord stays what it was.
    ASSERT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
    ASSERT_EQ(pipe->setCurvePt1CenterPt2(onArc(-60.0), centre, onArc(30.0), false), Oxad::eOk);
  }
  OxGeVector3d tangent;
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    // The direction is asked for at the crossing point and measured as an angle in plan. The point
    // passed must lie on the pipe: (50, 5) is off the arc, and the call returns false there rather
    // than giving the direction of a nearby point.
    ASSERT_TRUE(Imp::crossingDirection(*pipe, OxGePoint3d(50, 0, 50), tangent));
    EXPECT_NEAR(std::atan2(tangent.y, tangent.x), pi / 3.0, 1e-6);
    // A point off the pipe has no direction there.
    EXPECT_FALSE(Imp::crossingDirection(*pipe, OxGePoint3d(50, 5, 50), tangent));
  }
  OxGiDisplayList list;
  regenerate(projectInto(pipeId, {view}), list);
  const auto profiles = lines(list, 6);
  ASSERT_EQ(profiles.size(), 1U);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const OxGePoint3d& p : profiles[0]->points)
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  // The tangent gives 0.3 / sin 60 = 0.346 and the chord would give 0.311. The gap of 0.036 is
  // well above the tolerance, so a chord direction can't pass. The height isn't affected by the
  // angle and stays 0.3.
  EXPECT_NEAR(maxX - minX, 0.3 / std::sin(pi / 3.0), 1e-3);  // the chord would give 0.3 / sin 75
  EXPECT_NEAR(maxY - minY, 0.3, 1e-3);
  EXPECT_NEAR((maxX + minX) / 2.0, 50.0, 1e-6);
}

// Three conditions must hold together for a structure to hide the part of a pipe behind it: its
// style's mask flag, a view option that allows masking, and a projection of the structure in the
// same view.
TEST_F(ProjectionRegeneration, ConnectedMaskingStructuresProjectedIntoTheViewHideThePipe) {
  struct Case {
    const char* name;
    bool mask;
    int viewOption;
    bool projected;
    std::size_t hides;
  };
  // The first row meets all the conditions and each further row breaks exactly one of them, so a
  // failing row points at the condition that isn't checked.
  const Case cases[] = {
      {"masking structure in the view", true, 0, true, 1},
      {"mask flag off", false, 0, true, 0},
      {"view option 2 never masks", true, 2, true, 0},
      {"not projected into the view", true, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId view = addView();
    const OxDbObjectId structure = maskingStructure({20, 0, 50}, c.viewOption, c.mask);
    const OxDbObjectId pipe = styledPipe({20, 0, 48}, {40, 0, 47}, sectionPipeStyle());
    // The mask depends on the connection: the regeneration of the pipe finds the structure through
    // the pipe's end, not by searching the view for overlaps.
    join(pipe, 1, structure);
    // The structure is projected before the pipe is regenerated in the next statement, since the
    // pipe's drawing looks it up among the parts already in the view.
    if (c.projected) projectInto(structure, {view});
    EXPECT_EQ(hidingMasks(projectInto(pipe, {view})), c.hides);
  }
}

// Pipes look up connected structures in a map that the view keeps of its projected parts. The test
// pins both sides of that: several parts share one build, and a part added later makes the map out
// of date.
TEST_F(ProjectionRegeneration, TheViewBuildsItsMapOfProjectedPartsOncePerPassAndAgainAfterAChange) {
  const OxDbObjectId view = addView();
  const OxDbObjectId structure = maskingStructure({20, 0, 50}, 0, true);
  const OxDbObjectId style = sectionPipeStyle();
  const OxDbObjectId right = styledPipe({20, 0, 48}, {40, 0, 47}, style);
  const OxDbObjectId left = styledPipe({0, 0, 49}, {20, 0, 48}, style);
  join(right, 1, structure);
  join(left, 2, structure);
  const OxDbObjectId parts[] = {projectInto(right, {view}), projectInto(left, {view})};
  // Opens the view for a moment only. A handle kept across the whole test would still be open when
  // projectInto attaches another part to the view.
  const auto builds = [&] { return PnOpenedObject<PnDbSectionView>(view, OxDb::kForRead)->partMapBuildCount(); };
  // Taken after both pipes are projected, so builds caused by setting up are not counted.
  const int before = builds();
  // One pass over both pipes reads the view's attached objects once; the structure is
  // not projected yet, so nothing masks.
  for (const OxDbObjectId& part : parts) EXPECT_EQ(hidingMasks(part), 0U);
  // Two regenerations, one build: the first pipe's lookup builds the map and the second reuses it,
  // even though neither finds a masking structure.
  EXPECT_EQ(builds(), before + 1);
  // A structure projected into the view later is found: the map was built again.
  projectInto(structure, {view});
  for (const OxDbObjectId& part : parts) EXPECT_EQ(hidingMasks(part), 1U);
  // Both pipes find the structure now, and still only one further build was needed: the change
  // made the map stale once, and the first lookup after it renewed it for both.
  EXPECT_EQ(builds(), before + 2);
}

// Hatches are drawn from a hand-filled record, so the loops can be counted for each region without
// a full regeneration. One projection part serves all the cases.
TEST_F(ProjectionRegeneration, TheWallHatchTakesItsLoopsByRegionAndFollowsThePipeWhenAligned) {
  const OxDbObjectId view = addView();
  const OxDbObjectId styleId = sectionPipeStyle();
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    // The hatch needs two entries of the style: this one for the pattern, and display component 4,
    // which sectionPipeStyle has added already.
    style->addHatchComponent(0, 3);
  }
  const OxDbObjectId pipeId = styledPipe({10, 0, 50}, {30, 0, 40}, styleId);
  const OxDbObjectId projection = projectInto(pipeId, {view});
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
  struct Case {
    const char* name;
    int region;
    bool align;
    bool skip;
    std::size_t loops;
    double angle;
  };
  const double rise = std::numbers::pi / 6.0;
  // The region picks the loops: 0 takes one loop between the inner walls, 1 one between the outer
  // walls, and 2 takes two, a band above and a band below. Alignment changes only the angle, and
  // the stream's skip setting drops the hatch altogether.
  const Case cases[] = {
      {"inside the inner walls", 0, false, false, 1, 0.0},
      {"inside the outer walls", 1, false, false, 1, 0.0},
      {"the two wall bands", 2, false, false, 2, 0.0},
      {"aligned to a centreline rising 30 degrees", 0, true, false, 1, rise},
      {"the state query suppresses it", 0, false, true, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    stream.setSkipsHatches(c.skip);
    PnPipeProjectionRecord record;
    record.draw = &stream, record.pipe = pipe.get(), record.style = style.get();
    record.hatchOption = c.region;
    record.alignHatch = c.align;
    record.hatchComponent = style->getDisplayComponent(4, 3);
    record.hatchPattern = style->getHatchComponent(0, 3);
    // Only the centreline rises; the walls are level. An angle of 30 degrees can therefore come
    // only from the centreline, and the rows without alignment must give 0 although the same
    // centreline is set.
    record.centreStart = OxGePoint2d(0, 0), record.centreEnd = OxGePoint2d(std::cos(rise), std::sin(rise));
    record.outerUpperStart = OxGePoint2d(0, 2), record.outerUpperEnd = OxGePoint2d(10, 2);
    record.innerUpperStart = OxGePoint2d(0, 1), record.innerUpperEnd = OxGePoint2d(10, 1);
    record.innerLowerStart = OxGePoint2d(0, -1), record.innerLowerEnd = OxGePoint2d(10, -1);
    record.outerLowerStart = OxGePoint2d(0, -2), record.outerLowerEnd = OxGePoint2d(10, -2);
    // A suppressed hatch is a normal result: the step returns eOk in that case too, and only the
    // empty list shows that nothing was drawn.
    EXPECT_EQ(imp(projection).drawPipeProjectionHatch(record), Oxad::eOk);
    const auto hatches = list.select(Kind::eHatch);
    if (c.loops == 0) {
      EXPECT_TRUE(hatches.empty());
      continue;
    }
    ASSERT_EQ(hatches.size(), 1U);
    EXPECT_EQ(hatches[0]->loops.size(), c.loops);
    EXPECT_NEAR(hatches[0]->patternAngle, c.angle, 1e-9);
  }
}

TEST_F(ProjectionRegeneration, TheWallHatchTakesItsPatternByTheEntrysType) {
  const OxDbObjectId view = addView();
  const OxDbObjectId styleId = sectionPipeStyle();
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    style->addHatchComponent(0, 3);
  }
  const OxDbObjectId projection = projectInto(styledPipe({10, 0, 50}, {30, 0, 40}, styleId), {view});
  struct Case {
    const char* name;
    int type;
    bool isDouble;
    const wchar_t* pattern;
  };
  // The entry's type decides whether its name counts. The name stays NET throughout: types 1 and 5
  // use it, type 3 draws SOLID in its place, and type 0 draws lines without a name, crossed when
  // the double flag is set.
  const Case cases[] = {
      {"the solid fill", 3, false, L"SOLID"},
      {"a predefined pattern by name", 1, false, L"NET"},
      {"user-defined lines", 0, false, L""},
      {"user-defined crossed lines", 0, true, L""},
      {"a custom pattern by name", 5, false, L"NET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The block ends the write access before the same style is opened for reading below and its
      // entries are handed to the record.
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
      EvHatchComponent* entry = style->getHatchComponent(0, 3);
      entry->setPatternType(c.type);
      entry->setPatternName(L"NET");
      entry->setDouble(c.isDouble);
    }
    // The pipe's id wasn't kept when the projection was made, so it is asked back from the
    // projection part.
    PnOpenedObject<PnDbPipe> pipe(imp(projection).getNetworkPartId(), OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnPipeProjectionRecord record;
    record.draw = &stream, record.pipe = pipe.get(), record.style = style.get();
    record.hatchComponent = style->getDisplayComponent(4, 3);
    record.hatchPattern = style->getHatchComponent(0, 3);
    // Only the inner walls are filled in, and hatchOption is left at its default. They are enough
    // for the one hatch expected, as this test looks at the pattern and not at the loops.
    record.innerUpperStart = OxGePoint2d(0, 1), record.innerUpperEnd = OxGePoint2d(10, 1);
    record.innerLowerStart = OxGePoint2d(0, -1), record.innerLowerEnd = OxGePoint2d(10, -1);
    EXPECT_EQ(imp(projection).drawPipeProjectionHatch(record), Oxad::eOk);
    const auto hatches = list.select(Kind::eHatch);
    ASSERT_EQ(hatches.size(), 1U);
    EXPECT_EQ(hatches[0]->pattern, c.pattern);
    EXPECT_EQ(hatches[0]->patternDouble, c.isDouble);
  }
}

// --- Structures ------------------------------------------------------------------------------

TEST_F(ProjectionRegeneration, OptionZeroPlacesTheDefinitionOutlineStretchedWithItsTopCentreAtTheLocation) {
  // The definition's outline lies off its own origin: 4 across (3 to 7) and 4 up (2 to 6).
  struct Case {
    double factor;
    double height;  // drawn
  };
  // The outline's top centre, (5, 6) in the definition, is moved to the location's view point and
  // heights are stretched downwards from there. With factor 3 the top is at 20 + 60 * 3 = 200 and
  // the height is 4 * 3 = 12, while the width stays 4.
  for (const Case& c : {Case{1.0, 4.0}, Case{3.0, 12.0}, Case{0.5, 2.0}}) {
    SCOPED_TRACE(c.factor);
    const OxDbObjectId view = addView({500, 20, 0});
    setVerticalFactor(view, c.factor);
    const OxDbObjectId structureId = bodyOutlineStructure({40, 0, 60}, 0);
    setRectangularSectionOutline(structureId, 3.0, 7.0, 2.0, 6.0);
    const OxDbObjectId styleId = PnOpenedObject<PnDbStructure>(structureId, OxDb::kForRead)->getStyleId();
    const OxDbObjectId projection = projectInto(structureId, {view});
    // The location's view point: x 500 + 40, y 20 + 60 at the view's factor.
    const double x = 540.0, top = 20.0 + 60.0 * c.factor;
    // Both the outline returned by the helper call and the lines that the regeneration draws go
    // through this one check, so the two paths can't drift apart.
    const auto expectPlaced = [&](const OxGeExtents2d& box) {
      EXPECT_NEAR(box.minPoint().x, x - 2.0, 1e-6);
      EXPECT_NEAR(box.maxPoint().x, x + 2.0, 1e-6);
      EXPECT_NEAR(box.maxPoint().y, top, 1e-6);
      EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, c.height, 1e-6);
    };
    {
      // These handles live only in this block, so the view and the style are free again when
      // regenerate() runs.
      PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForRead);
      PnOpenedObject<PnDbSampleLine> line(sampleLineId, OxDb::kForRead);
      PnOpenedObject<PnDbStructureStyle> openedStyle(styleId, OxDb::kForRead);
      const std::vector<PnLandSectionGraphItem> graph = opened->drawingGraph();
      std::unique_ptr<EvPlanOutline> outline;
      ASSERT_EQ(imp(projection).makeStructureProjectionOutline(structureId, *openedStyle, *line, *opened, graph.front(),
                                                               c.factor, false, outline, nullptr),
                Oxad::eOk);
      ASSERT_NE(outline, nullptr);
      OxGeExtents2d box;
      for (const EvPlanRing& ring : outline->rings()) box.addExt(ring.extents());
      expectPlaced(box);
    }
    // Drawn the same way by the regeneration (component 0).
    OxGiDisplayList list;
    regenerate(projection, list);
    const auto body = lines(list, 0);
    ASSERT_FALSE(body.empty());
    expectPlaced(extentsOf(body));
  }
}

// True sections are the faces a section cuts from a part; a structure only projected into
// a view has none. With the true-section option (a structure style's default) it is drawn
// by its definition's section outline, placed as option 0 places it, hatched and kept for
// its labels; a value that is no option still draws no body.
TEST_F(ProjectionRegeneration, ATrueSectionStyleDrawsAProjectedStructureByItsPlacedSectionOutline) {
  // Options 3 and 0 must give the same drawing, and 7 stands for a stored value outside the known
  // options. The other steps are the same for all three, so a difference can only come from the
  // option.
  for (const int option : {3, 0, 7}) {
    SCOPED_TRACE(option);
    const OxDbObjectId view = addView({500, 20, 0});
    const OxDbObjectId structureId = bodyOutlineStructure({40, 0, 60}, option);
    setRectangularSectionOutline(structureId, 3.0, 7.0, 2.0, 6.0);
    const OxDbObjectId styleId = PnOpenedObject<PnDbStructure>(structureId, OxDb::kForRead)->getStyleId();
    {
      PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
      // The hatch needs display component 1 and the pattern entry next to it. bodyOutlineStructure
      // adds only component 0, which would draw the outline without a hatch.
      style->addDisplayComponent(1, 3);
      style->addHatchComponent(0, 3);
    }
    const OxDbObjectId projection = projectInto(structureId, {view});
    const bool drawn = option != 7;
    // The location's view point is (540, 80): the outline 4 across about it, its top there.
    const auto expectPlaced = [](const OxGeExtents2d& box) {
      EXPECT_NEAR(box.minPoint().x, 538.0, 1e-6);
      EXPECT_NEAR(box.maxPoint().x, 542.0, 1e-6);
      EXPECT_NEAR(box.maxPoint().y, 80.0, 1e-6);
      EXPECT_NEAR(box.minPoint().y, 76.0, 1e-6);
    };
    {
      PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForRead);
      PnOpenedObject<PnDbSampleLine> line(sampleLineId, OxDb::kForRead);
      PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
      std::unique_ptr<EvPlanOutline> outline;
      // For the unknown option the call fails and leaves the pointer null, so a caller that
      // overlooks the status has no outline to draw at the wrong place.
      const Oxad::ErrorStatus es = imp(projection).makeStructureProjectionOutline(
          structureId, *style, *line, *opened, opened->drawingGraph().front(), 1.0, false, outline, nullptr);
      if (drawn) {
        ASSERT_EQ(es, Oxad::eOk);
        ASSERT_NE(outline, nullptr);
        OxGeExtents2d box;
        for (const EvPlanRing& ring : outline->rings()) box.addExt(ring.extents());
        expectPlaced(box);
      } else {
        // The definition's outline is never handed out unplaced.
        EXPECT_EQ(es, Oxad::eInvalidInput);
        EXPECT_EQ(outline, nullptr);
      }
    }
    OxGiDisplayList list;
    regenerate(projection, list, true);
    const auto body = lines(list, 0);
    // Regenerated with fill on, the hatch may be recorded as a fill or as a hatch primitive, so
    // both kinds are added up under component 1.
    const std::size_t hatches = list.select(Kind::eFill, 1).size() + list.select(Kind::eHatch, 1).size();
    OxGePoint3d placed;
    std::unique_ptr<EvPlanOutline> kept;
    // The placement is what labels use. It has to exist exactly when the body is drawn; option 7
    // leaves neither lines nor placement.
    const bool placedInView = imp(projection).getCachedPlacement(view, placed, kept);
    if (drawn) {
      ASSERT_FALSE(body.empty());
      expectPlaced(extentsOf(body));
      EXPECT_GT(hatches, 0U);
      EXPECT_TRUE(placedInView);
    } else {
      EXPECT_TRUE(body.empty());
      EXPECT_EQ(hatches, 0U);
      EXPECT_FALSE(placedInView);
    }
  }
}

TEST_F(ProjectionRegeneration, OptionTwosSolidIsTurnedOntoTheViewAndStretchedAboutItsTopCentre) {
  // A box 4 along x and 2 along y reaching 5 below its location.
  const double quarter = std::numbers::pi / 2.0;
  struct Case {
    const char* name;
    double rotation;
    OxGeVector3d direction;  // of the section
    double factor;
    bool scale;
    double across, height;
  };
  // The box is 4 by 2 in plan. A quarter turn of the structure or a section along y swaps the side
  // that is seen, giving 2 across, and both together bring back 4. Factor 3 turns the height of 5
  // into 15, but only when scaling is asked for.
  const Case cases[] = {
      {"seen across a line along x", 0.0, OxGeVector3d::kXAxis, 1.0, true, 4.0, 5.0},
      {"turned a quarter by its rotation", quarter, OxGeVector3d::kXAxis, 1.0, true, 2.0, 5.0},
      {"seen across a line along y", 0.0, OxGeVector3d::kYAxis, 1.0, true, 2.0, 5.0},
      {"both turns", quarter, OxGeVector3d::kYAxis, 1.0, true, 4.0, 5.0},
      {"heights at the factor", 0.0, OxGeVector3d::kXAxis, 3.0, true, 4.0, 15.0},
      {"no scaling asked", 0.0, OxGeVector3d::kXAxis, 3.0, false, 4.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId structureId = boxStructure({40, 30, 60}, c.rotation, 4.0, 2.0, 5.0);
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    PnStructureProjectionRecord record;
    record.structure = structure.get();
    record.direction = c.direction;
    record.verticalFactor = c.factor;
    // Given by hand and deliberately unrelated to the structure's location (40, 30, 60): the solid
    // has to be carried to this point wherever the structure stands.
    record.viewPosition = OxGePoint2d(540.0, 80.0);
    OxDb3dSolid solid;
    ASSERT_EQ(Imp::makeStructureProjectionSolid(record, solid, c.scale), Oxad::eOk);
    OxGeExtents3d box;
    ASSERT_EQ(solid.getGeomExtents(box), Oxad::eOk);
    // Its top centre on the view position, its depth about the view's plane.
    EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2.0, 540.0, 1e-6);
    // The top stays at 80 also when the height is 15, which shows that the stretch works from the
    // top centre downwards.
    EXPECT_NEAR(box.maxPoint().y, 80.0, 1e-6);
    EXPECT_NEAR(box.minPoint().z + box.maxPoint().z, 0.0, 1e-6);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, c.across, 1e-6);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, c.height, 1e-6);
    // Width and depth are the two plan sides, 4 and 2, so they add up to 6: seen 4 across, the
    // solid is 2 deep. The vertical factor must not reach the depth, so this holds for the
    // stretched cases as well.
    EXPECT_NEAR(box.maxPoint().z - box.minPoint().z, 6.0 - c.across, 1e-6);
  }
  // Without a structure, or with one that has no body, there is no solid.
  OxDb3dSolid none;
  // An empty record has no structure, and the call reports an error for it. The same is expected
  // below for a structure that exists but has no body, so callers have to check the status before
  // drawing the solid.
  EXPECT_NE(Imp::makeStructureProjectionSolid(PnStructureProjectionRecord{}, none, true), Oxad::eOk);
  const OxDbObjectId bodiless = addStructure({40, 0, 60}, 0.0, 60.0, 55.0);
  PnOpenedObject<PnDbStructure> structure(bodiless, OxDb::kForRead);
  PnStructureProjectionRecord record;
  record.structure = structure.get();
  EXPECT_NE(Imp::makeStructureProjectionSolid(record, none, true), Oxad::eOk);
}

TEST_F(ProjectionRegeneration, TheSymbolBlockIsScaledByTheSizeOptionAndTheVerticalFactor) {
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol 2 x 0.5", {{GkiBody::box(0, 0, 0, 2.0, 0.5, 1.0)}});
  const OxDbObjectId structureId = cylinderStructure({20, 0, 50}, 1.0, 0.0, 5.0);
  struct Case {
    int sizeOption;
    double x, y, z;
  };
  // With size option 2 the block, 2 wide and 0.5 high, is fitted to the sizes 1.0 and 2.0: x is
  // 1.0 / 2.0 = 0.5, and y is 2.0 / 0.5 = 4 times the vertical factor 3, so 12. Option 9 ignores
  // the sizes and keeps 1.0 in x, while y still takes the factor 3.
  for (const Case& c : {Case{2, 0.5, 12.0, 1.0}, Case{9, 1.0, 3.0, 1.0}}) {
    SCOPED_TRACE(c.sizeOption);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    PnAttribute id(StructureOpt::kSectionSymbolBlockId);
    id.setObjectIdValue(block);
    style->setAttribute(id, nullptr);
    style->close();
    setOption(styleId, StructureOpt::kSectionSizeOptions, c.sizeOption, false);
    setOption(styleId, StructureOpt::kSectionSizeX, 1.0, true);
    setOption(styleId, StructureOpt::kSectionSizeY, 2.0, true);
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    PnOpenedObject<PnDbStructureStyle> opened(styleId, OxDb::kForRead);
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    PnStructureProjectionRecord record;
    record.draw = &stream, record.structure = structure.get(), record.style = opened.get();
    record.verticalFactor = 3.0;
    // Reads the style's block and size options and writes the block id and the three scales back
    // into the record. z stays 1.0 in both cases, since neither the sizes nor the vertical factor
    // act on the depth.
    Imp::computeSymbolBlockPlacement(record);
    EXPECT_EQ(record.blockId, block);
    EXPECT_NEAR(record.blockScale[0], c.x, 1e-9);
    EXPECT_NEAR(record.blockScale[1], c.y, 1e-9);
    EXPECT_NEAR(record.blockScale[2], c.z, 1e-9);
  }
}

// The block's scale has to be worked out anew for each graph item. If the second item started from
// the first one's result, the vertical factor would count twice, and y would be 9 instead of 3 for
// the block at its own size.
TEST_F(ProjectionRegeneration, EveryGraphItemOfASplitViewDrawsTheSymbolBlockAtTheSameScale) {
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol 2 x 0.5", {{GkiBody::box(0, 0, 0, 2.0, 0.5, 1.0)}});
  struct Case {
    int sizeOption;
    double x, y, z;
  };
  // Size option 9 is none of the known ones: the block keeps its own size, heights at F.
  for (const Case& c : {Case{2, 0.5, 12.0, 1.0}, Case{9, 1.0, 3.0, 1.0}}) {
    SCOPED_TRACE(c.sizeOption);
    const OxDbObjectId view = addView();
    setVerticalFactor(view, 3.0);
    {
      PnOpenedObject<PnDbSectionView> opened(view, OxDb::kForWrite);
      PnLandSectionGraphItem left;
      left.offsetLow = 0.0, left.offsetHigh = 20.0, left.elevationLow = 0.0, left.elevationHigh = 100.0;
      PnLandSectionGraphItem right = left;
      right.offsetLow = 20.0, right.offsetHigh = 40.0;
      right.origin = OxGePoint2d(100.0, 0.0);
      ASSERT_EQ(opened->setGraphItems({left, right}, true), Oxad::eOk);
    }
    const OxDbObjectId structure = cylinderStructure({10, 0, 50}, 1.0, 0.0, 5.0);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    style->addDisplayComponent(0, 3);
    PnAttribute id(StructureOpt::kSectionSymbolBlockId);
    id.setObjectIdValue(block);
    style->setAttribute(id, nullptr);
    style->close();
    // View option 1 selects the symbol block; the size options below have an effect only through
    // it.
    setOption(styleId, StructureOpt::kSectionViewOptionsEx, 1, false);
    setOption(styleId, StructureOpt::kSectionSizeOptions, c.sizeOption, false);
    setOption(styleId, StructureOpt::kSectionSizeX, 1.0, true);
    setOption(styleId, StructureOpt::kSectionSizeY, 2.0, true);
    {
      PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
      ASSERT_EQ(part->setStyleId(styleId), Oxad::eOk);
    }
    OxGiDisplayList list;
    regenerate(projectInto(structure, {view}), list);
    const auto references = list.select(Kind::eBlockReference);
    // One reference for each graph item, although the structure's offset of 10 lies in the left
    // item's range only.
    ASSERT_EQ(references.size(), 2U);
    for (const OxGiPrimitive* reference : references) {
      EXPECT_NEAR(reference->scale.x, c.x, 1e-9);
      EXPECT_NEAR(reference->scale.y, c.y, 1e-9);
      EXPECT_NEAR(reference->scale.z, c.z, 1e-9);
    }
  }
}

// A structure shows the cut of a connected pipe only when that pipe has no projection of its own
// in the view; otherwise the pipe would appear twice.
TEST_F(ProjectionRegeneration, ConnectedPipesNotProjectedAreDrawnAtTheStructureTopAtTheirCrown) {
  for (const bool projected : {false, true}) {
    SCOPED_TRACE(projected);
    const OxDbObjectId view = addView();
    const OxDbObjectId structure = cylinderStructure({20, 0, 50}, 1.0, 0.0, 5.0);
    auto* style = new PnDbStructureStyle;
    OxDbObjectId styleId;
    ASSERT_EQ(db.addOxDbObject(styleId, style), Oxad::eOk);
    // Component 3 of the structure style carries the connected pipes' sections. The body's
    // component 0 isn't added, as only the pipe sections matter here.
    style->addDisplayComponent(3, 3);
    style->close();
    setOption(styleId, StructureOpt::kSectionViewOptionsEx, 2, false);
    {
      PnOpenedObject<PnDbStructure> part(structure, OxDb::kForWrite);
      ASSERT_EQ(part->setStyleId(styleId), Oxad::eOk);
    }
    // The pipe runs off along y, square to the sample line, so it is seen end on at offset 20.
    const OxDbObjectId pipe = styledPipe({20, 0, 48}, {20, 30, 47}, sectionPipeStyle(), circularPipeDefinition(0.3, 0.05));
    join(pipe, 1, structure);
    // Has to come before the structure is regenerated, which looks up at that moment whether the
    // pipe is in the view.
    if (projected) projectInto(pipe, {view});
    OxGiDisplayList list;
    regenerate(projectInto(structure, {view}), list);
    const auto sections = lines(list, 3);
    ASSERT_EQ(sections.size(), projected ? 0U : 1U);
    if (projected) continue;
    double minX = 1e9, maxX = -1e9, maxY = -1e9;
    for (const OxGePoint3d& p : sections[0]->points)
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    EXPECT_NEAR((minX + maxX) / 2.0, 20.0, 1e-6);
    double crown = 0.0;
    {
      PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
      // The expected height is read from the pipe itself and not worked out from the test's own
      // numbers. The attribute call must return non-zero; otherwise the value object would hold no
      // crown to compare with.
      PnAttribute value(0x0205A141);
      ASSERT_NE(opened->getAttribute(value, nullptr), 0);
      crown = value.realValue();
    }
    EXPECT_NEAR(maxY, crown, 1e-6);
  }
}

}  // namespace
