// HostSampleNetworksTest.cpp — the demo's first network as the host command module builds it: sized and named parts.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "structure/PnDbStructure.h"

// The host command module's steps (the demo calls them by name).
extern "C" int pnHostPlaceSampleParts(OxDbDatabase* db);
extern "C" int pnHostBuildSampleNetworks(OxDbDatabase* db);

namespace {

class SampleNetwork : public ::testing::Test {
protected:
  void SetUp() override {
    m_working = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override { oxdbHostApplicationServices()->setWorkingDatabase(m_working); }

  // The name a view lists a part by: its name attribute.
  static std::wstring nameAttribute(const PnDbNetworkPartBase& part) {
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(PnCommonAttribute::kName);
    return part.getAttribute(name, nullptr) != 0 ? std::wstring(name.text()) : std::wstring();
  }

  OxDbDatabase db;

private:
  OxDbDatabase* m_working = nullptr;
};

// The parts are sized through the part manager as a command sizes them: pipes get the
// family's cross-section, so their bodies are swept pipes, structures their body; each is
// named, attribute and all, as the layout names its parts.
TEST_F(SampleNetwork, ItsPartsHaveRealBodiesAndTheNamesViewsList) {
  ASSERT_EQ(pnHostPlaceSampleParts(&db), 0);
  ASSERT_EQ(pnHostBuildSampleNetworks(&db), 0);
  std::vector<OxDbObjectId> pipes;
  ASSERT_TRUE(PnDbPipe::collectPipeIds(pipes, &db));
  ASSERT_EQ(pipes.size(), 2u);
  for (const OxDbObjectId& id : pipes) {
    EvReadScope<PnDbPipe> pipe(id);
    ASSERT_TRUE(pipe.isOpen());
    EXPECT_EQ(nameAttribute(*pipe.get()), std::wstring(pipe->getName()));
    EXPECT_FALSE(std::wstring(pipe->getName()).empty());
    Oxad::ErrorStatus status = Oxad::eOk;
    OxDb3dSolid body;
    pipe->getDisplayBody(&status, body);
    double length = 0.0;
    pipe->get3dLength(length);
    const double outer = pipe->getOuterDiameterOrWidth();
    const double inner = pipe->getInnerDiameterOrWidth();
    ASSERT_GT(inner, 0.0) << "a size with its inner diameter";
    // The outer cross-section swept along the pipe, not the unit cube of a pipe without one.
    EXPECT_NEAR(body.body().volume(), std::numbers::pi / 4 * outer * outer * length, 0.05 * outer * outer * length);
  }
  std::vector<OxDbObjectId> structures;
  db.appendObjectIdsOfClass(PnDbStructure::desc(), structures);
  ASSERT_EQ(structures.size(), 3u);
  for (const OxDbObjectId& id : structures) {
    {
      EvReadScope<PnDbStructure> structure(id);
      ASSERT_TRUE(structure.isOpen());
      EXPECT_EQ(nameAttribute(*structure.get()), std::wstring(structure->getName()));
      EXPECT_FALSE(std::wstring(structure->getName()).empty());
    }
    OxDb3dSolid body;
    ASSERT_EQ(getNetworkPartBodySolid(id, body), Oxad::eOk);
    EXPECT_GT(body.body().volume(), 1.0) << "a manhole's body";
    OxGeExtents3d extents;
    ASSERT_EQ(body.getGeomExtents(extents), Oxad::eOk);
    EXPECT_GT(extents.maxPoint().z - extents.minPoint().z, 1.0);
  }
}

}  // namespace
