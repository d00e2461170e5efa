// PnSectionDisplayTestSupport.h — a drawing with boxed structures, sized pipes and a section stream, for the section display tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ev/EvDispRepTData.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvOpenScope.h"
#include "ev/EvSectionDrawState.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnSolidHiddenLines.h"
#include "solid/GkiHiddenLine.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnDbNetworkPartDef.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {

// Sets up a drawing in which pipes and structures share the default styles, and a stream that
// records what is drawn into a display list. A test adds parts, sets the section line with
// section(), draws one part with run() and measures the result with boxes(). Style edits reach all
// parts that use the style, and the list grows with each draw until the test clears it.
class SectionDisplayDrawing : public PipeBodiesDrawing {
protected:
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    // Outlines of part bodies are hidden-line outlines, built for the working drawing.
    GkiHiddenLine::setSwitchedOff(false);
    resetHiddenLineAvailability();
    // The working database belongs to the whole process, so TearDown has to take it back.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    pipeStyleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
    structureStyleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
    ASSERT_FALSE(pipeStyleId.isNull());
    ASSERT_FALSE(structureStyleId.isNull());
    stream.setDisplayList(&list);
  }

  // The working database is unset before the base tears down, so the host does not go on pointing
  // at this fixture's drawing.
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    resetHiddenLineAvailability();
    PipeBodiesDrawing::TearDown();
  }

  // The stream draws the section along the plan segment: section x is the distance along
  // it from `from`, section y the elevation times the exaggeration.
  void section(const OxGePoint3d& from, const OxGePoint3d& to, double exaggeration = 1.0) {
    // Replaces the stream's whole section state, so a test can call it again to turn the section.
    // Ids to be hidden must be in the hidden member before the call.
    EvSectionDrawState state;
    state.segmentStart = {from.x, from.y, 0.0};
    state.segmentEnd = {to.x, to.y, 0.0};
    // The segment drops z but this distance does not, so both points need the same z for the
    // offset to be the plan length. From (-10, 0) to (30, 0) it is 40.
    state.offsetHigh = from.distanceTo(to);
    // High enough to take in the pipes and structures of these tests, which lie at elevations up
    // to 14.
    state.elevationHigh = 200.0;
    state.verticalExaggeration = exaggeration;
    state.hiddenIds = hidden;
    stream.setSectionState(state);
  }

  // A structure of the standard style whose part body (and body block) is the box.
  OxDbObjectId boxStructure(const OxGePoint3d& location, const GkiBody& box, double rotation = 0.0,
                            double sump = -1e9, const wchar_t* partType = L"Struct_General") {
    // The counter runs on across tests in the process, so each block and definition gets a name of
    // its own.
    static int count = 0;
    const std::wstring name = L"Section box " + std::to_wstring(++count);
    const OxDbObjectId block = addBlock(db, name, {{box}});
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", partType, {});
    {
      // The bodies are rebuilt only after both block ids are set, as they come from those blocks.
      // The scope ends the write access before a structure is made from the definition.
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setBlockId(block), Oxad::eOk);
      EXPECT_EQ(part->getViewDefForWrite()->setSolidBlockId(block), Oxad::eOk);
      part->rebuildBodies();
    }
    // A sump left at -1e9 means 5.0 below the location: a structure at z 14 gets its sump at 9.
    const OxDbObjectId id =
        addStructure(location, rotation, location.z, sump == -1e9 ? location.z - 5.0 : sump, definition);
    styleStructure(id);
    return id;
  }
  void styleStructure(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    ASSERT_EQ(structure->setStyleId(structureStyleId), Oxad::eOk);
  }
  // A circular pipe of inner diameter 1.0 and wall 0.1 of the standard pipe style.
  OxDbObjectId sizedPipe(const OxGePoint3d& start, const OxGePoint3d& end) {
    const OxDbObjectId id = addPipe(start, end, circularPipeDefinition(1.0, 0.1));
    stylePipe(id);
    return id;
  }
  void stylePipe(const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_EQ(pipe->setStyleId(pipeStyleId), Oxad::eOk);
  }

  template <class Style>
  void setStyleInt(const OxDbObjectId& styleId, std::uint32_t option, std::int32_t value) {
    // An assertion that fails here leaves only this helper; the test is marked as failed but runs
    // on.
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, option, value)) << std::hex << option;
  }
  template <class Style>
  void setStyleReal(const OxDbObjectId& styleId, std::uint32_t option, double value) {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, option, value)) << std::hex << option;
  }
  template <class Style>
  void showComponent(const OxDbObjectId& styleId, int index, bool visible) {
    PnOpenedObject<Style> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    // The component must already be in the style. One that new styles lack, such as the pipe's
    // section body hatch, has to be added first or the check below fails.
    EvDisplayComponent* component = style->getDisplayComponent(index, PnDbStyle::kSectionView);
    ASSERT_NE(component, nullptr) << index;
    component->setVisible(visible);
  }

  // Prepare, draw and finish of the entity with a fresh record.
  struct Run {
    // Stays -1 only until prepareDraw answers; any answer other than 0 leaves drawn false.
    int prepared = -1;
    bool drawn = false;
  };
  template <class Rep>
  Run run(Rep& rep, const OxDbObjectId& id) {
    // The entity stays open for the whole run because the stream and the record refer to it. The
    // record is created later, so it is destroyed before the entity closes.
    PnOpenedObject<OxDbEntity> entity(id, OxDb::kForRead);
    EXPECT_TRUE(entity);
    stream.setEntity(entity.get());
    const std::unique_ptr<EvDispRepTData> data = rep.createData();
    Run result;
    result.prepared = rep.prepareDraw(stream, *data);
    // finishDraw pairs with a successful prepare only, and runs whatever draw returned.
    if (result.prepared == 0) {
      result.drawn = rep.draw(stream, *data);
      rep.finishDraw(stream, *data);
    }
    // Cleared before the entity closes at the end of this scope, so the stream keeps no pointer to
    // it.
    stream.setEntity(nullptr);
    return result;
  }

  // The boxes of the closed polylines drawn with the component, in drawing order.
  std::vector<OxGeExtents2d> boxes(int component, OxGiPrimitive::Kind kind = OxGiPrimitive::Kind::ePolyline) const {
    std::vector<OxGeExtents2d> found;
    for (const OxGiPrimitive* primitive : list.select(kind, component)) {
      OxGeExtents2d box;
      // Polylines carry points and fills carry loops. Reading both lets one method serve either
      // kind.
      for (const OxGePoint3d& p : primitive->points) box.addPoint({p.x, p.y});
      for (const auto& loop : primitive->loops)
        for (const OxGePoint3d& p : loop) box.addPoint({p.x, p.y});
      found.push_back(box);
    }
    return found;
  }
  static double width(const OxGeExtents2d& box) { return box.maxPoint().x - box.minPoint().x; }
  static double height(const OxGeExtents2d& box) { return box.maxPoint().y - box.minPoint().y; }

  OxDbObjectId pipeStyleId;
  OxDbObjectId structureStyleId;
  std::vector<OxDbObjectId> hidden;
  OxGiDisplayList list;
  // Declared after the list it draws into, so it is destroyed first.
  EvStreamOxad stream{EvStreamOxad::Kind::eDraw, &db};
};

}  // namespace pntest
