// The display gate of pipes and structures in plan and in section views: governed parts, exempt draws, the drawing's display object, the network's flag.
#include <gtest/gtest.h>

#include "PnSectionDisplayTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDbDispRepPipeCSV.h"
#include "display/PnDbDispRepStructure.h"
#include "display/PnDbDispRepStructureCSV.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnvDisplayControl.h"
#include "pnv/PnvDisplayGate.h"

namespace {

// A marked network whose display flag the base module's verdict turns off, holding a pipe
// and a structure; the stream draws a section across both.
class DisplayGate : public pntest::SectionDisplayDrawing {
protected:
  // The base setup comes first because the database, the stream and the drawing helpers belong to
  // it. The network has to be in the drawing before the parts can store its id.
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
    {
      PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
      PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
    }
    // The pipe runs along x from 40 to 60 and the structure stands at x = 50, so the section line
    // drawn below at x = 50 crosses both.
    pipeId = sizedPipe({40, 0, 97}, {60, 0, 97});
    structureId = boxStructure({50, 0, 100}, GkiBody::box(-1, -1, -5, 2, 2, 5));
    for (const OxDbObjectId& id : {pipeId, structureId}) {
      PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
      ASSERT_EQ(part->setNetworkId(networkId), Oxad::eOk);
    }
    section({50, -10, 0}, {50, 10, 0});
  }
  // The display test and the verdict are static settings that outlive the fixture, so they are put
  // back here before the base class takes down the drawing.
  void TearDown() override {
    hideNetwork(false);
    PnvDisplayControl::setDisplayTest(false);
    stream.setDragging(false);
    SectionDisplayDrawing::TearDown();
  }
  // Sets the two switches as a pair: hiding turns the display test on with a negative verdict, and
  // showing turns it off with a positive one.
  static void hideNetwork(bool hide) {
    PnvDisplayControl::setDisplayTest(hide);
    PnvDisplayControl::setLinkVerdict(!hide);
  }
  // The prepare status of the representation for the entity (a fresh record).
  static int prepare(PnDbDispRep& rep, EvStreamOxad& stream, const OxDbEntity* entity) {
    // The stream holds a plain pointer to the entity, so it is set just for this draw and cleared
    // before the caller lets go of the part.
    stream.setEntity(entity);
    const std::unique_ptr<EvDispRepTData> data = rep.createData();
    const int status = rep.prepareDraw(stream, *data);
    // Runs for a hidden part too, so prepareDraw is matched by a finishDraw while the data still
    // exists.
    rep.finishDraw(stream, *data);
    stream.setEntity(nullptr);
    return status;
  }

public:
  // Public because the case functions reach networkId through a DisplayGate reference, and C++
  // does not give a derived test class protected access through its base type.
  OxDbObjectId networkId, pipeId, structureId;
};

// make builds a new representation for each case, pipe picks the part to draw and plan picks which
// of the two expected statuses applies.
struct Representation {
  const char* name;
  std::function<std::unique_ptr<PnDbDispRep>()> make;
  bool pipe;
  bool plan;
};

// set changes the default state just before the draw. Plan and section views have separate results
// because they differ for an erased network.
struct GateCase {
  const char* name;
  std::function<void(DisplayGate&, OxDbDatabase&, EvStreamOxad&)> set;
  int planStatus;
  int sectionStatus;
};

// Runs four representations through seven cases, 28 draws in all. Dragging outweighs both the
// hidden network and the drawing's refusal.
TEST_F(DisplayGate, GovernedPartsInDrawsThatAreNotExemptFollowTheDrawingAndTheirNetwork) {
  constexpr int kDraw = PnDbDispRep::kPrepareDraw;
  constexpr int kHidden = PnDbDispRep::kPrepareHidden;
  const std::vector<Representation> reps = {
      {"plan pipe", [] { return std::make_unique<PnDbDispRepPipe>(); }, true, true},
      {"plan structure", [] { return std::make_unique<PnDbDispRepStructure>(); }, false, true},
      {"section pipe", [] { return std::make_unique<PnDbDispRepPipeCSV>(); }, true, false},
      {"section structure", [] { return std::make_unique<PnDbDispRepStructureCSV>(); }, false, false},
  };
  const std::vector<GateCase> cases = {
      {"a shown network", [](DisplayGate&, OxDbDatabase&, EvStreamOxad&) {}, kDraw, kDraw},
      {"a hidden network", [](DisplayGate&, OxDbDatabase&, EvStreamOxad&) { hideNetwork(true); }, kHidden, kHidden},
      {"a hidden network, the part dragged",
       [](DisplayGate&, OxDbDatabase&, EvStreamOxad& s) {
         hideNetwork(true);
         s.setDragging(true);
       },
       kDraw, kDraw},
      {"the drawing refuses drawing",
       [](DisplayGate&, OxDbDatabase& db, EvStreamOxad&) { PnvDisplayGate::setDrawingAccepts(&db, false); }, kHidden,
       kHidden},
      {"the drawing refuses, the part dragged",
       [](DisplayGate&, OxDbDatabase& db, EvStreamOxad& s) {
         PnvDisplayGate::setDrawingAccepts(&db, false);
         s.setDragging(true);
       },
       kDraw, kDraw},
      {"the drawing accepts again",
       [](DisplayGate&, OxDbDatabase& db, EvStreamOxad&) { PnvDisplayGate::setDrawingAccepts(&db, true); }, kDraw,
       kDraw},
      // Section views ask only a network that opens; plan views hide an erased one's parts.
      {"an erased network",
       [](DisplayGate& t, OxDbDatabase&, EvStreamOxad&) {
         // The parts keep the id of the erased network, and that is what the two kinds of view
         // treat differently.
         PnOpenedObject<PnDbNetwork> network(t.networkId, OxDb::kForWrite);
         ASSERT_EQ(network->erase(), Oxad::eOk);
       },
       kHidden, kDraw},
  };
  for (const Representation& r : reps) {
    for (const GateCase& c : cases) {
      SCOPED_TRACE(std::string(r.name) + ": " + c.name);
      c.set(*this, db, stream);
      const std::unique_ptr<PnDbDispRep> rep = r.make();
      {
        // The inner braces release the part before the settings are undone.
        PnOpenedObject<OxDbEntity> part(r.pipe ? pipeId : structureId, OxDb::kForRead);
        ASSERT_TRUE(part);
        EXPECT_EQ(prepare(*rep, stream, part.get()), r.plan ? c.planStatus : c.sectionStatus);
      }
      // Undo the case's settings for the next.
      hideNetwork(false);
      stream.setDragging(false);
      PnvDisplayGate::setDrawingAccepts(&db, true);
      // Without this, the next representation would start with an erased network and its plan
      // views would be hidden even in the first case.
      if (networkId.isErased()) {
        OxDbObject* network = nullptr;
        // The last argument allows an erased object to be opened. Opened through a raw pointer, it
        // has to be closed by hand.
        ASSERT_EQ(oxdbOpenObject(network, networkId, OxDb::kForWrite, true), Oxad::eOk);
        EXPECT_EQ(network->erase(false), Oxad::eOk);
        network->close();
      }
    }
  }
}

// Both reasons for hiding are in force, and the copy still names the hidden network. It draws
// because it does not reside in a database.
TEST_F(DisplayGate, APartOutsideAnyDrawingIsNotGoverned) {
  hideNetwork(true);
  PnvDisplayGate::setDrawingAccepts(&db, false);
  // Declared outside the braces so that the copy outlives the opened source pipe; it owns the
  // clone, and temporary merely points to it.
  std::unique_ptr<OxRxObject> copy;
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    copy.reset(pipe->clone());
  }
  const auto* temporary = PnDbPipe::cast(copy.get());
  ASSERT_NE(temporary, nullptr);
  ASSERT_FALSE(temporary->isDatabaseResident());
  EXPECT_EQ(temporary->getNetworkId(), networkId) << "the copy names the hidden network";
  PnDbDispRepPipe plan;
  EXPECT_EQ(prepare(plan, stream, temporary), PnDbDispRep::kPrepareDraw);
  PnDbDispRepPipeCSV section;
  EXPECT_EQ(prepare(section, stream, temporary), PnDbDispRep::kPrepareDraw);
  PnvDisplayGate::setDrawingAccepts(&db, true);
}

}  // namespace
