// 3x3 plane transformations: constructions, composition, inversion.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "ox/OxGeExpect.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix2d.h"

using oxge_test::near;

TEST(OxGeMatrix2d, EachConstructionMovesPointsAsNamed) {
  struct Case {
    std::string name;
    OxGeMatrix2d matrix;
    OxGePoint2d from, to;
  };
  const double pi = std::numbers::pi;
  // About a centre, the offset is transformed and the centre added back: (2, 1) less (1, 1) is (1,
  // 0), a quarter turn makes it (0, 1), and the result is (1, 2). Likewise scaling by 3 about (1,
  // 0) takes the offset (1, 1) to (3, 3), giving (4, 3).
  const std::vector<Case> cases = {
      {"translation", OxGeMatrix2d::translation({1, -1}), {2, 2}, {3, 1}},
      {"quarter turn about (1,1)", OxGeMatrix2d::rotation(pi / 2, {1, 1}), {2, 1}, {1, 2}},
      {"scaling about (1,0)", OxGeMatrix2d::scaling(3.0, {1, 0}), {2, 1}, {4, 3}},
      {"non-uniform scaling", OxGeMatrix2d::scaling(2.0, -1.0), {1, 1}, {2, -1}},
      {"mirror in y = 1", OxGeMatrix2d::mirroring(OxGeLine2d({0, 1}, OxGeVector2d(5, 0))), {3, 4}, {3, -2}},
      {"mirror in a diagonal segment's carrier",
       OxGeMatrix2d::mirroring(OxGeLineSeg2d({0, 0}, {1, 1})),
       {5, 0},
       {0, 5}},
      {"point reflection", OxGeMatrix2d::mirroring(OxGePoint2d(1, 1)), {3, 0}, {-1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(near(c.matrix * c.from, c.to));
  }
}

TEST(OxGeMatrix2d, CompositeTimesInverseIsIdentity) {
  const OxGeMatrix2d m = OxGeMatrix2d::rotation(0.4, {3, -2}) * OxGeMatrix2d::translation({50, 7}) *
                         OxGeMatrix2d::scaling(2.0, 0.25) *
                         OxGeMatrix2d::mirroring(OxGeLine2d({1, 1}, OxGeVector2d(1, 2)));
  OxGeMatrix2d inv;
  ASSERT_TRUE(m.inverse(inv));
  // Both orders are checked, as the product of matrices depends on order.
  EXPECT_TRUE((m * inv).isEqualTo(OxGeMatrix2d::kIdentity));
  EXPECT_TRUE((inv * m).isEqualTo(OxGeMatrix2d::kIdentity));
  // Determinants multiply: 1 for the turn and the move, 2 * 0.25 for the scaling and -1 for the
  // mirror give -0.5.
  EXPECT_NEAR(m.det(), -0.5, 1e-12);
}

TEST(OxGeMatrix2d, SingularAndScaleClassification) {
  const OxGeMatrix2d flat = OxGeMatrix2d::scaling(1.0, 0.0);
  EXPECT_TRUE(flat.isSingular());
  // Holds a known value so that the failed inversion can be shown to leave its output alone.
  OxGeMatrix2d untouched = OxGeMatrix2d::translation({1, 1});
  EXPECT_FALSE(flat.inverse(untouched));
  EXPECT_TRUE(untouched.isEqualTo(OxGeMatrix2d::translation({1, 1})));

  const OxGeMatrix2d scaledTurn = OxGeMatrix2d::rotation(1.0) * OxGeMatrix2d::scaling(4.0);
  // A turn with one common factor keeps right angles and proportions, whereas factors 1 and 2
  // stretch the axes unequally.
  EXPECT_TRUE(scaledTurn.isUniScaledOrtho());
  EXPECT_NEAR(scaledTurn.scale(), 4.0, 1e-14);
  EXPECT_FALSE(OxGeMatrix2d::scaling(1.0, 2.0).isUniScaledOrtho());

  OxGePoint2d origin;
  OxGeVector2d x, y;
  // Writes an origin and two axes turned by a quarter, then reads them back from the same matrix.
  OxGeMatrix2d().setCoordSystem({1, 2}, {0, 1}, {-1, 0}).getCoordSystem(origin, x, y);
  EXPECT_TRUE(near(origin, OxGePoint2d(1, 2)));
  EXPECT_TRUE(near(x, OxGeVector2d(0, 1)));
  EXPECT_TRUE(near(y, OxGeVector2d(-1, 0)));
}
