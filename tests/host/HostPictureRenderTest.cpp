// The demo's pictures rendered by librsvg: every line piece no mask hides shows, and no picture is mostly dark.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../../host/commands/HostDrawingPictures.h"
#include "host/HostProcess.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxDbHostApplicationServices.h"
#include "HostCommandEntries.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGiSvgWriter.h"
#include "win/WinFile.h"


namespace {

// Draws the demo's pictures to SVG, has rsvg-convert turn them into PNG and compares the pixels
// with the primitives they came from. The fixture builds the demo drawing; render() writes,
// converts and reads back one picture, then walks its primitive list, keeping the masks in force
// on a stack. Primitives are reduced to midpoints, and a midpoint that no mask hides must have ink
// close by. The same layout calculation serves the second test, which compares pixel rows of low
// and high elevations without rendering.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, over white
  bool white(int x, int y) const {
    // Rows lie one after another without padding, 3 bytes a pixel: at width 1200, pixel (5, 2)
    // starts at byte 3 * (2 * 1200 + 5) = 7215. There is no range check, so callers test x and y
    // first.
    const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return p[0] > 240 && p[1] > 240 && p[2] > 240;
  }
  bool dark(int x, int y) const {
    const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    // Weighted brightness, not a plain average: pure red gives 0.299 * 255 = 76 and counts as
    // dark, pure green gives 150 and does not.
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < 96.0;
  }
};

bool readPng(const std::filesystem::path& file, Pixels& pixels) {
  png_image image{};
  // libpng's simplified API refuses an image whose version is not set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  // The size macro depends on the format, so the format has to be set to RGB before the buffer is
  // sized.
  pixels.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // Whatever the picture leaves transparent is shown over white.
  png_color white{255, 255, 255};
  const bool read = png_image_finish_read(&image, &white, pixels.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

// Even-odd inside test of the loops' plan points.
bool inside(const std::vector<std::vector<OxGePoint3d>>& loops, double x, double y) {
  // One flag runs through all loops, so a loop inside another cuts a hole: a point within both is
  // toggled twice and ends up outside.
  bool in = false;
  for (const auto& loop : loops)
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      const OxGePoint3d& a = loop[i];
      const OxGePoint3d& b = loop[j];
      // Counts the edges crossed by a ray towards larger x. For a square from 0 to 4 and the point
      // (2, 2), only the side at x = 4 toggles, so the point is inside. The first comparison is
      // false for a horizontal edge, which also keeps the division from having a zero divisor.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
  return in;
}

// A drawn line piece: the midpoint of a polyline segment, of an arc or of a solid's edge.
struct Piece {
  OxGePoint3d middle;
  double length = 0.0;
};

// Kinds without a case here, and solids that are not transient, give no pieces, so render()
// neither counts nor misses them.
std::vector<Piece> piecesOf(const OxGiPrimitive& p) {
  std::vector<Piece> pieces;
  const auto chain = [&pieces](const std::vector<OxGePoint3d>& points, bool closed) {
    // Four points give three pieces when open and four when closed, the modulo leading the last
    // point back to the first. Adding 1 to i, rather than taking 1 from the size, keeps an empty
    // list from wrapping around.
    for (std::size_t i = 0; i + 1 < points.size() + (closed ? 1 : 0); ++i) {
      const OxGePoint3d& a = points[i];
      const OxGePoint3d& b = points[(i + 1) % points.size()];
      pieces.push_back({OxGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0), std::hypot(b.x - a.x, b.y - a.y)});
    }
  };
  switch (p.kind) {
    case OxGiPrimitive::Kind::ePolyline: chain(p.points, p.closed); break;
    case OxGiPrimitive::Kind::eArc: {
      // An arc may pass the zero angle: from 350 to 10 degrees the difference is -340, one full
      // turn makes it 20, and the middle lies at 360. Equal angles become a full circle.
      double sweep = p.endAngle - p.startAngle;
      while (sweep <= 0.0) sweep += 2.0 * M_PI;
      const double at = p.startAngle + sweep / 2;
      pieces.push_back({OxGePoint3d(p.center.x + p.radius * std::cos(at), p.center.y + p.radius * std::sin(at), 0.0),
                        p.radius * sweep});
      break;
    }
    case OxGiPrimitive::Kind::eSolid:
      if (p.transient)
        for (const auto& edge : p.loops) chain(edge, false);
      break;
    default: break;
  }
  return pieces;
}

// What render() found: how many pieces were judged, where those without ink lie, and the dark part
// of all pixels from 0 to 1.
struct Check {
  std::size_t pieces = 0;
  std::vector<std::string> missing;
  double darkShare = 0.0;
};

// Renders the picture with rsvg-convert at 1,200 pixels wide and checks its pixels.
Check render(const HostPicture& picture, const std::filesystem::path& folder) {
  Check check;
  // Null when the picture has no frame of its own. The same choice goes to the writer and to
  // layoutOf below; if they differed, the expected pixel positions would not fit the rendered
  // picture.
  const OxGeExtents2d* frame = picture.frame ? &*picture.frame : nullptr;
  const std::string svg = frame ? OxGiSvgWriter::toSvg(picture.list, picture.title, *frame)
                                : OxGiSvgWriter::toSvg(picture.list, picture.title);
  const std::filesystem::path in = folder / "picture.svg";
  const std::filesystem::path out = folder / "picture.png";
  EXPECT_EQ(winWriteFile(in.wstring(), svg), Win::eSuccess);
  // The pictures of a test share one file name, so a converter that failed would otherwise leave
  // the previous picture to be read as this one.
  std::filesystem::remove(out);
  const int code = pntest::runProgram({"rsvg-convert", "-w", std::to_string(OxGiSvgWriter::kPixelWidth), in.string(), "-o", out.string()});
  EXPECT_EQ(code, 0) << "rsvg-convert (librsvg2-bin, installed by scripts/deps) did not render the picture";
  Pixels pixels;
  if (code != 0 || !readPng(out, pixels)) {
    // An entry here makes the caller's check for missing pieces fail as well, instead of leaving
    // an empty result that looks complete.
    check.missing.push_back("no picture");
    return check;
  }
  const OxGiSvgWriter::Layout layout = OxGiSvgWriter::layoutOf(picture.list, frame);
  const double perUnit = pixels.width / layout.viewWidth;
  // The masks and clips in force, as the list pushes and pops them.
  std::vector<const OxGiPrimitive*> masks;
  for (const OxGiPrimitive& p : picture.list.primitives()) {
    if (p.kind == OxGiPrimitive::Kind::ePushMask) {
      // Points into the picture's own list, which stays unchanged for the whole call.
      masks.push_back(&p);
      continue;
    }
    if (p.kind == OxGiPrimitive::Kind::ePopMask) {
      if (!masks.empty()) masks.pop_back();
      continue;
    }
    for (const Piece& piece : piecesOf(p)) {
      if (piece.length * perUnit < 1.0) continue;  // a dot, not a line
      // One mask is enough to hide a piece. With keepInside set, a midpoint outside the loops is
      // hidden; without it, a midpoint inside them is.
      bool hidden = false;
      for (const OxGiPrimitive* mask : masks)
        hidden = hidden || inside(mask->loops, piece.middle.x, piece.middle.y) != mask->keepInside;
      const OxGePoint2d at = layout.toPixel(piece.middle);
      // The layout gives positions for the nominal pixel width, so they are scaled to the width
      // the PNG really has. Both axes take the width's ratio, as the picture is scaled evenly.
      const int px = static_cast<int>(std::lround(at.x * pixels.width / OxGiSvgWriter::kPixelWidth));
      const int py = static_cast<int>(std::lround(at.y * pixels.width / OxGiSvgWriter::kPixelWidth));
      // Skipped before counting, so pieces holds just those that ought to be visible.
      if (hidden || px < 0 || py < 0 || px >= pixels.width || py >= pixels.height) continue;
      ++check.pieces;
      bool seen = false;
      // Searches a disc of radius 3 around the midpoint to allow for rounding and thin lines:
      // offset (3, 0) gives 9 and is tried, (3, 1) gives 10 and is not. One pixel that is not
      // white is enough.
      for (int dy = -3; dy <= 3 && !seen; ++dy)
        for (int dx = -3; dx <= 3 && !seen; ++dx) {
          const int x = px + dx, y = py + dy;
          seen = dx * dx + dy * dy <= 9 && x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && !pixels.white(x, y);
        }
      if (!seen) {
        std::ostringstream where;
        where << "(" << piece.middle.x << ", " << piece.middle.y << ") at pixel " << px << "," << py;
        check.missing.push_back(where.str());
      }
    }
  }
  std::size_t dark = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) dark += pixels.dark(x, y) ? 1 : 0;
  check.darkShare = static_cast<double>(dark) / (static_cast<double>(pixels.width) * pixels.height);
  return check;
}

// Builds the whole demo drawing in memory for each test and makes it the working database
// meanwhile. The earlier working database is put back in TearDown, before the member db is
// destroyed.
class DemoPictures : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    previous = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    // The steps' listings are the demo's; here only the drawing counts.
    const OxEdCommandLine::Sink sink = OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
    const std::wstring scratch = folder.wstring();
    // The initialisers of a braced list run from left to right, so the steps happen in the order
    // written. Their codes are only collected here; asserting at once could leave SetUp with the
    // silent sink still in place.
    const int codes[] = {pnHostPlaceSampleParts(&db),   pnHostBuildSampleNetworks(&db),
                         pnHostJoinSampleStructures(&db), pnHostAddSamplePartsList(&db),
                         pnHostSizeSampleParts(&db),    pnHostLayOutNetwork(&db),
                         pnHostApplyLaidOutRules(&db),  pnHostStructureOutlines(&db, 1),
                         pnHostAddProfileView(&db),     pnHostAddSectionView(&db),
                         pnHostProjectIntoSectionView(&db, scratch.c_str())};
    std::vector<OxDbObjectId> ids;
    db.appendObjectIdsOfClass(PnDbSectionView::desc(), ids);
    // The projection as it is drawn before the section pipe networks restyle the parts.
    if (ids.size() == 1) projection = HostDrawingPictures::sectionView(db, ids.front(), HostDrawingPictures::kProjections);
    const int sections = pnHostSectionNetworks(&db, (folder / "sections.oxd").wstring().c_str());
    OxEdCommandLine::setCaptureSink(sink);
    for (std::size_t i = 0; i < std::size(codes); ++i) ASSERT_EQ(codes[i], 0) << "demo step " << i;
    ASSERT_EQ(sections, 0) << "the section pipe networks step";
    // The same vector is filled again, so ids of the former class must not be counted with the new
    // ones.
    ids.clear();
    db.appendObjectIdsOfClass(PnDbProfileView::desc(), ids);
    ASSERT_EQ(ids.size(), 1u);
    profileView = ids.front();
    ids.clear();
    db.appendObjectIdsOfClass(PnDbSectionView::desc(), ids);
    ASSERT_EQ(ids.size(), 1u);
    sectionView = ids.front();
  }
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(previous);
    std::error_code ignored;
    // The error code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder = pntest::processFolder("pn-render-test");
  OxDbDatabase db;
  OxDbDatabase* previous = nullptr;
  OxDbObjectId profileView;
  OxDbObjectId sectionView;
  HostPicture projection;
};

TEST_F(DemoPictures, EveryLinePieceShowsAndNoPictureIsMoreThanTwelvePercentDark) {
  using Pictures = HostDrawingPictures;
  struct Case {
    const char* name;
    HostPicture picture;
  };
  std::vector<Case> cases;
  cases.push_back({"plan", Pictures::plan(db)});
  cases.push_back({"profile", Pictures::profileView(db, profileView)});
  cases.push_back({"section", Pictures::sectionView(db, sectionView, Pictures::kCutParts)});
  cases.push_back({"section network", Pictures::sectionView(db, sectionView, Pictures::kSectionNetworks)});
  // Taken during SetUp; drawing it now would show the restyled parts.
  cases.push_back({"section projection", projection});
  cases.push_back({"section view, all of it", Pictures::sectionView(db, sectionView)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Check check = render(c.picture, folder);
    // Without this, a picture with no pieces would pass the check for missing ones.
    EXPECT_GT(check.pieces, 0u) << "nothing drawn to check";
    std::string missing;
    // Names at most five places, to keep the message short when a whole picture is off.
    for (std::size_t i = 0; i < check.missing.size() && i < 5; ++i) missing += "\n  " + check.missing[i];
    EXPECT_TRUE(check.missing.empty()) << check.missing.size() << " of " << check.pieces
                                       << " line pieces not visible, for instance:" << missing;
    EXPECT_LE(check.darkShare, 0.12) << "dark share " << check.darkShare;
  }
}

}  // namespace

namespace {

TEST_F(DemoPictures, TheProfileAndSectionPicturesHaveElevationUpwards) {
  // The pixel rows of a view's lowest and highest elevation: the highest nearer the top.
  double lowRow = 0.0, highRow = 0.0;
  {
    const HostPicture picture = HostDrawingPictures::profileView(db, profileView);
    const OxGiSvgWriter::Layout layout = OxGiSvgWriter::layoutOf(picture.list);
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, profileView, OxDb::kForRead), Oxad::eOk);
    const auto* view = PnDbProfileView::cast(object);
    // Both points use the start station, so only the elevation tells them apart. They are worked
    // out before the object is closed, while the view may still be read.
    const OxGePoint2d low = view->graph().toDrawingPoint(view->graph().startStation, view->graph().datumElevation);
    const OxGePoint2d high = view->graph().toDrawingPoint(view->graph().startStation, view->topElevation());
    object->close();
    lowRow = layout.toPixel({low.x, low.y, 0}).y;
    highRow = layout.toPixel({high.x, high.y, 0}).y;
    EXPECT_LT(highRow, lowRow) << "profile";
  }
  {
    const HostPicture picture = HostDrawingPictures::sectionView(db, sectionView);
    ASSERT_TRUE(picture.frame.has_value());
    const OxGiSvgWriter::Layout layout = OxGiSvgWriter::layoutOf(picture.list, &*picture.frame);
    OxDbObject* object = nullptr;
    ASSERT_EQ(oxdbOpenObject(object, sectionView, OxDb::kForRead), Oxad::eOk);
    const PnLandSectionViewFrame frame = PnDbSectionView::cast(object)->frame();
    object->close();
    // The frame's location is its lowest elevation in the drawing. With y = 100, elevations 10 to
    // 30 and an exaggeration of 2, the top lies at 100 + 20 * 2 = 140.
    const double top = frame.location.y + (frame.elevationHigh - frame.elevationLow) * frame.verticalExaggeration;
    lowRow = layout.toPixel({frame.location.x, frame.location.y, 0}).y;
    highRow = layout.toPixel({frame.location.x, top, 0}).y;
    EXPECT_LT(highRow, lowRow) << "section";
  }
}

}  // namespace
