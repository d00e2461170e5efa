// Surface models in records: kept through drawing files and copies, absent from older records, refused when damaged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "land/PnLandFilingTestSupport.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbUtil.h"

namespace {

// Checks how a surface's model (a plane, triangles or none) passes through records. A table of
// models drives the round trip: each is set on a surface, which is then cloned and reread from a
// drawing, and one shared check runs on both results. The record tests skip the drawing and write
// bytes through one filer, then read them through another set to the same object version. They
// show that the version below kModelVersion carries no model, and that a damaged model block fails
// the read and leaves the surface without one.
constexpr std::int16_t kOlderVersion = PnDbSurface::kModelVersion - 1;

// Two triangles over the unit square, rising 1 along x and 2 along y.
void setSquare(PnDbSurface& surface) {
  // Heights follow z = 10 + x + 2y, so the corner (1,1) gets 10 + 1 + 2 = 13. The two triangles
  // share the diagonal from vertex 0 to vertex 2. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(surface.setTriangles({{0, 0, 10}, {1, 0, 11}, {1, 1, 13}, {0, 1, 12}}, {{{0, 1, 2}}, {{0, 2, 3}}}),
            Oxad::eOk);
}

struct Model {
  const char* name;
  std::function<void(PnDbSurface&)> set;
  // The plane case is spelled hasModel && !triangles in the checks, so an entry with triangles set
  // must set hasModel too.
  bool hasModel;
  bool triangles;
};

const std::vector<Model>& models() {
  // Keep "none" last: the older-record test takes models().back() as the surface without a model.
  static const std::vector<Model> all = {
      {"plane", [](PnDbSurface& s) { ASSERT_EQ(s.setPlane(10.0, 1.0, 2.0), Oxad::eOk); }, true, false},
      {"triangles", setSquare, true, true},
      {"none", [](PnDbSurface&) {}, false, false},
  };
  return all;
}

// Both models answer z = 10 + x + 2y inside the square; outside it only the plane does.
void expectModel(const PnDbSurface& surface, const Model& model) {
  double z = -1.0;
  // 10 + 0.75 + 2 * 0.25 = 11.25. The point has y < x, so it falls within the first triangle and
  // off the shared diagonal.
  EXPECT_EQ(surface.findElevationAtXY(0.75, 0.25, z), model.hasModel);
  if (model.hasModel) {
    EXPECT_DOUBLE_EQ(z, 11.25);
  }
  EXPECT_EQ(surface.findElevationAtXY(5.0, 5.0, z), model.hasModel && !model.triangles);
  const PnLandTin* tin = surface.tin();
  ASSERT_EQ(tin != nullptr, model.triangles);
  if (tin != nullptr) {
    EXPECT_EQ(tin->triangleCount(), 2u);
  }
  double z0 = 0.0, gx = 0.0, gy = 0.0;
  EXPECT_EQ(surface.getPlane(z0, gx, gy), model.hasModel && !model.triangles);
  // The name belongs to the land objects' shared record, so callers must have set exactly this one
  // before filing or copying.
  EXPECT_EQ(surface.getName(), L"Existing Ground");
}

TEST(PnSurfaceFiling, TheModelSurvivesADrawingFileAndACopy) {
  for (const Model& model : models()) {
    SCOPED_TRACE(model.name);
    OxDbDatabase db;
    auto* surface = new PnDbSurface;
    surface->setName(L"Existing Ground");
    model.set(*surface);
    OxDbObjectId id;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, surface, id), Oxad::eOk);

    // The copy filer path.
    std::unique_ptr<OxRxObject> copied(surface->clone());
    const PnDbSurface* copy = PnDbSurface::cast(copied.get());
    ASSERT_NE(copy, nullptr);
    expectModel(*copy, model);
    surface->close();

    OxDbDatabase reread(false);
    // readId belongs to reread, not db, so the surface opened below is the one built from the
    // filed data.
    const OxDbObjectId readId = pntest::rereadObject(db, id, reread);
    OxDbObject* opened = nullptr;
    ASSERT_EQ(oxdbOpenObject(opened, readId, OxDb::kForRead), Oxad::eOk);
    const PnDbSurface* read = PnDbSurface::cast(opened);
    ASSERT_NE(read, nullptr);
    expectModel(*read, model);
    EXPECT_GE(read->objectVersion(), PnDbSurface::kModelVersion);
    opened->close();
  }
}

// What surfaces wrote before they filed their model: the land objects' shared record.
std::vector<std::uint8_t> olderRecord(const PnDbSurface& surface) {
  std::vector<std::uint8_t> bytes;
  OxDbFileFiler out(nullptr);
  out.setOutput(&bytes);
  out.setObjectVersion(kOlderVersion);
  // The qualified call bypasses the surface's own override, so just the base class part is
  // written.
  EXPECT_EQ(surface.PnDbLandReference::dwgOutFields(&out), Oxad::eOk);
  return bytes;
}

TEST(PnSurfaceFiling, AnOlderRecordReadsItsNameAndNoModel) {
  PnDbSurface written;
  written.setName(L"Existing Ground");
  const std::vector<std::uint8_t> bytes = olderRecord(written);
  // A surface written now at the older version writes that same record.
  written.setPlane(10.0, 1.0, 2.0);
  std::vector<std::uint8_t> now;
  OxDbFileFiler out(nullptr);
  out.setOutput(&now);
  out.setObjectVersion(kOlderVersion);
  // The plane set above must leave no trace: the bytes have to equal those taken before it was
  // set.
  ASSERT_EQ(written.dwgOutFields(&out), Oxad::eOk);
  EXPECT_EQ(now, bytes);

  PnDbSurface read;
  setSquare(read);  // the record replaces what the object held
  OxDbFileFiler in(nullptr);
  in.setInput(bytes.data(), bytes.size());
  in.setObjectVersion(kOlderVersion);
  ASSERT_EQ(read.dwgInFields(&in), Oxad::eOk);
  // The whole record is consumed and nothing beyond it is asked for, so the reader does not look
  // for a model block at this version.
  EXPECT_TRUE(in.atEnd());
  expectModel(read, models().back());
}

TEST(PnSurfaceFiling, ADamagedModelFailsTheRead) {
  struct Case {
    const char* name;
    std::function<void(OxDbDwgFiler&)> write;
    // Compared with the status left in the reading filer; the value dwgInFields returns is only
    // required not to be eOk.
    Oxad::ErrorStatus expected;
  };
  // Builds a triangle block whose stated counts need not match what follows: verticesGiven points
  // are written whatever vertexCount says, and no triangle indices are ever written. With (3, 3,
  // INT32_MAX) the vertices read properly and the first triangle already meets the end of the
  // data.
  const auto triangles = [](std::int32_t vertexCount, int verticesGiven, std::int32_t triangleCount) {
    return [=](OxDbDwgFiler& f) {
      f.writeUInt16(PnDbSurface::kModelRecordVersion);
      f.writeUInt8(2);
      f.writeInt32(vertexCount);
      for (int i = 0; i < verticesGiven; ++i) f.writePoint3d({double(i), 0, 0});
      f.writeInt32(triangleCount);
    };
  };
  const std::vector<Case> cases = {
      {"negative vertex count", triangles(-1, 0, 0), Oxad::eFilerError},
      {"negative triangle count", triangles(3, 3, -5), Oxad::eFilerError},
      // A count far beyond the record: the read stops at the first missing item.
      {"vertex count past the record", triangles(INT32_MAX, 2, 0), Oxad::eEndOfFile},
      {"triangle count past the record", triangles(3, 3, INT32_MAX), Oxad::eEndOfFile},
      {"vertex of another item kind", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSurface::kModelRecordVersion);
         f.writeUInt8(2);
         f.writeInt32(1);
         f.writeString(L"not a point");
         // These doubles leave more bytes after the string than a point takes, so the read fails
         // on the item's kind and not by running out.
         for (int i = 0; i < 4; ++i) f.writeDouble(1.0);
       }, Oxad::eFilerError},
      {"plane cut short", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSurface::kModelRecordVersion);
         f.writeUInt8(1);
         f.writeDouble(1.0);
       }, Oxad::eEndOfFile},
      {"unknown model kind", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSurface::kModelRecordVersion);
         f.writeUInt8(7);
       }, Oxad::eFilerError},
      {"newer model block", [](OxDbDwgFiler& f) { f.writeUInt16(PnDbSurface::kModelRecordVersion + 1); },
       Oxad::eUnsupportedVersion},
      {"model block missing", [](OxDbDwgFiler&) {}, Oxad::eEndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnDbSurface written;
    written.setName(L"Existing Ground");
    std::vector<std::uint8_t> bytes;
    OxDbFileFiler out(nullptr);
    out.setOutput(&bytes);
    out.setObjectVersion(PnDbSurface::kModelVersion);
    // Only the shared record is written here, under the version that promises a model block; the
    // case then supplies the block itself.
    ASSERT_EQ(written.PnDbLandReference::dwgOutFields(&out), Oxad::eOk);
    c.write(out);
    ASSERT_EQ(out.filerStatus(), Oxad::eOk);

    PnDbSurface read;
    // Starting with triangles makes the null tin below meaningful: the failed read must have
    // dropped them.
    setSquare(read);
    OxDbFileFiler in(nullptr);
    in.setInput(bytes.data(), bytes.size());
    in.setObjectVersion(PnDbSurface::kModelVersion);
    EXPECT_NE(read.dwgInFields(&in), Oxad::eOk);
    EXPECT_EQ(in.filerStatus(), c.expected);
    // A failed read leaves no half-built model behind.
    EXPECT_EQ(read.tin(), nullptr);
    double z0 = 0.0, gx = 0.0, gy = 0.0;
    EXPECT_FALSE(read.getPlane(z0, gx, gy));
  }
}

}  // namespace
