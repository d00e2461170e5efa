// The display representation of section projection parts: binding, the projection draw and junction refreshes.
#include <gtest/gtest.h>

#include "PnSectionProjectionTestSupport.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGiDisplayList.h"
#include "sectionview/PnDbDispRepSectionProjectionNetworkPart.h"
#include "sectionview/PnDispRepTDataSectionProjectionNetworkPart.h"
#include "style/PnDbPipeStyle.h"

namespace {

using pntest::SectionProjectionDrawing;
using Rep = PnDbDispRepSectionProjectionNetworkPart;
using Record = PnDispRepTDataSectionProjectionNetworkPart;

// Draws projected parts through their display representation and checks three stages: binding the
// drawn object to a record, choosing whether to fill, and asking joined parts to update. Binding
// has to succeed before the projection can be drawn. The pipes get styles of their own, because
// the junction flag in a pipe's style decides whether drawing a null structure between them
// refreshes their projections.
class ProjectionDraw : public SectionProjectionDrawing {
protected:
  // A pipe style of its own, its junction flag as given.
  OxDbObjectId styleWithJunction(bool on) {
    auto* style = new PnDbPipeStyle;
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, style), Oxad::eOk);
    PnAttribute flag(Rep::kJunctionFlagId);
    flag.setBoolValue(on);
    style->setAttribute(flag, nullptr);
    // The new style is still open after it has been added, so it is closed before a pipe refers to
    // it.
    style->close();
    return id;
  }
  OxDbObjectId styledPipe(const OxGePoint3d& a, const OxGePoint3d& b, const OxDbObjectId& style) {
    const OxDbObjectId id = addPipe(a, b);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setStyleId(style), Oxad::eOk);
    return id;
  }
  // Draws the part through the representation's whole sequence.
  void draw(const OxDbObjectId& projection) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    // The list receives the drawing and must outlive the stream's use of it, so it is declared
    // first.
    stream.setDisplayList(&list);
    PnOpenedObject<Part> part(projection, OxDb::kForRead);
    ASSERT_TRUE(part);
    stream.setEntity(part.get());
    auto* rep = new Rep;
    rep->drawEntity(stream);
    delete rep;
    // The stream lets go of the part before the part's opening ends with this scope.
    stream.setEntity(nullptr);
  }
};

TEST_F(ProjectionDraw, BindingAnotherObjectLeavesNoDrawnObject) {
  const OxDbObjectId view = addView();
  const OxDbObjectId projection = projectInto(addPipe({10, 0, 50}, {30, 0, 40}), {view});
  auto* rep = new Rep;
  Record record;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  {
    PnOpenedObject<PnDbSectionView> other(view, OxDb::kForRead);
    stream.setEntity(other.get());
    // A section view is an entity but not a projection part, so binding refuses it and the record
    // stays without an object to draw.
    EXPECT_EQ(rep->bindObject(stream, record), Oxad::eInvalidInput);
    EXPECT_EQ(record.drawnObject, nullptr);
    EXPECT_FALSE(rep->drawProjection(stream, record));
  }
  PnOpenedObject<Part> part(projection, OxDb::kForRead);
  stream.setEntity(part.get());
  // The same representation and record are used again, which shows that a refused binding does not
  // spoil the next one.
  EXPECT_EQ(rep->bindObject(stream, record), Oxad::eOk);
  EXPECT_EQ(record.drawnObject, part.get());
  EXPECT_TRUE(rep->drawProjection(stream, record));
  stream.setEntity(nullptr);
  delete rep;
}

TEST_F(ProjectionDraw, TheProjectionIsFilledInPlanAndModelViewsOnly) {
  struct Case {
    OxGeVector3d direction;
    bool fill;
  };
  // Looking along Z from either side fills, while looking along Y does not.
  for (const Case& c : {Case{OxGeVector3d::kZAxis, true}, Case{-OxGeVector3d::kZAxis, true},
                        Case{OxGeVector3d::kYAxis, false}}) {
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setViewDirection(c.direction);
    EXPECT_EQ(Rep::fillsIn(stream), c.fill) << EvStreamOxad::viewClass(c.direction);
  }
}

TEST_F(ProjectionDraw, ANullStructureRefreshesItsJoinedPartsOnlyWhenAJoinedPipeJoinsEnds) {
  struct Case {
    const char* name;
    bool nullStructure;
    bool firstOn;
    bool secondOn;
    std::uint32_t refreshes;
  };
  const Case cases[] = {
      {"null structure, both flags off", true, false, false, 0},
      {"null structure, one flag on", true, false, true, 1},
      {"null structure, both flags on", true, true, true, 1},
      {"real structure, flags on", false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId view = addView();
    // The structure stands at x = 20, where the first pipe ends and the second begins; the joins
    // below therefore use end 2 of the one and end 1 of the other.
    const OxDbObjectId joint = cylinderStructure({20, 0, 96}, 0.2, 0.0, 1.0, c.nullStructure);
    const OxDbObjectId a = styledPipe({0, 0, 96}, {20, 0, 95}, styleWithJunction(c.firstOn));
    const OxDbObjectId b = styledPipe({20, 0, 95}, {40, 0, 94}, styleWithJunction(c.secondOn));
    join(a, 2, joint);
    join(b, 1, joint);
    const OxDbObjectId jointPart = projectInto(joint, {view});
    const OxDbObjectId aPart = projectInto(a, {view});
    const OxDbObjectId bPart = projectInto(b, {view});
    // Read after all parts are projected, so that only requests raised by the drawing are counted.
    const std::uint32_t aBefore = updateRequests(aPart);
    const std::uint32_t bBefore = updateRequests(bPart);
    draw(jointPart);
    // One flag is enough to refresh both pipes, including the one whose own flag is off. Two flags
    // still give one request for each pipe, not two.
    EXPECT_EQ(updateRequests(aPart), aBefore + c.refreshes);
    EXPECT_EQ(updateRequests(bPart), bBefore + c.refreshes);
    // Drawing a pipe never asks for the pass.
    draw(aPart);
    EXPECT_EQ(updateRequests(bPart), bBefore + c.refreshes);
  }
}

}  // namespace
