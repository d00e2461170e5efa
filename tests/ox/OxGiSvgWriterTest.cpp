// The SVG writer's picture as both renderers need it: pixel size, background, mask regions, strokes, texts.
#include <gtest/gtest.h>

#include <string>

#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"

namespace {

// A line from (0, 0) to (100, 50), a mask of a square around (50, 25) and a text.
OxGiDisplayList sample(std::int32_t lineweight = OxGiSubEntityTraits::kLineweightDefault) {
  OxGiDisplayList list;
  OxGiPrimitive mask;
  mask.kind = OxGiPrimitive::Kind::ePushMask;
  mask.loops = {{{45, 20, 0}, {55, 20, 0}, {55, 30, 0}, {45, 30, 0}}};
  list.append(mask);
  OxGiPrimitive line;
  line.points = {{0, 0, 0}, {100, 50, 0}};
  line.traits.lineweight = lineweight;
  list.append(line);
  OxGiPrimitive pop;
  pop.kind = OxGiPrimitive::Kind::ePopMask;
  list.append(pop);
  OxGiPrimitive text;
  text.kind = OxGiPrimitive::Kind::eText;
  text.position = {10, 40, 0};
  text.height = 2.5;
  text.text = L"MH <1>";
  list.append(text);
  return list;
}

std::string attribute(const std::string& svg, const std::string& element, const std::string& name) {
  const std::size_t at = svg.find("<" + element);
  if (at == std::string::npos) return {};
  const std::size_t value = svg.find(" " + name + "=\"", at);
  if (value == std::string::npos || value > svg.find('>', at)) return {};
  const std::size_t start = value + name.size() + 3;
  return svg.substr(start, svg.find('"', start) - start);
}

TEST(OxGiSvgWriter, APictureIs1200PixelsWideOnWhiteWithItsMaskRegionTheViewBox) {
  const OxGiDisplayList list = sample();
  const std::string svg = OxGiSvgWriter::toSvg(list, L"Plan");
  const OxGiSvgWriter::Layout layout = OxGiSvgWriter::layoutOf(list);
  // Extents 0..100 x 0..50 with a 5 % margin of the larger side: 110 x 60 units.
  EXPECT_DOUBLE_EQ(layout.viewWidth, 110.0);
  EXPECT_DOUBLE_EQ(layout.viewHeight, 60.0);
  EXPECT_EQ(attribute(svg, "svg", "width"), "1200");
  EXPECT_EQ(attribute(svg, "svg", "height"), "655");
  EXPECT_EQ(attribute(svg, "svg", "viewBox"), "-5 -55 110 60");
  EXPECT_EQ(attribute(svg, "rect class=\"background\"", "fill"), "#ffffff");
  // The mask's region is the view box, not SVG's default one measured from the origin.
  EXPECT_EQ(attribute(svg, "mask", "x"), "-5");
  EXPECT_EQ(attribute(svg, "mask", "y"), "-55");
  EXPECT_EQ(attribute(svg, "mask", "width"), "110");
  EXPECT_EQ(attribute(svg, "mask", "height"), "60");
  EXPECT_EQ(svg.find("1e9"), std::string::npos);
  EXPECT_EQ(svg.find("vector-effect"), std::string::npos) << "librsvg does not know non-scaling strokes";
  // A thin line is one pixel: 110 units over 1,200 pixels.
  EXPECT_EQ(attribute(svg, "polyline", "stroke-width"), "0.0916667");
  // The drawing's y is up: a point at y 40 is written at -40.
  const OxGePoint2d pixel = layout.toPixel({10, 40, 0});
  EXPECT_NEAR(pixel.x, 15 * 1200.0 / 110.0, 1e-9);
  EXPECT_NEAR(pixel.y, 15 * 1200.0 / 110.0, 1e-9);
}

TEST(OxGiSvgWriter, LineweightsWidenFromThePixelAndTextsAreWrittenAtTheirSize) {
  // 0.50 mm: two pixels.
  const std::string svg = OxGiSvgWriter::toSvg(sample(50));
  EXPECT_EQ(attribute(svg, "polyline", "stroke-width"), "0.183333");
  EXPECT_EQ(attribute(svg, "text", "x"), "10");
  EXPECT_EQ(attribute(svg, "text", "y"), "-40");
  EXPECT_EQ(attribute(svg, "text", "font-size"), "2.5");
  EXPECT_NE(svg.find(">MH &lt;1&gt;</text>"), std::string::npos) << svg;
}

TEST(OxGiSvgWriter, AFramedPictureShowsItsFrameWithAOnePixelStroke) {
  OxGeExtents2d frame;
  frame.addPoint({0, 0}).addPoint({200, 100});
  const std::string svg = OxGiSvgWriter::toSvg(sample(), L"Section", frame);
  EXPECT_EQ(attribute(svg, "rect class=\"frame\"", "stroke-width"), "0.183333");
  EXPECT_EQ(attribute(svg, "svg", "viewBox"), "-10 -110 220 120");
}

}  // namespace
