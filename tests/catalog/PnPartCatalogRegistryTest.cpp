// The catalog registry: one catalog per id without case, the drawing's current id, refresh, unload, part catalogs.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogPartInfo.h"
#include "frame/PnFrameCallbacks.h"
#include "partslist/PnDefaultCatalogIds.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnvDrawingUnits.h"

using namespace catalogtest;

namespace {

// Exercises the registry that keeps one catalog per pair of structure and pipe ids, compared
// without case. The pair comes from the caller, from the working drawing's settings or unit
// defaults, from a part's own id, or from the ids inside the catalog files. refreshPartCatalog
// replaces a registered catalog when its paths change and retires the old one instead of
// destroying it. Pointers to registered and retired catalogs therefore hold until
// clearPartCatalogMap or the unload slot empties the map.
class PnPartCatalogRegistry : public CatalogFileFixture {};

// A part as the catalog sees it.
class FakePart : public PnCatalogPartInfo {
public:
  FakePart(std::int32_t domain, std::int32_t partType, std::wstring catalogId)
      : m_domain(domain), m_partType(partType), m_catalogId(std::move(catalogId)) {}
  std::int32_t getDomain() const override { return m_domain; }
  std::int32_t getPartTypeId() const override { return m_partType; }
  // The id is written into the caller's string, which is also the result, so the reference
  // returned is never to the part's own member.
  EvRmCString& getCatalogId(EvRmCString& id) const override { return id = m_catalogId; }

private:
  std::int32_t m_domain;
  std::int32_t m_partType;
  std::wstring m_catalogId;
};

// The lower-case letters matter: a default pair comes back as written here, while ids taken from
// the drawing's settings come back in upper case.
constexpr wchar_t kMetricStructure[] = L"F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5";
constexpr wchar_t kMetricPipe[] = L"F670B5B9-DA12-476d-B461-4FB5C5650A82";
constexpr wchar_t kImperialStructure[] = L"DCE203A2-D381-466f-A23E-08A9D9F8FDBD";
constexpr wchar_t kImperialPipe[] = L"16C49365-B844-484b-92CE-9A8ACE681B57";

}  // namespace

TEST_F(PnPartCatalogRegistry, IdsDifferingOnlyInCaseNameOneCatalog) {
  PnPartCatalog* upper = catalogOf(L"ABCDEF01-AAAA", L"0123ABCD-BBBB");
  PnPartCatalog* lower = catalogOf(L"abcdef01-aaaa", L"0123abcd-bbbb");
  EXPECT_EQ(upper, lower);
  EXPECT_EQ(getPartCatalogMap().getCount(), 1);
  // Another pipe id is another catalog.
  EXPECT_NE(catalogOf(L"ABCDEF01-AAAA", L"0123ABCD-CCCC"), upper);
  // The structure id decides first, so the larger pipe id "z" plays no part. With case, "B" would
  // sort before "a" and the sign would turn round.
  EXPECT_LT(PnPartCatalogId(L"a", L"z").compare(PnPartCatalogId(L"B", L"a")), 0);
  EXPECT_EQ(PnPartCatalogId(L"x", L"Y").compare(PnPartCatalogId(L"X", L"y")), 0);
}

TEST_F(PnPartCatalogRegistry, CurrentIdUpperCasesBothSettingsWhenBothAreSet) {
  useDrawing(L"abc-structure", L"Def-Pipe");
  PnPartCatalogId id;
  getCurrentPartCatalogId(id);
  EXPECT_EQ(id.getStructureCatalogId(), L"ABC-STRUCTURE");
  EXPECT_EQ(id.getPipeCatalogId(), L"DEF-PIPE");
}

TEST_F(PnPartCatalogRegistry, CurrentIdIsTheUnitDefaultPairAsWrittenWhenEitherSettingIsEmpty) {
  struct Case {
    const wchar_t* structureSetting;
    const wchar_t* pipeSetting;
    int unit;
    const wchar_t* structure;
    const wchar_t* pipe;
  };
  // One setting alone is not used: in the first row the drawing holds abc-structure, yet both ids
  // come from the defaults. Metres and millimetres choose the metric pair, feet and inches the
  // imperial one.
  const Case cases[] = {
      {L"abc-structure", L"", PnvLinearUnit::eMeters, kMetricStructure, kMetricPipe},
      {L"", L"def-pipe", PnvLinearUnit::eMillimeters, kMetricStructure, kMetricPipe},
      {L"", L"", PnvLinearUnit::eFeet, kImperialStructure, kImperialPipe},
      {L"abc-structure", L"", PnvLinearUnit::eInches, kImperialStructure, kImperialPipe},
  };
  for (const Case& c : cases) {
    OxDbDatabase drawing;
    services()->setWorkingDatabase(&drawing);
    // An empty setting is one the drawing does not hold (its root node's default taken out).
    PnvDrawingSettings::nodeId(&drawing, L"PnPipeNetwork", true);
    for (const auto& [setting, text] : {std::pair{kStructureIdSetting, c.structureSetting}, std::pair{kPipeIdSetting, c.pipeSetting}}) {
      if (*text) PnvDrawingSettings::setString(&drawing, L"PnPipeNetwork", setting, text);
      else PnvDrawingSettings::remove(&drawing, L"PnPipeNetwork", setting);
    }
    PnvDrawingUnits::setDrawingUnit(&drawing, c.unit);
    PnPartCatalogId id;
    getCurrentPartCatalogId(id);
    EXPECT_EQ(id.getStructureCatalogId(), c.structure) << c.unit;
    EXPECT_EQ(id.getPipeCatalogId(), c.pipe) << c.unit;
    // The drawing is local to this round, so the services must let go of it before it is
    // destroyed.
    services()->setWorkingDatabase(nullptr);
  }
  // No working drawing at all: the metric pair.
  PnPartCatalogId id;
  EXPECT_EQ(getCurrentPartCatalogId(id).getPipeCatalogId(), kMetricPipe);
  EXPECT_EQ(getDefaultCatalogIds(id).getStructureCatalogId(), kMetricStructure);
}

TEST_F(PnPartCatalogRegistry, RefreshWithPathsDifferingOnlyInCaseKeepsTheCatalog) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  const PnPartCatalogId id(kStructureId, kPipeId);
  EvRmCString pipeFile = catalog->getPipeCatalogFile();
  EvRmCString structureFile = catalog->getStructureCatalogFile();
  // The paths are changed in copies, so the catalog keeps its own spelling. False means that
  // nothing was replaced.
  EXPECT_FALSE(refreshPartCatalog(getPartCatalogMap(), id, pipeFile.makeUpper(), structureFile.makeLower()));
  EXPECT_EQ(testCatalog(), catalog);
  EXPECT_EQ(getPartCatalogMap().getRetiredCount(), 0);
}

TEST_F(PnPartCatalogRegistry, RefreshWithAnotherPathRegistersANewCatalogAndKeepsTheOldOneUntilUnload) {
  useScratchContent();
  PnPartCatalog* old = testCatalog();
  const EvRmCString oldPipeFile = old->getPipeCatalogFile();
  folder.writeText("pipes2.xml", catalogXml("pipe-two"));
  // A catalog takes its paths from the preferences when it is built, so the preference changes
  // along with the path given to the refresh.
  setPreference(kPipeId, folder.wide("pipes2.xml"));

  EXPECT_TRUE(refreshPartCatalog(getPartCatalogMap(), PnPartCatalogId(kStructureId, kPipeId),
                                 folder.wide("pipes2.xml"), old->getStructureCatalogFile()));
  PnPartCatalog* fresh = testCatalog();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->getPipeCatalogFile(), folder.wide("pipes2.xml"));
  // The old catalog is still a living object for whoever points at it.
  EXPECT_EQ(old->getPipeCatalogFile(), oldPipeFile);
  EvRmCString id;
  EXPECT_EQ(old->getDomainCatalogId(id, 1), kPipeId);
  EXPECT_EQ(getPartCatalogMap().getRetiredCount(), 1);

  // Clearing drops registered and retired catalogs alike. Neither old nor fresh may be used after
  // this line.
  clearPartCatalogMap(getPartCatalogMap());
  EXPECT_EQ(getPartCatalogMap().getCount(), 0);
  EXPECT_EQ(getPartCatalogMap().getRetiredCount(), 0);
}

TEST_F(PnPartCatalogRegistry, RefreshOfAnUnregisteredIdAnswersFalseAndCreatesNothing) {
  // A refresh only replaces a catalog that is already registered; it never stands in for the first
  // lookup.
  EXPECT_FALSE(refreshPartCatalog(getPartCatalogMap(), PnPartCatalogId(L"a", L"b"), L"x.xml", L"y.xml"));
  EXPECT_EQ(getPartCatalogMap().getCount(), 0);
}

TEST_F(PnPartCatalogRegistry, ModuleUnloadSlotEmptiesTheRegistry) {
  testCatalog();
  // The slot is a plain callback that may be unset, so it is asserted before the call.
  ASSERT_NE(pnFrameCallbacks().clearCatalogRegistry, nullptr);
  pnFrameCallbacks().clearCatalogRegistry();
  EXPECT_EQ(getPartCatalogMap().getCount(), 0);
}

TEST_F(PnPartCatalogRegistry, CreatedCatalogsAreNotRegistered) {
  // Ownership passes to the caller here, unlike catalogs from the registry, which the map keeps
  // and which must not be deleted by hand.
  std::unique_ptr<PnPartCatalog> made(createPartCatalog(PnPartCatalogId(kStructureId, kPipeId)));
  EXPECT_EQ(made->getPipeCatalogId(), kPipeId);
  EXPECT_EQ(getPartCatalogMap().getCount(), 0);
}

TEST_F(PnPartCatalogRegistry, CatalogOfAPartCombinesItsOwnIdWithTheDrawingsIds) {
  useDrawing(L"drawing-structure", L"drawing-pipe");
  struct Case {
    std::int32_t domain;
    std::int32_t partType;
    const wchar_t* ownId;
    const wchar_t* structure;
    const wchar_t* pipe;
  };
  // A part of domain 1 puts its own id in the pipe half, one of domain 2 in the structure half,
  // and the drawing supplies the other half. Part type 101 and an empty own id add nothing, so
  // both halves are the drawing's. Ids are upper-cased in each row.
  const Case cases[] = {
      {1, 10, L"own-pipe", L"DRAWING-STRUCTURE", L"OWN-PIPE"},
      {2, 104, L"own-structure", L"OWN-STRUCTURE", L"DRAWING-PIPE"},
      {2, 101, L"own-structure", L"DRAWING-STRUCTURE", L"DRAWING-PIPE"},  // a null structure
      {1, 10, L"", L"DRAWING-STRUCTURE", L"DRAWING-PIPE"},
  };
  for (const Case& c : cases) {
    const PnPartCatalog* catalog = getPartCatalogForPart(FakePart(c.domain, c.partType, c.ownId));
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->getStructureCatalogId(), c.structure) << c.ownId;
    EXPECT_EQ(catalog->getPipeCatalogId(), c.pipe) << c.ownId;
  }
}

TEST_F(PnPartCatalogRegistry, PartManagerTakesItsIdFromTheCatalogFilesAndSwitchesStructureCatalogs) {
  useScratchContent();
  // Both files are rewritten before the first testCatalog call, with ids that differ from the ones
  // the catalog is registered under.
  folder.writeText("pipes.xml", catalogXml("pipe-in-file"));
  folder.writeText("structures.xml", catalogXml("structure-in-file"));
  PnPartMgr manager(testCatalog());
  PnPartCatalogId id;
  // The answer is what the files say, in upper case, and not the pair kStructureId and kPipeId
  // used to find the catalog.
  manager.getPartCatalogId(id);
  EXPECT_EQ(id.getStructureCatalogId(), L"STRUCTURE-IN-FILE");
  EXPECT_EQ(id.getPipeCatalogId(), L"PIPE-IN-FILE");

  // Only the structure half changes. The pipe half stays the one read from the file, so the
  // manager moves to the catalog of the pair OTHER-STRUCTURE and PIPE-IN-FILE.
  manager.setStructureCatalogId(L"other-structure");
  ASSERT_NE(manager.getPartCatalog(), testCatalog());
  EXPECT_EQ(manager.getPartCatalog()->getStructureCatalogId(), L"OTHER-STRUCTURE");
  EXPECT_EQ(manager.getPartCatalog()->getPipeCatalogId(), L"PIPE-IN-FILE");
}
