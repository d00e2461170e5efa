// Drawings whose geometry was damaged into numbers that overflow: they read as sound
// geometry or with a status, and a save and reopen keeps what was read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "OxDbTestClasses.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxRxClass.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PN_TEST_DATA_DIR) / "damaged-drawings" / "network";

struct EllipseFields {
  OxGeVector3d normal, majorAxis;
  double ratio = 0.0;
};

// The drawing's one ellipse, read from `file`.
EllipseFields readEllipse(const fs::path& file) {
  OxDbDatabase db(false);
  EXPECT_EQ(db.readVexFile(file), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(OxDbEllipse::desc(), ids);
  EXPECT_EQ(ids.size(), 1u);
  EllipseFields fields;
  OxDbEllipse* ellipse = nullptr;
  if (ids.empty() || oxdbOpenObject(ellipse, ids.front(), OxDb::kForRead) != Oxad::eOk) return fields;
  EXPECT_TRUE(ellipse->ellipse().isValid());
  fields = {ellipse->normal(), ellipse->majorAxis(), ellipse->radiusRatio()};
  ellipse->close();
  return fields;
}

bool exactly(const OxGeVector3d& a, const OxGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// The ellipse's normal (0, 0, 1) was damaged into (0, 8.4e298, 1): its length overflows,
// which once passed the zero test and then normalised to (0, 0, 0), so the first save
// wrote a zero normal and the second a zero major axis. Now it reads as the ellipse with
// the normal's direction, and two saves keep it as read.
TEST(OxDbDamagedGeometry, AnEllipseNormalWhoseLengthOverflowsReadsAsItsDirectionAndSurvivesSaves) {
  TempFolder tmp;
  const EllipseFields read = readEllipse(kData / "dwg-ellipse-normal-overflow.oxd");
  EXPECT_NEAR(read.normal.length(), 1.0, 1e-12);
  EXPECT_NEAR(read.normal.y, 1.0, 1e-12);
  EXPECT_GT(read.majorAxis.length(), 0.0);
  EXPECT_NEAR(read.majorAxis.dotProduct(read.normal), 0.0, 1e-9 * read.majorAxis.length());
  fs::path from = kData / "dwg-ellipse-normal-overflow.oxd";
  for (const char* name : {"once.oxd", "twice.oxd"}) {
    OxDbDatabase db(false);
    ASSERT_EQ(db.readVexFile(from), Oxad::eOk);
    ASSERT_EQ(db.saveAs(tmp.file(name)), Oxad::eOk);
    from = tmp.file(name);
    const EllipseFields again = readEllipse(from);
    EXPECT_TRUE(exactly(again.normal, read.normal));
    EXPECT_TRUE(exactly(again.majorAxis, read.majorAxis));
    EXPECT_EQ(again.ratio, read.ratio);
  }
}
