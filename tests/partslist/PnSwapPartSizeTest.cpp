// An existing network part given the family and size of another parts-list entry.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "PnPartOperationsTestSupport.h"
#include "catalog/PnDataField.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnMessageService.h"
#include "siblings/PnPayItemService.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureAttributeRules.h"

namespace {

// Exercises PnNetworkUtils::swapPartSize on pipes and structures that already stand in a network,
// and reads the outcome back from the part itself. The first fixture lays out a drawing for each
// test and silences printed messages; its helpers open a part, do one thing and let the scope end,
// so no test holds a part open while a swap runs. The second fixture builds on the first and
// extends the sample catalog before its test. Each test creates its own parts, commits them,
// changes part or entry, swaps, and compares statuses, filters and attributes.
PnDataField runtimeField(int contextId, int index, const wchar_t* text) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextId(contextId);
  header->setIndex(index);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataType(PnDataType::eString);
  header->setDataSource(PnDataSource::eRuntimeAppend);
  field.setStringValue(text);
  return field;
}

// Part data contexts free for run-time notes.
constexpr int kNote = 13;
// Kept apart from kNote so that the part's old fields and the entry's new one never share a
// context: an old field that survives a swap cannot be hidden by the new one.
constexpr int kOtherNote = 14;

class SwapPartSize : public laytest::LayoutDrawing {
protected:
  // The messages are cleared and printing is turned off only after the base layout stands; the
  // previous print setting is kept for TearDown.
  void SetUp() override {
    laytest::LayoutDrawing::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // asked for here before going on.
    if (HasFatalFailure()) return;
    PnMessageService::clear();
    m_printed = PnMessageService::setPrinted(false);
  }
  // Runs even after a SetUp that failed, so it uses only the static message service and m_printed,
  // which has a value in either case.
  void TearDown() override {
    PnMessageService::setPrinted(m_printed);
    PnMessageService::clear();
    laytest::LayoutDrawing::TearDown();
  }
  // The pipe falls from 10 to 9 over a length of 20, so its two ends have different elevations and
  // a mix-up of start and end would show. EXPECT is used because ASSERT cannot return from a
  // function with a result.
  OxDbObjectId pipe() {
    OxDbObjectId id;
    EXPECT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, id), Oxad::eOk);
    commit();
    return id;
  }
  static double real(const OxDbObjectId& id, std::uint32_t attributeId) {
    EvReadScope<PnDbNetworkPart> part(id);
    PnAttribute value(attributeId);
    part->getAttribute(value, nullptr);
    return value.realValue();
  }
  static void setInt(const OxDbObjectId& id, std::uint32_t attributeId, int number) {
    EvWriteScope<PnDbNetworkPart> part(id);
    PnAttribute value(attributeId);
    value.setIntValue(number);
    part->setAttribute(value, nullptr);
  }
  // The status comes back through the first argument. It starts at -1, so a call that never wrote
  // it would not pass for the 0 that a successful swap gives.
  static int swap(const OxDbObjectId& partId, const OxDbObjectId& filterId,
                  const wchar_t* familyId = pmtest::kCircularPipeFamily) {
    int status = -1;
    PnNetworkUtils::swapPartSize(status, partId, familyId, filterId);
    return status;
  }
  // True is what TearDown puts back when SetUp returns before reading the real setting.
  bool m_printed = true;
};

TEST_F(SwapPartSize, APipeKeepsItsInvertsOrCrownsAsItsHoldSays) {
  namespace Pipe = PnPipeAttributeId;
  // Hold 0 must keep the inverts and move the crowns, 1 the reverse, and 2 must move both.
  const struct {
    int hold;
    bool invertsKept;
    bool crownsKept;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hold);
    // Each case gets a fresh pipe, because the swap of the case before has already changed the
    // size of its own.
    const OxDbObjectId id = pipe();
    setInt(id, Pipe::kPipeHoldOnResize, c.hold);
    // The four elevations are read just before the swap; they are the reference for the
    // comparisons below.
    const double startInvert = real(id, Pipe::kStartInvertElevation);
    const double endInvert = real(id, Pipe::kEndInvertElevation);
    const double startCrown = real(id, Pipe::kStartCrownElevation);
    const double endCrown = real(id, Pipe::kEndCrownElevation);
    ASSERT_EQ(swap(id, pipeFilters[1]), 0);
    OxDbObjectId filter;
    EXPECT_TRUE(PnNetworkUtils::findPartSizeFilter(id, filter));
    EXPECT_EQ(filter, pipeFilters[1]) << "the pipe has the entry's size";
    // The comparison with the flag works both ways: for hold 0 the invert has to stay within 1e-9
    // while the crown has to differ by at least that, so a swap that changed nothing fails too.
    EXPECT_EQ(std::abs(real(id, Pipe::kStartInvertElevation) - startInvert) < 1e-9, c.invertsKept);
    EXPECT_EQ(std::abs(real(id, Pipe::kEndInvertElevation) - endInvert) < 1e-9, c.invertsKept);
    EXPECT_EQ(std::abs(real(id, Pipe::kStartCrownElevation) - startCrown) < 1e-9, c.crownsKept);
    EXPECT_EQ(std::abs(real(id, Pipe::kEndCrownElevation) - endCrown) < 1e-9, c.crownsKept);
  }
}

TEST_F(SwapPartSize, ArgumentsAreCheckedBeforeAnythingChanges) {
  // One pipe serves all cases, since none of them may alter it.
  const OxDbObjectId id = pipe();
  // The second row fixes the order of the checks: with both ids null as well, the empty family
  // still decides the status, so it is looked at before the ids.
  const struct {
    const char* what;
    OxDbObjectId part;
    const wchar_t* family;
    OxDbObjectId filter;
    int status;
  } cases[] = {
      {"an empty family", id, L"", pipeFilters[1], PnPartMgr::eFamilyNotLoadable},
      {"an empty family and no ids", OxDbObjectId::kNull, L"", OxDbObjectId::kNull, PnPartMgr::eFamilyNotLoadable},
      {"no part", OxDbObjectId::kNull, pmtest::kCircularPipeFamily, pipeFilters[1], Oxad::eKeyNotFound},
      {"no filter", id, pmtest::kCircularPipeFamily, OxDbObjectId::kNull, Oxad::eKeyNotFound},
      {"a family the manager cannot load", id, L"NO-SUCH-FAMILY", pipeFilters[1], PnPartMgr::eFamilyNotLoadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(swap(c.part, c.filter, c.family), c.status);
    OxDbObjectId filter;
    // Looks at the fixture's pipe in every row, also in the one that passes a null part id.
    EXPECT_TRUE(PnNetworkUtils::findPartSizeFilter(id, filter));
    EXPECT_EQ(filter, pipeFilters[0]) << "the pipe keeps its size";
  }
}

TEST_F(SwapPartSize, RunTimeDataStyleAndPayItemsBecomeTheEntrysAndAStylelessEntryKeepsTheStyle) {
  const OxDbObjectId id = pipe();
  {
    EvWriteScope<PnDbPipe> part(id);
    // Two fields of one context, at index 2 and index 0, check that the swap clears run-time data
    // at any index and not just the plain field.
    ASSERT_EQ(part->setRuntimePartDataField(runtimeField(kOtherNote, 2, L"old, indexed")), Oxad::eOk);
    ASSERT_EQ(part->setRuntimePartDataField(runtimeField(kOtherNote, 0, L"old")), Oxad::eOk);
  }
  PnPayItemService::assign(id, {PnPayItemId(L"OLD-1")});
  OxDbObjectId style;
  {
    // The entry gets its note and pay items before the swap, and this scope ends first so that the
    // swap finds the entry closed.
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[1]);
    filter->addPartDataField(runtimeField(kNote, 0, L"from the entry"));
    filter->setPayItems({PnPayItemId(L"NEW-1"), PnPayItemId(L"NEW-2")});
    style = filter->getStyleId();
  }
  // With a null style here, the check at the end that the style stayed would prove nothing.
  ASSERT_TRUE(style.isValid());
  ASSERT_EQ(swap(id, pipeFilters[1]), 0);
  {
    EvReadScope<PnDbPipe> part(id);
    EXPECT_EQ(part->findPartDataField(kOtherNote, 2), nullptr) << "an indexed run-time field is gone too";
    EXPECT_EQ(part->findPartDataField(kOtherNote, 0), nullptr);
    EvRmCString text;
    EXPECT_TRUE(part->getPartDataValueAsString(kNote, 0, text));
    EXPECT_EQ(text, L"from the entry");
    EXPECT_EQ(part->getStyleId(), style);
  }
  const std::vector<PnPayItemId> items = PnPayItemService::get(id);
  // Exactly two items means that OLD-1 was replaced and not added to. The ASSERT also guards the
  // indexing that follows.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], PnPayItemId(L"NEW-1"));
  // An entry without style leaves the part's style.
  {
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[0]);
    filter->setStyleId(OxDbObjectId::kNull);
  }
  // Swaps back to the first entry, now without a style; the part must still carry the style it
  // took from the second.
  ASSERT_EQ(swap(id, pipeFilters[0]), 0);
  EvReadScope<PnDbPipe> part(id);
  EXPECT_EQ(part->getStyleId(), style);
}

TEST_F(SwapPartSize, AStructureIsResizedAndWithoutAMappingItsInletTypeIsNone) {
  OxDbObjectId id;
  ASSERT_EQ(addStructure({40, 0, 10}, id), Oxad::eOk);
  commit();
  // Starts from 3 so that the 0 expected after the swap can only come from the swap.
  setInt(id, PnStructureAttr::kInletType, 3);
  ASSERT_EQ(swap(id, structureFilters.back(), pmtest::kCylinderFamily), 0);
  {
    EvReadScope<PnDbStructure> structure(id);
    PnAttribute inlet(PnStructureAttr::kInletType);
    structure->getAttribute(inlet, nullptr);
    EXPECT_EQ(inlet.intValue(), 0);
  }
  OxDbObjectId filter;
  PnNetworkUtils::findPartSizeFilter(id, filter);
  EXPECT_EQ(filter, structureFilters.back());
  // A network without a parts list that opens.
  {
    // The network's parts-list id is set to null, after which the same kind of swap ends with
    // status 2 instead of 0.
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute list(PnNetworkAttribute::kPartList);
    list.setObjectIdValue(OxDbObjectId::kNull);
    network->setAttribute(list, nullptr);
  }
  EXPECT_EQ(swap(id, structureFilters.front(), pmtest::kCylinderFamily), 2);
}

TEST_F(SwapPartSize, AStructureWithAMappingEntryTakesTheMappedValues) {
  OxDbObjectId id;
  ASSERT_EQ(addStructure({40, 0, 10}, id), Oxad::eOk);
  commit();
  EvRmCString catalogId;
  EvRmCString familyId;
  {
    EvReadScope<PnDbStructure> structure(id);
    // The mapping is stored under the structure's own catalog and family ids, so they are read
    // from it before the mapping is written.
    catalogId = structure->getCatalogId();
    familyId = structure->getCatalogPartId();
  }
  {
    EvWriteScope<PnDbPartPropertyMappings> mappings(PnDbPartPropertyMappings::getMappingsId(&db, true));
    ASSERT_TRUE(mappings.isOpen());
    PnAttribute type(PnStructureAttr::kInletType);
    // The mapped 2 differs from the 0 that the test above gets without a mapping, which tells the
    // two paths apart.
    type.setIntValue(2);
    ASSERT_TRUE(mappings->setMapping(catalogId, familyId, PnStructureAttr::kInletType, type));
  }
  ASSERT_EQ(swap(id, structureFilters.back(), pmtest::kCylinderFamily), 0);
  EvReadScope<PnDbStructure> structure(id);
  PnAttribute inlet(PnStructureAttr::kInletType);
  structure->getAttribute(inlet, nullptr);
  EXPECT_EQ(inlet.intValue(), 2);
}

// The sample catalog with an inlet family whose pipe clearance is measured in degrees:
// its structures take the size, yet no height in the drawing's units fits them to pipes.
class SwapToAnUnfittableSize : public SwapPartSize {
protected:
  void SetUp() override {
    SwapPartSize::SetUp();
    if (HasFatalFailure()) return;
    const auto structures = folder / "Structures";
    pmtest::writeText(structures / "Cylindrical Structures" / "Test Degree Inlet.xml",
                      optest::structureTable("Struct_InletOutlet", "Test Degree Inlet", optest::kDegreeInletFamily,
                                             optest::range("SBSH", "StructHeight", "0.5", "10.0", "2.0"), "deg"));
    // The chapter's closing tag is replaced by the new entry followed by the same tag, which puts
    // the entry last inside the chapter.
    pmtest::replaceIn(structures / "MetricStructures.xml", "  </Chapter>\n",
                      optest::catalogEntry("Test Degree Inlet", optest::kDegreeInletFamily,
                                           "Cylindrical Structures\\Test Degree Inlet.xml",
                                           "domain=\"Structure_Domain\" part_type=\"Struct_InletOutlet\" "
                                           "part_subtype=\"Concentric\" part_shape=\"BoundingShape_Cylinder\"") +
                          "  </Chapter>\n");
    // Has to come after both files are written: a catalog still held in the map would not know the
    // new family.
    clearPartCatalogMap(getPartCatalogMap());
    PnPartCatalogId id;
    catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
    ASSERT_NE(catalog, nullptr);
    OxDbObjectId itemId;
    inletFilters = addFamily(PnDomain::eStructure, optest::kDegreeInletFamily, itemId);
    ASSERT_FALSE(inletFilters.empty());
  }
  std::vector<OxDbObjectId> inletFilters;
};

TEST_F(SwapToAnUnfittableSize, TheStructureKeepsTheNewSizeAndTheUserIsToldOnce) {
  OxDbObjectId structureId;
  ASSERT_EQ(addStructure({40, 0, 10}, structureId), Oxad::eOk);
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe({0, 0, 9}, {40, 0, 8}, pipeId), Oxad::eOk);
  commit();
  {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    // The connection gives the resized structure a pipe to be fitted to; the pipe's second point
    // lies at the structure's position in plan.
    ASSERT_EQ(pipe->connectToPart(1, structureId, true, false), Oxad::eOk);
  }
  commit();
  // Drops whatever the setup reported, so the count of one below belongs to the swap alone.
  PnMessageService::clear();
  ASSERT_EQ(swap(structureId, inletFilters.front(), optest::kDegreeInletFamily), 0);
  OxDbObjectId filter;
  PnNetworkUtils::findPartSizeFilter(structureId, filter);
  EXPECT_EQ(filter, inletFilters.front()) << "the new size stays";
  ASSERT_EQ(PnMessageService::messages().size(), 1u);
  const PnMessageService::Message& message = PnMessageService::messages().front();
  EXPECT_EQ(message.kind, 2);
  // Title and text are compared with the resource strings by number, so rewording them does not
  // break the test.
  EXPECT_EQ(message.title, EvResMgr::loadString(getResourceModuleName(), 2213));
  EXPECT_EQ(message.text, EvResMgr::loadString(getResourceModuleName(), 2521));
}

}  // namespace
