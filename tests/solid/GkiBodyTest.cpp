// Modeler bodies: primitives, emptiness, union, shared copies and the binary form.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <numbers>
#include <vector>

#include "solid/GkiBody.h"

namespace {

// Builds solids from primitives, joins them, and writes and reads them as bytes, checking after
// each step what the body reports and whether its shape pointer changed. A body is in one of three
// states here: null, live, or damaged with its original bytes kept. Comparing shape() before and
// after a call shows whether the body was left alone, since copies share one shape and a
// successful union makes a new one. Two readers are compared: fromBytes turns bad bytes into a
// damaged body, while read refuses them and keeps what the body held.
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
  // The last three arguments are sizes, not a far corner: this box runs from x = 5 to 7 and has
  // volume 2, hence the total of 3 and the upper x extent of 7 below.
  const GkiBody other = GkiBody::box(5, 0, 0, 2, 1, 1);
  ASSERT_EQ(body.unite(other), GkiStatus::kOk);
  EXPECT_EQ(body.solidCount(), 2);
  EXPECT_NEAR(body.volume(), 3.0, 1e-9);
  double low[3];
  double high[3];
  ASSERT_TRUE(body.extents(low, high));
  // Extents are compared more loosely (1e-6) than volumes (1e-9).
  EXPECT_NEAR(low[0], 0.0, 1e-6);
  EXPECT_NEAR(high[0], 7.0, 1e-6);
}

TEST(GkiBody, UnionOfOverlappingSolidsIsOneSolid) {
  GkiBody body = GkiBody::box(0, 0, 0, 2, 2, 2);
  ASSERT_EQ(body.unite(GkiBody::box(1, 1, 1, 2, 2, 2)), GkiStatus::kOk);
  EXPECT_EQ(body.solidCount(), 1);
  // The boxes overlap in the unit cube from 1 to 2 on each axis, so the volume is 8 + 8 - 1 = 15;
  // simply adding the two would give 16.
  EXPECT_NEAR(body.volume(), 15.0, 1e-9);
}

TEST(GkiBody, UnionWithEmptyTakesTheOtherAndCopiesShareTheShape) {
  GkiBody empty;
  const GkiBody cylinder = GkiBody::cylinder(0, 0, 0, 1.0, 2.0);
  ASSERT_EQ(empty.unite(cylinder), GkiStatus::kOk);
  // Uniting into an empty body adopts the other's shape itself, without building a new one, so the
  // two pointers are equal.
  EXPECT_EQ(empty.shape(), cylinder.shape());
  GkiBody copy = cylinder;
  EXPECT_EQ(copy.shape(), cylinder.shape());
  ASSERT_EQ(copy.unite(GkiBody::box(3, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  // The union made a new shape; the original body is untouched.
  EXPECT_NE(copy.shape(), cylinder.shape());
  // The cylinder shared its shape with the copy when the copy was united, so its volume of pi * 1
  // * 1 * 2 shows that the union did not write through the shared shape.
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
  // A failed read must leave the earlier shape in place, so a caller can try bytes on a live body
  // without losing it.
  EXPECT_EQ(kept.shape(), cylinder.shape());

  // The first half of a valid form starts correctly and then ends early, so the reader has to
  // notice the missing rest and not just a wrong beginning.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
  EXPECT_FALSE(kept.read(cut.data(), cut.size()));
}

// Bytes of a cylinder with the axis of its first curve (a circle: kind, centre, axis, ...)
// made zero: they read as a damaged body.
std::vector<std::uint8_t> damagedCylinderBytes() {
  // The helper returns a value, so it uses EXPECT checks: the ASSERT macros of GoogleTest return
  // from the function without a value and compile only in void functions.
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(GkiBody::cylinder(0, 0, 0, 1.0, 2.0).write(bytes));
  const std::string all(bytes.begin(), bytes.end());
  const std::size_t curves = all.find("Curves ");
  // The curve records begin on the byte after the line that holds the count, so the offsets below
  // are taken from there.
  const std::size_t first = all.find('\n', curves) + 1;
  // Confirms that the record starts with the circle's kind byte before bytes are overwritten at
  // fixed offsets. If the layout changed, this check would fail instead of the wrong field being
  // zeroed unnoticed.
  EXPECT_EQ(bytes.at(first), 2);
  // One kind byte and three 8-byte centre coordinates put the axis at offset 25; its own three
  // doubles end before offset 49, which std::fill excludes. The length of the data stays the same,
  // so only the value is bad.
  std::fill(bytes.begin() + static_cast<long>(first + 25), bytes.begin() + static_cast<long>(first + 49), 0);
  return bytes;
}

TEST(GkiBody, DamagedBodyKeepsItsBytesAndRefusesEveryOperation) {
  const std::vector<std::uint8_t> bytes = damagedCylinderBytes();
  GkiBody damaged = GkiBody::fromBytes(bytes.data(), bytes.size());
  ASSERT_EQ(damaged.status(), GkiStatus::kDamagedBody);
  EXPECT_EQ(damaged.damage(), "a direction is not of unit length");
  // A damaged body is neither null nor empty, although it counts no solids or faces and has no
  // volume. Code that must tell it from a live body has to ask status() or isValid().
  EXPECT_FALSE(damaged.isNull());
  EXPECT_FALSE(damaged.isEmpty());
  EXPECT_FALSE(damaged.isValid());
  EXPECT_EQ(damaged.solidCount(), 0);
  EXPECT_EQ(damaged.faceCount(), 0);
  EXPECT_EQ(damaged.volume(), 0.0);
  double low[3];
  double high[3];
  EXPECT_FALSE(damaged.extents(low, high));

  // A union either way is refused and changes neither body.
  const auto kept = damaged.shape();
  EXPECT_EQ(damaged.unite(GkiBody::box(0, 0, 0, 1, 1, 1)), GkiStatus::kDamagedBody);
  EXPECT_EQ(damaged.shape(), kept);
  GkiBody box = GkiBody::box(0, 0, 0, 1, 1, 1);
  const auto boxShape = box.shape();
  // The damaged operand is refused on the right-hand side too, and the live box keeps the very
  // shape it had.
  EXPECT_EQ(box.unite(damaged), GkiStatus::kDamagedBody);
  EXPECT_EQ(box.shape(), boxShape);
  GkiBody none;
  // An empty body normally adopts the other operand's shape, but a damaged operand is refused
  // before that shortcut can spread it.
  EXPECT_EQ(none.unite(damaged), GkiStatus::kDamagedBody);
  EXPECT_TRUE(none.isNull());

  std::vector<std::uint8_t> written;
  ASSERT_TRUE(damaged.write(written));
  // Writing a damaged body gives back the bytes it was read from, so passing it through load and
  // save loses no data.
  EXPECT_EQ(written, bytes);
  // The strict reader refuses such bytes and leaves the body as it was.
  GkiBody cylinder = GkiBody::cylinder(0, 0, 0, 1.0, 2.0);
  const auto cylinderShape = cylinder.shape();
  EXPECT_FALSE(cylinder.read(bytes.data(), bytes.size()));
  EXPECT_EQ(cylinder.shape(), cylinderShape);
}

TEST(GkiBody, SoundBodiesReadBackLiveAndWriteTheBytesTheyWereReadFrom) {
  GkiBody united = GkiBody::box(0, 0, 0, 2, 2, 2);
  // The cylinder's axis lies on the box's face x = 2 and its top rises to z = 3, above the box, so
  // the third sample mixes flat and curved faces made by a union.
  ASSERT_EQ(united.unite(GkiBody::cylinder(2, 1, 0, 0.5, 3)), GkiStatus::kOk);
  const GkiBody bodies[] = {GkiBody::box(0, 0, 0, 1, 2, 3), GkiBody::cylinder(1, 2, 3, 0.5, 4.0), united};
  for (const GkiBody& body : bodies) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(body.write(bytes));
    const GkiBody back = GkiBody::fromBytes(bytes.data(), bytes.size());
    // Streams the damage text into the failure message, so a body that wrongly reads as damaged
    // also says why.
    ASSERT_EQ(back.status(), GkiStatus::kOk) << back.damage();
    EXPECT_TRUE(back.isValid());
    EXPECT_EQ(back.solidCount(), body.solidCount());
    EXPECT_NEAR(back.volume(), body.volume(), 1e-9);
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(back.write(again));
    // Equal volumes could hide small changes in the data; comparing the bytes shows that a read
    // followed by a write alters none of them.
    EXPECT_EQ(again, bytes);
  }
  // No bytes at all give a null body, not a damaged one.
  EXPECT_TRUE(GkiBody::fromBytes(nullptr, 0).isNull());
}

TEST(GkiBody, UnionPastItsTimeLimitIsStoppedAndChangesNothing) {
  GkiBody body = GkiBody::cylinder(0, 0, 0, 1.0, 2.0);
  const auto before = body.shape();
  // A limit of zero milliseconds has already run out when the union starts, so the result does not
  // depend on how fast the machine is.
  EXPECT_EQ(body.unite(GkiBody::cylinder(0.5, 0, 0, 1.0, 2.0), std::chrono::milliseconds(0)), GkiStatus::kTimeLimit);
  EXPECT_EQ(body.shape(), before);
  // The same union under the default limit succeeds, which shows that the time limit and not the
  // geometry stopped the first attempt. The axes are 0.5 apart with radii of 1, so the cylinders
  // merge into one solid.
  EXPECT_EQ(body.unite(GkiBody::cylinder(0.5, 0, 0, 1.0, 2.0)), GkiStatus::kOk);
  EXPECT_EQ(body.solidCount(), 1);
}

}  // namespace
