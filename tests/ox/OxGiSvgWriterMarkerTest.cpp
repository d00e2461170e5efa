// The SVG writer's selection-marker groups among mask and clip groups: well-formed XML, one group per run of a marker.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"

namespace {

// One step of a display list: a line under a marker (0: none), a mask push or a pop.
struct Step {
  // ePush and eClip both become a mask push and differ only in keepInside. One ePop ends either of
  // them.
  enum Kind { eLine, ePush, eClip, ePop } kind;
  std::uint64_t marker = 0;
};

OxGiDisplayList listOf(const std::vector<Step>& steps) {
  OxGiDisplayList list;
  double x = 0.0;
  for (const Step& step : steps) {
    OxGiPrimitive primitive;
    switch (step.kind) {
      case Step::eLine:
        primitive.points = {{x, 0, 0}, {x + 1, 1, 0}};
        primitive.traits.selectionMarker = step.marker;
        // Each line starts 2 units to the right of the one before, so no two lines coincide.
        x += 2.0;
        break;
      case Step::ePush:
      case Step::eClip:
        primitive.kind = OxGiPrimitive::Kind::ePushMask;
        primitive.keepInside = step.kind == Step::eClip;
        primitive.loops = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}};
        break;
      case Step::ePop:
        primitive.kind = OxGiPrimitive::Kind::ePopMask;
        break;
    }
    list.append(std::move(primitive));
  }
  return list;
}

// The marker of every line, from its innermost marker group (0 outside every one).
std::vector<std::uint64_t> markersOfLines(const pugi::xml_document& document) {
  std::vector<std::uint64_t> markers;
  for (const pugi::xpath_node& line : document.select_nodes("//polyline")) {
    // The ancestor axis counts outwards from the line, so [1] picks the innermost marker group
    // even when several are nested.
    const pugi::xml_node group = line.node().select_node("ancestor::g[@class='marker'][1]").node();
    markers.push_back(group ? std::stoull(group.attribute("data-marker").value()) : 0U);
  }
  return markers;
}

TEST(SvgWriterMarkers, EveryLineLiesInTheGroupOfItsOwnMarkerWhateverTheMasksAround) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // The number of marker groups expected in the whole picture. Lines with marker 0 get no group.
    std::size_t groups;
  };
  // A group ends when the marker changes and also where a mask starts or ends, because a marker
  // group cannot reach across the border of a mask group. That is why 4, push, 4, pop, 4 gives
  // three groups for one marker. In the last case the stray pop must write nothing and the open
  // push must still be closed at the end.
  const std::vector<Case> cases = {
      {"runs of markers", {{S::eLine, 4}, {S::eLine, 4}, {S::eLine, 5}, {S::eLine, 0}, {S::eLine, 5}}, 3},
      {"a mask pushed after the marker was set (the cut pipe's order)",
       {{S::eClip}, {S::ePush}, {S::eLine, 4}, {S::eLine, 4}, {S::ePop}, {S::ePush}, {S::eLine, 5}, {S::ePop}, {S::ePop}},
       2},
      {"a marker running on into a mask", {{S::eLine, 4}, {S::ePush}, {S::eLine, 4}, {S::ePop}, {S::eLine, 4}}, 3},
      {"the clip popped while a marker group is open", {{S::eClip}, {S::eLine, 7}, {S::ePop}, {S::eLine, 7}}, 2},
      {"a pop with nothing open and a push never popped", {{S::ePop}, {S::eLine, 3}, {S::ePush}, {S::eLine, 3}}, 2},
  };
  for (const Case& c : cases) {
    const OxGiDisplayList list = listOf(c.steps);
    const std::string svg = OxGiSvgWriter::toSvg(list);
    pugi::xml_document document;
    // An unclosed or surplus group fails here. Groups closed in the wrong order do not, since
    // marker and mask groups share the same end tag; the comparison of markers and the mask check
    // below find those.
    ASSERT_TRUE(document.load_string(svg.c_str())) << c.name << "\n" << svg;
    // Lines without a marker are listed as 0, so a lost or reordered line breaks the comparison as
    // well as a wrong group.
    std::vector<std::uint64_t> expected;
    for (const Step& step : c.steps)
      if (step.kind == Step::eLine) expected.push_back(step.marker);
    EXPECT_EQ(markersOfLines(document), expected) << c.name << "\n" << svg;
    EXPECT_EQ(document.select_nodes("//g[@class='marker']").size(), c.groups) << c.name << "\n" << svg;
    // Every mask still holds what followed its push.
    for (const pugi::xpath_node& group : document.select_nodes("//g[@mask]"))
      EXPECT_TRUE(group.node().select_node(".//polyline")) << c.name;
  }
}

}  // namespace
