// Modeler bodies: primitives, emptiness, union, shared copies and the binary form.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "solid/GkiBody.h"

namespace {

TEST(GkiBody, NullAndEmptyBodiesHaveNoExtents) {
  const GkiBody none;
  EXPECT_TRUE(none.isNull());
  EXPECT_TRUE(none.isEmpty());
  EXPECT_FALSE(none.isValid());
  double low[3];
  double high[3];
  EXPECT_FALSE(none.extents(low, high));
  EXPECT_TRUE(GkiBody::box(0, 0, 0, 0, 1, 1).isNull());  // a flat box is refused
}

TEST(GkiBody, UnionOfDisjointSolidsKeepsBothAndTheirVolume) {
  GkiBody body = GkiBody::box(0, 0, 0, 1, 1, 1);
  const GkiBody other = GkiBody::box(5, 0, 0, 2, 1, 1);
  ASSERT_EQ(body.unite(other), GkiStatus::kOk);
  EXPECT_EQ(body.solidCount(), 2);
  EXPECT_NEAR(body.volume(), 3.0, 1e-9);
  double low[3];
  double high[3];
  ASSERT_TRUE(body.extents(low, high));
  EXPECT_NEAR(low[0], 0.0, 1e-6);
  EXPECT_NEAR(high[0], 7.0, 1e-6);
}

TEST(GkiBody, UnionOfOverlappingSolidsIsOneSolid) {
  GkiBody body = GkiBody::box(0, 0, 0, 2, 2, 2);
  ASSERT_EQ(body.unite(GkiBody::box(1, 1, 1, 2, 2, 2)), GkiStatus::kOk);
  EXPECT_EQ(body.solidCount(), 1);
  EXPECT_NEAR(body.volume(), 15.0, 1e-9);
}

TEST(GkiBody, UnionWithEmptyTakesTheOtherAndCopiesShareTheShape) {
  GkiBody empty;
  const GkiBody cylinder = GkiBody::cylinder(0, 0, 0, 1.0, 2.0);
  ASSERT_EQ(empty.unite(cylinder), GkiStatus::kOk);
  EXPECT_EQ(empty.shape(), cylinder.shape());
  GkiBody copy = cylinder;
  EXPECT_EQ(copy.shape(), cylinder.shape());
  ASSERT_EQ(copy.unite(GkiBody::box(3, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  // The union made a new shape; the original body is untouched.
  EXPECT_NE(copy.shape(), cylinder.shape());
  EXPECT_NEAR(cylinder.volume(), 2.0 * std::numbers::pi, 1e-6);
}

TEST(GkiBody, BinaryFormRoundTripsAndRejectsGarbage) {
  const GkiBody cylinder = GkiBody::cylinder(1, 2, 3, 0.5, 4.0);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(cylinder.write(bytes));
  ASSERT_FALSE(bytes.empty());
  GkiBody back;
  ASSERT_TRUE(back.read(bytes.data(), bytes.size()));
  EXPECT_TRUE(back.isValid());
  EXPECT_NEAR(back.volume(), cylinder.volume(), 1e-9);

  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'h', 'a', 'p', 'e'};
  GkiBody kept = cylinder;
  EXPECT_FALSE(kept.read(garbage.data(), garbage.size()));
  EXPECT_EQ(kept.shape(), cylinder.shape());

  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
  EXPECT_FALSE(kept.read(cut.data(), cut.size()));
}

}  // namespace
