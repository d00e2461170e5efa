// Drawing files hold finite numbers only: the drawing-file and exchange-file filers refuse a
// NaN or an infinity in a real, point or vector, reading and writing; the in-memory filers
// carry every value; the Any forms file a deliberate non-finite value.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One item kind: writes the value in one of its components, reads it back and tells
// whether what was read is the value written (NaN compared as NaN).
struct Kind {
  const char* name;
  std::function<Oxad::ErrorStatus(OxDbDwgFiler&, double)> write;
  std::function<Oxad::ErrorStatus(OxDbDwgFiler&, double, bool&)> read;
};

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"real", [](OxDbDwgFiler& f, double v) { return f.writeDouble(v); },
       [](OxDbDwgFiler& f, double v, bool& kept) {
         double r = 7.0;
         const Oxad::ErrorStatus es = f.readDouble(&r);
         kept = same(r, v);
         return es;
       }},
      {"2D point", [](OxDbDwgFiler& f, double v) { return f.writePoint2d(OxGePoint2d(1.0, v)); },
       [](OxDbDwgFiler& f, double v, bool& kept) {
         OxGePoint2d r(7, 7);
         const Oxad::ErrorStatus es = f.readPoint2d(&r);
         kept = r.x == 1.0 && same(r.y, v);
         return es;
       }},
      {"3D point", [](OxDbDwgFiler& f, double v) { return f.writePoint3d(OxGePoint3d(v, 2.0, 3.0)); },
       [](OxDbDwgFiler& f, double v, bool& kept) {
         OxGePoint3d r(7, 7, 7);
         const Oxad::ErrorStatus es = f.readPoint3d(&r);
         kept = same(r.x, v) && r.y == 2.0 && r.z == 3.0;
         return es;
       }},
      {"2D vector", [](OxDbDwgFiler& f, double v) { return f.writeVector2d(OxGeVector2d(v, 0.5)); },
       [](OxDbDwgFiler& f, double v, bool& kept) {
         OxGeVector2d r(7, 7);
         const Oxad::ErrorStatus es = f.readVector2d(&r);
         kept = same(r.x, v) && r.y == 0.5;
         return es;
       }},
      {"3D vector", [](OxDbDwgFiler& f, double v) { return f.writeVector3d(OxGeVector3d(0.0, 0.0, v)); },
       [](OxDbDwgFiler& f, double v, bool& kept) {
         OxGeVector3d r(7, 7, 7);
         const Oxad::ErrorStatus es = f.readVector3d(&r);
         kept = r.x == 0.0 && r.y == 0.0 && same(r.z, v);
         return es;
       }},
  };
  return all;
}

// The bytes of one item holding `value`, written by a filer that takes every value.
std::vector<std::uint8_t> itemBytes(const Kind& kind, double value) {
  OxDbMemoryFiler writer(OxDb::kCopyFiler);
  EXPECT_EQ(kind.write(writer, value), Oxad::eOk);
  return writer.buffer();
}

}  // namespace

TEST(OxDbFilerFinite, TheDrawingFileFilerRefusesNonFiniteNumbersInEveryKindOfItem) {
  for (const Kind& kind : kinds()) {
    for (const double value : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(value));
      OxDbMemoryFiler writer(OxDb::kFileFiler);
      EXPECT_EQ(kind.write(writer, value), Oxad::eFilerError);
      EXPECT_TRUE(writer.buffer().empty());

      const std::vector<std::uint8_t> bytes = itemBytes(kind, value);
      OxDbMemoryFiler reader(OxDb::kFileFiler);
      reader.setInput(bytes.data(), bytes.size());
      bool kept = true;
      EXPECT_EQ(kind.read(reader, value, kept), Oxad::eFilerError);
      EXPECT_FALSE(kept);
    }
    // Finite values of any size pass.
    for (const double value : {0.0, -1e-300, 1.7e308}) {
      const std::vector<std::uint8_t> bytes = itemBytes(kind, value);
      OxDbMemoryFiler reader(OxDb::kFileFiler);
      reader.setInput(bytes.data(), bytes.size());
      bool kept = false;
      EXPECT_EQ(kind.read(reader, value, kept), Oxad::eOk);
      EXPECT_TRUE(kept);
    }
  }
}

TEST(OxDbFilerFinite, InMemoryFilersCarryNonFiniteNumbersAsTheyAre) {
  for (const OxDb::FilerType type : {OxDb::kCopyFiler, OxDb::kUndoFiler, OxDb::kDeepCloneFiler}) {
    for (const Kind& kind : kinds()) {
      SCOPED_TRACE(kind.name);
      OxDbMemoryFiler filer(type);
      ASSERT_EQ(kind.write(filer, kNaN), Oxad::eOk);
      filer.reset();
      bool kept = false;
      EXPECT_EQ(kind.read(filer, kNaN, kept), Oxad::eOk);
      EXPECT_TRUE(kept);
    }
  }
}

TEST(OxDbFilerFinite, TheAnyFormsFileADeliberateNonFiniteRealInADrawingFile) {
  OxDbMemoryFiler writer(OxDb::kFileFiler);
  ASSERT_EQ(writer.writeAnyDouble(kNaN), Oxad::eOk);
  ASSERT_EQ(writer.writeAnyDouble(-kInf), Oxad::eOk);
  writer.reset();
  double nan = 0.0;
  double inf = 0.0;
  EXPECT_EQ(writer.readAnyDouble(&nan), Oxad::eOk);
  EXPECT_EQ(writer.readAnyDouble(&inf), Oxad::eOk);
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(inf, -kInf);
}

TEST(OxDbFilerFinite, TheExchangeFileRefusesNonFiniteRealsAndPointsReadOrWritten) {
  OxDbDxfTextFiler out;
  EXPECT_EQ(out.writeDouble(40, kNaN), Oxad::eFilerError);
  EXPECT_TRUE(out.items().empty());
  OxDbDxfTextFiler pointOut;
  EXPECT_EQ(pointOut.writePoint3d(10, OxGePoint3d(0, kInf, 0)), Oxad::eFilerError);
  for (const char* text : {"40\tR\tnan\n", "40\tR\t-inf\n", "10\tP\t1,2,inf\n"}) {
    SCOPED_TRACE(text);
    OxDbDxfTextFiler in;
    if (in.fromText(text) != Oxad::eOk) continue;  // refused as text already
    double d = 1.0;
    OxGePoint3d p(1, 1, 1);
    OxDbDxfItem item;
    EXPECT_EQ(text[0] == '4' ? in.readDouble(40, &d) : in.readPoint3d(10, &p), Oxad::eFilerError);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(p, OxGePoint3d(1, 1, 1));
    in.reset();
    EXPECT_EQ(in.readItem(&item), Oxad::eFilerError);
  }
}

// A drawing whose memory holds a non-finite coordinate (an edit computed one) is not saved,
// rather than written into a file that would not read back: the save answers the filer's
// status and the file on disk stays as it was.
TEST(OxDbFilerFinite, ADrawingHoldingANonFiniteCoordinateIsNotSavedAndTheOldFileStays) {
  TempFolder tmp;
  const std::filesystem::path path = tmp.file("drawing.oxd");
  OxDbDatabase db;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0)), id), Oxad::eOk);
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  const std::vector<std::uint8_t> old = readBytes(path);
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(kNaN, 0, 0)), id), Oxad::eOk);
  EXPECT_EQ(db.saveAs(path), Oxad::eFilerError);
  EXPECT_EQ(readBytes(path), old);
}
