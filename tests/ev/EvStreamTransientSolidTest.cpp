// Drawing a solid made for one draw: its edges recorded under the pushed transforms, and the SVG writer showing them.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"

namespace {

// A box 2 x 4 x 6 about the origin.
std::unique_ptr<OxDb3dSolid> box() {
  auto solid = std::make_unique<OxDb3dSolid>();
  // EXPECT and not ASSERT, because a fatal assertion returns void and cannot stand in a function
  // that returns a value.
  EXPECT_EQ(solid->createBox(2, 4, 6), Oxad::eOk);
  return solid;
}

TEST(StreamTransientSolid, ATransientSolidIsRecordedByItsEdgesUnderThePushedTransforms) {
  OxGiDisplayList list;
  EvStreamOxad stream;
  stream.setDisplayList(&list);
  // Moves the box's centre to (10, 20, 0); the points checked below are therefore in world
  // coordinates, after the transform.
  stream.pushTransform(OxGeMatrix3d::translation({10, 20, 0}));
  const std::unique_ptr<OxDb3dSolid> boxed = box();
  const OxDb3dSolid& solid = *boxed;
  ASSERT_TRUE(stream.drawEntity(solid, true));
  ASSERT_EQ(list.size(), 1u);
  const OxGiPrimitive& drawn = list.primitives()[0];
  EXPECT_EQ(drawn.kind, OxGiPrimitive::Kind::eSolid);
  EXPECT_TRUE(drawn.transient);
  ASSERT_EQ(drawn.loops.size(), 12u) << "a box's twelve edges, each once";
  for (const auto& chain : drawn.loops) {
    ASSERT_EQ(chain.size(), 2u) << "a straight edge is its two ends";
    for (const OxGePoint3d& p : chain) {
      // A corner lies half the box's size from the moved centre: 1, 2 and 3 for sizes 2, 4 and 6.
      // The absolute value accepts either side, so no order of edges or ends is assumed.
      EXPECT_NEAR(std::abs(p.x - 10.0), 1.0, 1e-9);
      EXPECT_NEAR(std::abs(p.y - 20.0), 2.0, 1e-9);
      EXPECT_NEAR(std::abs(p.z), 3.0, 1e-9);
    }
  }
  // The box also follows the transform: 10 - 1 = 9, 20 - 2 = 18 and 0 - 3 = -3.
  EXPECT_TRUE(drawn.minPoint.isEqualTo({9, 18, -3}));
  EXPECT_TRUE(drawn.maxPoint.isEqualTo({11, 22, 3}));
  EXPECT_EQ(stream.transientSolidCount(), 1u);
}

TEST(StreamTransientSolid, WithoutTheFlagOrABodyOrAListItIsDrawnAsBefore) {
  const std::unique_ptr<OxDb3dSolid> boxed = box();
  const OxDb3dSolid& solid = *boxed;
  OxGiDisplayList list;
  EvStreamOxad stream;
  stream.setDisplayList(&list);
  ASSERT_TRUE(stream.drawEntity(solid, false));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list.primitives()[0].transient);
  EXPECT_TRUE(list.primitives()[0].loops.empty()) << "a solid in a drawing keeps its box only";
  // The failed draw must leave the list alone, so the size stays 1 from the draw above.
  EXPECT_FALSE(stream.drawEntity(OxDb3dSolid(), true)) << "no body, nothing drawn";
  EXPECT_EQ(list.size(), 1u);
  EvStreamOxad unlisted;
  // The transient flag does not help a stream that was given no display list: there is nowhere to
  // record the edges.
  EXPECT_FALSE(unlisted.drawEntity(solid, true));
  // A collecting stream takes the solid's plan box as an outline ring.
  EvStreamCurves curves;
  ASSERT_TRUE(curves.drawEntity(solid, true));
  ASSERT_EQ(curves.collected().rings().size(), 1u);
  // The count stays 0 although the flag was set, because the solid was taken as a ring and not
  // recorded by its edges.
  EXPECT_EQ(curves.transientSolidCount(), 0u);
}

TEST(StreamTransientSolid, TheSvgWriterDrawsATransientSolidByItsEdgesAndOthersByTheirBox) {
  OxGiDisplayList list;
  EvStreamOxad stream;
  stream.setDisplayList(&list);
  const std::unique_ptr<OxDb3dSolid> boxed = box();
  const OxDb3dSolid& solid = *boxed;
  stream.drawEntity(solid, true);
  // The same solid goes in twice and the two draws differ only in the flag, so any difference in
  // the SVG comes from the flag.
  stream.drawEntity(solid, false);
  const std::string svg = OxGiSvgWriter::toSvg(list, L"solids");
  pugi::xml_document document;
  // Parsing also proves that the writer's output is well-formed XML.
  ASSERT_TRUE(document.load_string(svg.c_str())) << svg;
  const pugi::xml_node edges = document.select_node("//path[@class='transient-solid']").node();
  ASSERT_TRUE(edges) << svg;
  const std::string d = edges.attribute("d").value();
  // In SVG path data each M starts a new subpath, so counting the letter counts the edges drawn.
  EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 12) << "one subpath per edge";
  EXPECT_EQ(document.select_nodes("//polygon").size(), 1u) << "the other solid as its box";
}

}  // namespace
