// An alignment's station equations: kept sorted, read and written with access, and the renumbering of stations beyond them.
#include <gtest/gtest.h>

#include <vector>

#include "land/PnDbAlignment.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"

namespace {

using Equation = PnDbAlignment::StationEquation;

}  // namespace

// A station at or past an equation's back station becomes ahead + (station - back), using the last
// equation reached. So 260 passes both and gives 5000 + (260 - 200) = 5060; the first equation
// adds nothing to it. Stations before the first equation, or with no equations, stay unchanged.
TEST(PnLandAlignmentEquations, StationsBeyondAnEquationContinueFromItsAheadStation) {
  const std::vector<Equation> equations = {{100.0, 1000.0}, {200.0, 5000.0}};
  EXPECT_EQ(PnDbAlignment::applyStationEquations(equations, 50.0), 50.0);
  EXPECT_EQ(PnDbAlignment::applyStationEquations(equations, 100.0), 1000.0);
  EXPECT_EQ(PnDbAlignment::applyStationEquations(equations, 150.0), 1050.0);
  EXPECT_EQ(PnDbAlignment::applyStationEquations(equations, 260.0), 5060.0);
  EXPECT_EQ(PnDbAlignment::applyStationEquations({}, 260.0), 260.0);
}

TEST(PnLandAlignmentEquations, EquationsAreKeptSortedAndTwoAtOneStationAreRefused) {
  OxDbDatabase db;
  auto* alignment = new PnDbAlignment;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, id), Oxad::eOk);
  std::vector<Equation> read = {{1.0, 1.0}};
  // Once appended, the alignment is no longer open, so even the original pointer cannot read until
  // the object is opened by id.
  EXPECT_EQ(alignment->getStationEquations(read), Oxad::eNotOpenForRead);
  PnDbAlignment* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
  ASSERT_EQ(opened->setStationEquations({{200.0, 5000.0}, {100.0, 1000.0}}), Oxad::eOk);
  EXPECT_EQ(opened->setStationEquations({{100.0, 1.0}, {100.0, 2.0}}), Oxad::eInvalidInput);
  // Reading after the refused call shows that the earlier pair survived it, now ordered by back
  // station.
  ASSERT_EQ(opened->getStationEquations(read), Oxad::eOk);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].back, 100.0);
  EXPECT_EQ(read[1].ahead, 5000.0);
  opened->close();
}
