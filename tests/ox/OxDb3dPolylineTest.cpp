// 3D polylines: their record with the linetype, its scale and the lineweight; records written before; damaged records.
#include <gtest/gtest.h>

#include <memory>

#include "ox/OxDb3dPolyline.h"
#include "ox/OxDbMemoryFiler.h"

namespace {

// A closed triangle in space, styled.
void makeStyledTriangle(OxDb3dPolyline& pline) {
  for (const OxGePoint3d& point : {OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 2), OxGePoint3d(0, 1, 3)})
    pline.appendVertex(point);
  pline.setClosed(true);
  pline.setLinetypeScale(2.5);
  pline.setLineweight(35);
}

TEST(OxDb3dPolylineTest, ItsStyleComesBackAndARecordWrittenBeforeKeepsTheDefaults) {
  OxDb3dPolyline written;
  makeStyledTriangle(written);
  struct Case {
    std::int16_t version;
    double scale;
    std::int32_t weight;
  };
  // The same styled polyline is filed twice. At kStyleVersion the style comes back as 2.5 and 35;
  // a version 0 record brings no style, so the read object shows the defaults 1.0 and -1.
  for (const Case c : {Case{OxDb3dPolyline::kStyleVersion, 2.5, 35}, Case{0, 1.0, -1}}) {
    SCOPED_TRACE(c.version);
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    // The version must be set before writing, because this one filer serves both the write and the
    // read.
    filer.setObjectVersion(c.version);
    ASSERT_EQ(written.dwgOutFields(&filer), Oxad::eOk);
    filer.reset();
    OxDb3dPolyline read;
    ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
    EXPECT_EQ(read.vertices(), written.vertices());
    EXPECT_TRUE(read.isClosed());
    EXPECT_EQ(read.linetypeScale(), c.scale);
    EXPECT_EQ(read.lineweight(), c.weight);
  }
  // A copy keeps the style.
  std::unique_ptr<OxDb3dPolyline> copy(OxDb3dPolyline::cast(written.clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->lineweight(), 35);
}

TEST(OxDb3dPolylineTest, ALinetypeScaleThatIsNoPositiveNumberIsRefusedAndTheVerticesStay) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  filer.setObjectVersion(OxDb3dPolyline::kStyleVersion);
  // The record is laid out by hand in filing order: entity part, vertex count, one point, closed
  // flag, linetype id, scale and lineweight. The scale of -1.0 is what gets it refused.
  OxDbEntity().dwgOutFields(&filer);
  filer.writeUInt32(1);
  filer.writePoint3d({5, 5, 5});
  filer.writeBool(false);
  filer.writeHardPointerId(OxDbHardPointerId());
  filer.writeDouble(-1.0);
  filer.writeInt32(0);
  filer.reset();
  OxDb3dPolyline pline;
  // Filled beforehand so that a partial read would show: the record's single vertex and lineweight
  // 0 must not replace the three vertices and 35.
  makeStyledTriangle(pline);
  EXPECT_EQ(pline.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_FALSE(filer.errorMessage().empty());
  EXPECT_EQ(pline.numVerts(), 3);
  EXPECT_EQ(pline.lineweight(), 35);
}

}  // namespace
