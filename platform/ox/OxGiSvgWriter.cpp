// OxGiSvgWriter.cpp — display list to SVG: view box, colours, masks, finite coordinates only.
#include "ox/OxGiSvgWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "win/WinFile.h"
#include "win/WinNumberText.h"
#include "win/WinText.h"

namespace {

// Appends every piece; the text is built by appends only (no literal-first concatenation).
template <class... Pieces>
void add(std::string& out, const Pieces&... pieces) {
  (out.append(std::string_view(pieces)), ...);
}

bool finite(const OxGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool finitePrimitive(const OxGiPrimitive& primitive) {
  switch (primitive.kind) {
    case OxGiPrimitive::Kind::ePolyline:
      return std::isfinite(primitive.width) && std::all_of(primitive.points.begin(), primitive.points.end(), finite);
    case OxGiPrimitive::Kind::eArc:
      return finite(primitive.center) && std::isfinite(primitive.radius) && std::isfinite(primitive.startAngle) &&
             std::isfinite(primitive.endAngle);
    case OxGiPrimitive::Kind::eFill:
    case OxGiPrimitive::Kind::eHatch:
    case OxGiPrimitive::Kind::ePushMask:
      return std::all_of(primitive.loops.begin(), primitive.loops.end(),
                         [](const auto& loop) { return std::all_of(loop.begin(), loop.end(), finite); });
    case OxGiPrimitive::Kind::ePopMask:
      return true;
    case OxGiPrimitive::Kind::eText:
      return finite(primitive.position) && std::isfinite(primitive.height) && primitive.height > 0.0 &&
             std::isfinite(primitive.rotation);
    case OxGiPrimitive::Kind::eSolid:
    case OxGiPrimitive::Kind::eBlockReference:
      return finite(primitive.minPoint) && finite(primitive.maxPoint) &&
             std::all_of(primitive.loops.begin(), primitive.loops.end(),
                         [](const auto& loop) { return std::all_of(loop.begin(), loop.end(), finite); });
  }
  return false;
}

std::string number(double value) { return winNumberText(value == 0.0 ? 0.0 : value, std::chars_format::general, 6); }

std::string xy(const OxGePoint3d& p) {
  std::string text = number(p.x);
  add(text, ",", number(-p.y));
  return text;
}

// The open groups of the picture, innermost last: mask and clip groups, and the groups of
// selection markers, one per run of primitives drawn under the same marker.
class Groups {
public:
  explicit Groups(std::string& svg) : m_svg(svg) {}
  // Before a drawn primitive: a marker group of its own marker is open (none for 0).
  void markWith(std::uint64_t marker) {
    if (!m_open.empty() && m_open.back() != kMask && m_open.back() != marker) close();
    if (marker != 0 && (m_open.empty() || m_open.back() != marker)) {
      add(m_svg, "<g class=\"marker\" data-marker=\"", std::to_string(marker), "\">\n");
      m_open.push_back(marker);
    }
  }
  // Before a mask or clip opens: it holds what follows, so the marker groups before it end.
  void closeMarkers() {
    while (!m_open.empty() && m_open.back() != kMask) close();
  }
  void openedMask() { m_open.push_back(kMask); }
  // The pop of a mask: the marker groups inside it, then the mask group.
  void popMask() {
    closeMarkers();
    if (!m_open.empty()) close();
  }
  void closeAll() {
    while (!m_open.empty()) close();
  }

private:
  static constexpr std::uint64_t kMask = 0;
  void close() {
    add(m_svg, "</g>\n");
    m_open.pop_back();
  }
  std::string& m_svg;
  std::vector<std::uint64_t> m_open;
};

struct Box {
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = -std::numeric_limits<double>::max(), maxY = maxX;
  void add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  bool valid() const { return minX <= maxX; }
};

Box extentsOf(const OxGiDisplayList& list) {
  Box box;
  for (const OxGiPrimitive& primitive : list.primitives()) {
    if (!finitePrimitive(primitive)) continue;
    for (const OxGePoint3d& p : primitive.points) box.add(p.x, p.y);
    if (primitive.kind == OxGiPrimitive::Kind::eSolid || primitive.kind == OxGiPrimitive::Kind::eBlockReference) {
      box.add(primitive.minPoint.x, primitive.minPoint.y);
      box.add(primitive.maxPoint.x, primitive.maxPoint.y);
    }
    if (primitive.kind == OxGiPrimitive::Kind::eFill || primitive.kind == OxGiPrimitive::Kind::eHatch ||
        primitive.kind == OxGiPrimitive::Kind::eSolid)
      for (const auto& loop : primitive.loops)
        for (const OxGePoint3d& p : loop) box.add(p.x, p.y);
    if (primitive.kind == OxGiPrimitive::Kind::eText) box.add(primitive.position.x, primitive.position.y);
    if (primitive.kind == OxGiPrimitive::Kind::eArc) {
      box.add(primitive.center.x - primitive.radius, primitive.center.y - primitive.radius);
      box.add(primitive.center.x + primitive.radius, primitive.center.y + primitive.radius);
    }
  }
  return box;
}

std::string loopsPath(const std::vector<std::vector<OxGePoint3d>>& loops) {
  std::string d;
  for (const auto& loop : loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) add(d, i == 0 ? "M" : " L", xy(loop[i]));
    add(d, " Z ");
  }
  return d;
}

// The picture's scale: how many view-box units one pixel of the written width covers.
struct Scale {
  double unit = 1.0;
  // A line's stroke in view-box units: a thin line one pixel, a lineweight (hundredths of a
  // millimetre) one pixel per quarter millimetre, so lines stay lines at any drawing size.
  double strokeOf(const OxGiSubEntityTraits& traits) const {
    const double pixels = traits.lineweight > 0 ? std::max(1.0, traits.lineweight / 25.0) : 1.0;
    return pixels * unit;
  }
};

std::string stroke(const OxGiPrimitive& primitive, const Scale& scale) {
  // A polyline with a width is as wide as it says, in drawing units.
  const double width = primitive.width > 0.0 ? primitive.width : scale.strokeOf(primitive.traits);
  std::string text;
  add(text, " stroke=\"", OxGiSvgWriter::colorOf(primitive.traits.color.colorIndex()), "\" stroke-width=\"",
      number(width), "\" data-component=\"", std::to_string(primitive.traits.component), "\"");
  return text;
}

}  // namespace

std::string OxGiSvgWriter::colorOf(int colorIndex) {
  // The first colours of the host's index; others as shades of grey by index.
  static constexpr std::array<const char*, 10> kBase = {"#000000", "#ff0000", "#ffff00", "#00ff00", "#00ffff",
                                                        "#0000ff", "#ff00ff", "#000000", "#808080", "#c0c0c0"};
  if (colorIndex >= 0 && colorIndex < static_cast<int>(kBase.size())) return kBase[colorIndex];
  if (colorIndex >= 250 && colorIndex <= 255) {
    const std::string level = winHexText(static_cast<std::uint64_t>(51 * (colorIndex - 250)), 2);
    return std::string("#").append(level).append(level).append(level);
  }
  if (colorIndex > 9 && colorIndex < 250) {
    // Hue by tens, as the index runs round the colour wheel.
    const double hue = (colorIndex / 10 - 1) * 15.0;
    const double h = hue / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
      case 0: r = 1, g = x; break;
      case 1: r = x, g = 1; break;
      case 2: g = 1, b = x; break;
      case 3: g = x, b = 1; break;
      case 4: r = x, b = 1; break;
      default: r = 1, b = x; break;
    }
    const auto channel = [](double v) { return winHexText(static_cast<std::uint64_t>(v * 255), 2); };
    return std::string("#").append(channel(r)).append(channel(g)).append(channel(b));
  }
  return kBase[0];
}

std::string OxGiSvgWriter::escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        out += c;
    }
  }
  return out;
}

OxGiSvgWriter::Layout OxGiSvgWriter::layoutOf(const OxGiDisplayList& list, const OxGeExtents2d* frame) {
  Layout layout;
  layout.framed = frame != nullptr && frame->isValid() && std::isfinite(frame->minPoint().x) &&
                  std::isfinite(frame->minPoint().y) && std::isfinite(frame->maxPoint().x) &&
                  std::isfinite(frame->maxPoint().y);
  Box box;
  if (layout.framed) {
    box.add(frame->minPoint().x, frame->minPoint().y);
    box.add(frame->maxPoint().x, frame->maxPoint().y);
  } else {
    box = extentsOf(list);
  }
  if (!box.valid()) box.add(0, 0), box.add(1, 1);
  layout.contentMin = OxGePoint2d(box.minX, box.minY);
  layout.contentMax = OxGePoint2d(box.maxX, box.maxY);
  const double margin = std::max({box.maxX - box.minX, box.maxY - box.minY, 1.0}) * 0.05;
  layout.viewMinX = box.minX - margin;
  layout.viewMinY = -box.maxY - margin;
  layout.viewWidth = box.maxX - box.minX + 2 * margin;
  layout.viewHeight = box.maxY - box.minY + 2 * margin;
  layout.pixelHeight =
      std::max(1, static_cast<int>(std::lround(kPixelWidth * layout.viewHeight / layout.viewWidth)));
  return layout;
}

OxGePoint2d OxGiSvgWriter::Layout::toPixel(const OxGePoint3d& point) const {
  const double perUnit = kPixelWidth / viewWidth;
  return OxGePoint2d((point.x - viewMinX) * perUnit, (-point.y - viewMinY) * perUnit);
}

std::string OxGiSvgWriter::toSvg(const OxGiDisplayList& list, std::wstring_view title) {
  return render(list, title, nullptr);
}

std::string OxGiSvgWriter::toSvg(const OxGiDisplayList& list, std::wstring_view title, const OxGeExtents2d& frame) {
  return render(list, title, &frame);
}

std::string OxGiSvgWriter::render(const OxGiDisplayList& list, std::wstring_view title, const OxGeExtents2d* frame) {
  const Layout layout = layoutOf(list, frame);
  const Scale scale{layout.viewWidth / kPixelWidth};
  // The picture's region in view-box units: the background, and every mask's region (a
  // mask left to its default region would be measured from the origin, not from the view).
  std::string region;
  add(region, "x=\"", number(layout.viewMinX), "\" y=\"", number(layout.viewMinY), "\" width=\"",
      number(layout.viewWidth), "\" height=\"", number(layout.viewHeight), "\"");
  std::string svg;
  add(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"",
      std::to_string(kPixelWidth), "\" height=\"", std::to_string(layout.pixelHeight), "\" viewBox=\"",
      number(layout.viewMinX), " ", number(layout.viewMinY), " ", number(layout.viewWidth), " ",
      number(layout.viewHeight), "\" fill=\"none\">\n");
  if (!title.empty()) add(svg, "<title>", escape(winToUtf8(title)), "</title>\n");
  add(svg, "<rect class=\"background\" ", region, " fill=\"#ffffff\"/>\n");
  if (layout.framed)
    add(svg, "<rect class=\"frame\" x=\"", number(layout.contentMin.x), "\" y=\"", number(-layout.contentMax.y),
        "\" width=\"", number(layout.contentMax.x - layout.contentMin.x), "\" height=\"",
        number(layout.contentMax.y - layout.contentMin.y), "\" stroke=\"#000000\" stroke-width=\"",
        number(scale.unit), "\"/>\n");
  int masks = 0;
  Groups groups(svg);
  for (const OxGiPrimitive& primitive : list.primitives()) {
    if (!finitePrimitive(primitive)) continue;
    if (primitive.kind == OxGiPrimitive::Kind::ePushMask) groups.closeMarkers();
    else if (primitive.kind != OxGiPrimitive::Kind::ePopMask) groups.markWith(primitive.traits.selectionMarker);
    switch (primitive.kind) {
      case OxGiPrimitive::Kind::ePolyline: {
        std::string points;
        for (const OxGePoint3d& p : primitive.points) add(points, points.empty() ? "" : " ", xy(p));
        add(svg, primitive.closed ? "<polygon" : "<polyline", " points=\"", points, "\"", stroke(primitive, scale), "/>\n");
        break;
      }
      case OxGiPrimitive::Kind::eArc: {
        const OxGiPrimitive& a = primitive;
        double sweep = a.endAngle - a.startAngle;
        while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
        const OxGePoint3d from(a.center.x + a.radius * std::cos(a.startAngle),
                               a.center.y + a.radius * std::sin(a.startAngle), 0.0);
        const OxGePoint3d to(a.center.x + a.radius * std::cos(a.endAngle), a.center.y + a.radius * std::sin(a.endAngle),
                             0.0);
        // Counter-clockwise in the drawing is clockwise once y is negated: sweep flag 0.
        add(svg, "<path d=\"M", xy(from), " A", number(a.radius), ",", number(a.radius), " 0 ",
            sweep > std::numbers::pi ? "1" : "0", " 0 ", xy(to), "\"", stroke(a, scale), "/>\n");
        break;
      }
      case OxGiPrimitive::Kind::eFill:
        // A patterned hatch is shown as a light fill, so the lines under it stay visible.
        add(svg, "<path fill-rule=\"evenodd\" fill=\"", colorOf(primitive.traits.color.colorIndex()), "\"",
            primitive.pattern.empty() || primitive.pattern == L"SOLID" ? "" : " fill-opacity=\"0.35\"",
            " d=\"", loopsPath(primitive.loops), "\" data-component=\"", std::to_string(primitive.traits.component),
            "\"/>\n");
        break;
      case OxGiPrimitive::Kind::eHatch:
        // A pattern is shown as a light fill of its colour, a solid fill as a full one.
        add(svg, "<path fill-rule=\"evenodd\" fill=\"", colorOf(primitive.traits.color.colorIndex()),
            "\" fill-opacity=\"", primitive.pattern == L"SOLID" ? "1" : "0.3", "\" d=\"", loopsPath(primitive.loops),
            "\" data-component=\"", std::to_string(primitive.traits.component), "\"/>\n");
        break;
      case OxGiPrimitive::Kind::eSolid:
      case OxGiPrimitive::Kind::eBlockReference: {
        if (primitive.transient && !primitive.loops.empty()) {
          // A solid made for the draw as its edges, one open path.
          std::string d;
          for (const auto& chain : primitive.loops)
            for (std::size_t i = 0; i < chain.size(); ++i) add(d, i == 0 ? (d.empty() ? "M" : " M") : " L", xy(chain[i]));
          add(svg, "<path class=\"transient-solid\" d=\"", d, "\"", stroke(primitive, scale), "/>\n");
          break;
        }
        // Bodies and blocks as their plan box.
        const OxGePoint3d& lo = primitive.minPoint;
        const OxGePoint3d& hi = primitive.maxPoint;
        add(svg, "<polygon points=\"", xy(lo), " ", xy({hi.x, lo.y, 0.0}), " ", xy(hi), " ", xy({lo.x, hi.y, 0.0}), "\"",
            stroke(primitive, scale), "/>\n");
        break;
      }
      case OxGiPrimitive::Kind::ePushMask: {
        const std::string id = std::to_string(++masks);
        if (primitive.keepInside) {
          // A view clip keeps what lies inside its loops.
          add(svg, "<clipPath id=\"c", id, "\" clipPathUnits=\"userSpaceOnUse\"><path clip-rule=\"evenodd\" d=\"",
              loopsPath(primitive.loops), "\"/></clipPath>\n<g clip-path=\"url(#c", id, ")\">\n");
          groups.openedMask();
          break;
        }
        add(svg, "<mask id=\"m", id, "\" maskUnits=\"userSpaceOnUse\" ", region, "><rect ", region,
            " fill=\"white\"/><path fill=\"black\" d=\"", loopsPath(primitive.loops),
            "\"/></mask>\n<g mask=\"url(#m", id, ")\">\n");
        groups.openedMask();
        break;
      }
      case OxGiPrimitive::Kind::ePopMask:
        groups.popMask();
        break;
      case OxGiPrimitive::Kind::eText: {
        const std::string x = number(primitive.position.x);
        const std::string y = number(-primitive.position.y);
        add(svg, "<text x=\"", x, "\" y=\"", y, "\" font-size=\"", number(primitive.height),
            "\" font-family=\"sans-serif\" fill=\"", colorOf(primitive.traits.color.colorIndex()), "\"");
        // Counter-clockwise in the drawing is clockwise once y is negated.
        if (primitive.rotation != 0.0)
          add(svg, " transform=\"rotate(", number(-primitive.rotation * 180.0 / std::numbers::pi), " ", x, " ", y, ")\"");
        add(svg, ">", escape(winToUtf8(primitive.text)), "</text>\n");
        break;
      }
    }
  }
  groups.closeAll();
  add(svg, "</svg>\n");
  return svg;
}

// A picture too large for memory is not written (the file stays as it was).
Win::Status OxGiSvgWriter::write(const OxGiDisplayList& list, std::wstring_view path, std::wstring_view title) {
  try {
    return winWriteFile(path, toSvg(list, title));
  } catch (const std::bad_alloc&) {
    return Win::eNotEnoughMemory;
  }
}

Win::Status OxGiSvgWriter::write(const OxGiDisplayList& list, std::wstring_view path, std::wstring_view title,
                                 const OxGeExtents2d& frame) {
  try {
    return winWriteFile(path, toSvg(list, title, frame));
  } catch (const std::bad_alloc&) {
    return Win::eNotEnoughMemory;
  }
}
