// The section pipe network object: markers, mode, anchors, attribute requests, elevation range and section base answers.
#include <gtest/gtest.h>

#include "PnSectionNetworkTestSupport.h"
#include "ev/EvRequestRecord.h"
#include "land/PnLandStationRequest.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"

namespace {

// Checks the answers a section pipe network object gives when its methods are called directly.
// SetUp builds the same small drawing for each test: an alignment, a network, a sample line group,
// one sample line and the section that joins the line to the network. The tests open the section
// by its id, for read or for write as the call needs, and compare the answers with values worked
// out by hand. Where the cuts matter, setRecords first replaces the records in the implementation
// object, and the section is then opened again to be asked.
class SectionObject : public pntest::SectionNetworkDrawing {
protected:
  // The order follows the ids: the group takes the alignment's id, the line takes the group's, and
  // the section takes the line's and the network's, so each has to exist before the next is made.
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_alignment = addAlignment(L"Centreline");
    m_network = addNetwork(L"Storm");
    m_group = addGroup(L"G", m_alignment);
    // The -10.0 and 4.0 given here are read back later as the section's left and right offsets.
    m_line = addSampleLine(L"SL", m_group, -10.0, 0.0, 4.0);
    m_section = addSection(m_line, m_network);
  }
  // The cut records set straight into the object (the cut computation is not asked).
  void setRecords(std::vector<std::pair<OxDbObjectId, std::unique_ptr<PnSectionPartCut>>> records) {
    // The write open ends with this helper, so a test can open the same section for read straight
    // afterwards.
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    // Clearing first makes the argument the whole record set, with nothing left over from an
    // earlier fill.
    imp.partCuts().clear();
    // Ownership of each cut passes to the section here; the pointers cannot be copied, so callers
    // have to move their vector in.
    for (auto& [id, cut] : records) imp.partCuts().emplace(id, std::move(cut));
  }
  OxDbObjectId m_alignment;
  OxDbObjectId m_network;
  OxDbObjectId m_group;
  OxDbObjectId m_line;
  OxDbObjectId m_section;
};

TEST_F(SectionObject, MarkersCountFromOneAndFromFourAfterAClearAndResolveToTheirPart) {
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId view = addAlignment(L"view stand-in");
  // Read access is enough for adding and clearing markers as well as for finding them.
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  EXPECT_EQ(section->addMarker(pipe, 0, view), 1);
  EXPECT_EQ(section->addMarker(pipe, 1, view), 2);
  section->clearMarkers();
  // Two markers were given before the clear, yet the next one is 4 and not 1, so a number from an
  // old drawing pass cannot be taken for a new marker here.
  const std::int64_t marker = section->addMarker(pipe, 1, view);
  EXPECT_EQ(marker, 4);
  // Both start at 9, which is neither the expected kind nor the expected cut index, so the checks
  // below show that findMarker wrote them.
  std::uint32_t kind = 9;
  std::uint32_t cutIndex = 9;
  OxDbObjectId partId;
  OxDbObjectId viewId;
  EXPECT_FALSE(section->findMarker(1, kind, partId, cutIndex, viewId));
  ASSERT_TRUE(section->findMarker(marker, kind, partId, cutIndex, viewId));
  EXPECT_EQ(kind, PnSectionPartCut::kPipe);
  EXPECT_EQ(partId, pipe);
  EXPECT_EQ(cutIndex, 1u);
  EXPECT_EQ(viewId, view);
  {
    // The inner scope closes the pipe after the erase, before the marker is looked up again.
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    ASSERT_EQ(opened->erase(), Oxad::eOk);
  }
  // An erased part still resolves, with kind 0.
  ASSERT_TRUE(section->findMarker(marker, kind, partId, cutIndex, viewId));
  // The same marker gave kPipe before the erase, so the kind is worked out from the part at the
  // time of asking and is not stored with the marker.
  EXPECT_EQ(kind, 0u);
}

TEST_F(SectionObject, TheModeIsAlwaysFourAndEveryTransformIsRefused) {
  PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
  // The refused value must leave the mode as it was; setting the one accepted value succeeds and
  // changes nothing.
  EXPECT_EQ(section->setSectionMode(3), Oxad::eInvalidInput);
  EXPECT_EQ(section->getSectionMode(), Section::kSectionMode);
  EXPECT_EQ(section->setSectionMode(Section::kSectionMode), Oxad::eOk);
  // The object is open for write, so the refusal comes from the method itself and not from the
  // open mode.
  EXPECT_EQ(section->transformBy(OxGeMatrix3d::translation({1, 0, 0})), Oxad::eInvalidInput);
  // Starting at 7 shows that the 0 is really written by the call.
  std::uint64_t state = 7;
  EXPECT_TRUE(section->getSectionState(state));
  EXPECT_EQ(state, 0u);
}

TEST_F(SectionObject, APartAnchorHoldsTheClampedRatioTheUnitDirectionAndItsTargetInOrder) {
  const OxDbObjectId part = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId view = addAlignment(L"view stand-in");
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  // The first two fields go into the call; the stored ones are what the definition must hold
  // afterwards.
  struct Case {
    double ratio;
    OxGeVector3d direction;
    double storedRatio;
    OxGeVector3d storedDirection;
  };
  // The ratio is held within 0 to 1, so 2.5 becomes 1.0 and -0.2 becomes 0.0, while 0.4 stays. The
  // direction is divided by its length: (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
  const Case cases[] = {
      {2.5, {0, 0, 4}, 1.0, {0, 0, 1}},
      {-0.2, {3, 4, 0}, 0.0, {0.6, 0.8, 0}},
      {0.4, {0, 0, 0}, 0.4, {0, 0, 0}},  // a zero direction is kept as it is
  };
  for (const Case& c : cases) {
    // A new definition for each case keeps the values of the previous case out of the id list
    // compared below.
    PnFeatureAnchorDefinition definition;
    ASSERT_EQ(section->getPartAnchorDefinition(c.ratio, c.direction, PnvObjectPath::of(part), 2,
                                               PnvObjectPath::of(view), definition),
              Oxad::eOk);
    std::uint32_t kind = 0;
    ASSERT_TRUE(definition.getKind(kind));
    EXPECT_EQ(kind, Section::kSectionAnchorKind);
    EXPECT_EQ(definition.owner(), m_section);
    std::vector<std::uint32_t> ids;
    for (const PnAttribute& value : definition.values()) ids.push_back(value.id());
    // The vectors are compared element by element, so the order counts too: ratio, direction,
    // view, part, cut index.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0x02001026, 0x09001055, 0x1A001063, 0x1A001064, 0x01001025}));
    double ratio = -1.0;
    OxGeVector3d direction;
    std::int32_t cutIndex = -1;
    ASSERT_TRUE(definition.getReal(0x02001026, ratio));
    ASSERT_TRUE(definition.getVector(0x09001055, direction));
    ASSERT_TRUE(definition.getInt(0x01001025, cutIndex));
    EXPECT_DOUBLE_EQ(ratio, c.storedRatio);
    EXPECT_TRUE(direction.isEqualTo(c.storedDirection)) << c.ratio;
    EXPECT_EQ(cutIndex, 2);
    EXPECT_EQ(definition.findValue(0x1A001063)->objectIdValue(), view);
    EXPECT_EQ(definition.findValue(0x1A001064)->objectIdValue(), part);
  }
  // A null reference leaves the definition as it was.
  PnFeatureAnchorDefinition untouched;
  // This kind and the empty value list are the state that both refused calls below must leave in
  // place.
  untouched.setKind(0x7000);
  // The first call has an empty path for the part, the second a path made from an empty id for the
  // view; either one is enough for a refusal.
  EXPECT_EQ(section->getPartAnchorDefinition(0.5, {1, 0, 0}, PnvObjectPath{}, 0, PnvObjectPath::of(view), untouched),
            Oxad::eInvalidInput);
  EXPECT_EQ(section->getPartAnchorDefinition(0.5, {1, 0, 0}, PnvObjectPath::of(part), 0, PnvObjectPath::of({}),
                                             untouched),
            Oxad::eInvalidInput);
  std::uint32_t kind = 0;
  ASSERT_TRUE(untouched.getKind(kind));
  EXPECT_EQ(kind, 0x7000u);
  EXPECT_TRUE(untouched.values().empty());
}

TEST_F(SectionObject, RetargetingChangesOnlyTheTargetOfASectionAnchor) {
  const OxDbObjectId part = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId other = addPipe({0, 5, 0}, {10, 5, 0});
  const OxDbObjectId view = addAlignment(L"view 1");
  const OxDbObjectId otherView = addAlignment(L"view 2");
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  PnFeatureAnchorDefinition definition;
  ASSERT_EQ(section->getPartAnchorDefinition(0.25, {0, 1, 0}, PnvObjectPath::of(part), 0, PnvObjectPath::of(view),
                                             definition),
            Oxad::eOk);
  // Part, view and cut index are replaced, the index going from 0 to 3, while the ratio of 0.25
  // stays from the first call.
  ASSERT_EQ(section->retargetPartAnchorDefinition(PnvObjectPath::of(other), 3, PnvObjectPath::of(otherView), definition),
            Oxad::eOk);
  EXPECT_EQ(definition.findValue(0x1A001064)->objectIdValue(), other);
  EXPECT_EQ(definition.findValue(0x1A001063)->objectIdValue(), otherView);
  std::int32_t cutIndex = 0;
  double ratio = 0.0;
  definition.getInt(0x01001025, cutIndex);
  definition.getReal(0x02001026, ratio);
  EXPECT_EQ(cutIndex, 3);
  EXPECT_DOUBLE_EQ(ratio, 0.25);
  PnFeatureAnchorDefinition profile;
  // A definition of another kind is refused, and so is the one below that has no kind set at all.
  profile.setKind(0x6000);
  EXPECT_EQ(section->retargetPartAnchorDefinition(PnvObjectPath::of(other), 3, PnvObjectPath::of(view), profile),
            Oxad::eInvalidInput);
  PnFeatureAnchorDefinition noKind;
  EXPECT_EQ(section->retargetPartAnchorDefinition(PnvObjectPath::of(other), 3, PnvObjectPath::of(view), noKind),
            Oxad::eInvalidInput);
  // An accepted kind is copied to the output and a refused one sets it to 0, so the output is
  // written in both cases.
  std::uint32_t out = 5;
  EXPECT_TRUE(Section::isSectionAnchorKind(0x8000, out));
  EXPECT_EQ(out, 0x8000u);
  EXPECT_FALSE(Section::isSectionAnchorKind(0x7000, out));
  EXPECT_EQ(out, 0u);
}

TEST_F(SectionObject, WithoutAProviderTheIdListsFollowTheRequest) {
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  // The id lists below hold only while the drawing has no class record for the section, so that
  // condition is checked first.
  ASSERT_EQ(PnvClassRecords::obtain(&db, Section::desc()), nullptr);
  std::vector<std::uint32_t> ids;
  section->getAttributeIds(ids, PnAttributeRequest{});
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{PnCommonAttribute::kName}));

  // A value computed on request and a plain value among the pipe's ids.
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // The registry is one shared instance, so the ids may already be there from an earlier run of
  // this test in the same process.
  if (!registry.isDefined(0x2005A1F0)) registry.registerName(0x2005A1F0, L"TestComputedPipeValue", L"computed");
  if (!registry.isDefined(0x0205A1F1)) registry.registerName(0x0205A1F1, L"TestPlainPipeValue", L"plain");
  const PnvClassRecord* pipes = PnvClassRecords::obtain(&db, PnDbPipe::desc());
  ASSERT_NE(pipes, nullptr);
  // The expected list is the pipe class's ids in their own order without the value-object ones,
  // followed by six fixed ids.
  std::vector<std::uint32_t> expected;
  for (const std::uint32_t id : pipes->attributeIds(0))
    if (PnAttribute::kindOf(id) != PnAttribute::eValueObject) expected.push_back(id);
  // With equal sizes nothing would have been filtered out, and the comparison below would not test
  // the filter.
  ASSERT_NE(expected.size(), pipes->attributeIds(0).size()) << "the pipe list should hold value-object ids";
  for (const std::uint32_t id : {0x0205A151u, 0x0205A152u, 0x0205A153u, 0x0205A154u, 0x0205A155u, 0x0428012Cu})
    expected.push_back(id);
  // Modes 1 and 10 must give the same list for this code.
  for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{10}}) {
    PnAttributeRequest request;
    request.mode = mode;
    request.code = 0x0F00B45C;
    ids.clear();
    section->getAttributeIds(ids, request);
    EXPECT_EQ(ids, expected) << int(mode);
  }
  PnAttributeRequest other;
  // The mode is one that worked above, so only the changed code can account for the empty list.
  other.mode = 10;
  other.code = 0x0F00B43B;
  ids.clear();
  section->getAttributeIds(ids, other);
  EXPECT_TRUE(ids.empty());
  PnAttribute list;
  EXPECT_FALSE(Section::getAttributeIdList(0x0F00B45C, list, &db));
}

TEST_F(SectionObject, TheElevationRangeSpansEveryRecord) {
  {
    // With no records the call fails and leaves both outputs alone. The scope closes the section
    // before setRecords opens it for write.
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    double low = 100.0;
    double high = -100.0;
    EXPECT_EQ(section->getElevationRange(low, high), Oxad::eInvalidIndex);
    EXPECT_EQ(low, 100.0);
    EXPECT_EQ(high, -100.0);
  }
  const OxDbObjectId a = addPipe({0, 0, 0}, {1, 0, 0});
  const OxDbObjectId b = addPipe({0, 1, 0}, {1, 1, 0});
  const OxDbObjectId c = addPipe({0, 2, 0}, {1, 2, 0});
  std::vector<std::pair<OxDbObjectId, std::unique_ptr<PnSectionPartCut>>> records;
  // The last two numbers of each cut are its bounds. The lowest, 2, comes from the second record
  // and the highest, 9, from the first, so no single record gives the whole range.
  records.emplace_back(a, cutOf(1, 4, 9));
  records.emplace_back(b, cutOf(1, 2, 6));
  records.emplace_back(c, cutOf(2, 5, 7));
  setRecords(std::move(records));
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  double low = 0.0;
  double high = 0.0;
  ASSERT_EQ(section->getElevationRange(low, high), Oxad::eOk);
  EXPECT_EQ(low, 2.0);
  EXPECT_EQ(high, 9.0);
}

TEST_F(SectionObject, ASingleRecordWithItsBoundsReversedGivesThemSwapped) {
  std::vector<std::pair<OxDbObjectId, std::unique_ptr<PnSectionPartCut>>> records;
  // The bounds 12 and 10 are given high first; with one record there is no other to correct them,
  // so the range itself must put them in order.
  records.emplace_back(addPipe({0, 0, 0}, {1, 0, 0}), cutOf(1, 12, 10));
  setRecords(std::move(records));
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  double low = 0.0;
  double high = 0.0;
  ASSERT_EQ(section->getElevationRange(low, high), Oxad::eOk);
  EXPECT_EQ(low, 10.0);
  EXPECT_EQ(high, 12.0);
}

TEST_F(SectionObject, TheSectionViewAnchorWritesOnlyStationAndElevationForAStationRequest) {
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  struct Case {
    std::uint8_t kind;
    bool withObject;
    int type;
    bool written;
  };
  // The first case meets all three conditions: kind 3, an object present and type 6. Each of the
  // others breaks just one of them, and then nothing may be written.
  const Case cases[] = {{3, true, 6, true}, {2, true, 6, false}, {3, false, 6, false}, {3, true, 5, false}};
  for (const Case& c : cases) {
    EvRequestRecord request;
    request.kind = c.kind;
    const PnLandStationRequest object{c.type, 42.5};
    OxGePoint2d viewPoint(7, 7);
    double station = -1.0;
    double elevation = -1.0;
    OxGeVector3d direction(7, 7, 7);
    // The station comes from the request object, 42.5, and the elevation is set to 0.0; the view
    // point and direction keep their sevens in every case.
    section->getSectionViewAnchor(request, c.withObject ? &object : nullptr, viewPoint, station, elevation, direction);
    EXPECT_EQ(station, c.written ? 42.5 : -1.0);
    EXPECT_EQ(elevation, c.written ? 0.0 : -1.0);
    EXPECT_EQ(viewPoint, OxGePoint2d(7, 7));
    EXPECT_EQ(direction, OxGeVector3d(7, 7, 7));
  }
}

TEST_F(SectionObject, AnswersItsOwnAttributesAndTheSampleLineQueries) {
  {
    // The write open is closed before the section is opened again for read.
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    ASSERT_EQ(section->setName(L"Cut A"), Oxad::eOk);
    ASSERT_EQ(section->setDescription(L"across the main"), Oxad::eOk);
  }
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  EXPECT_EQ(section->getName(), L"Cut A");
  ASSERT_NE(section->getDescription(), nullptr);
  EXPECT_EQ(std::wstring(section->getDescription()), L"across the main");
  PnAttribute networkObject(0x0305C117);
  // A return of 1 means the attribute was answered; the next test gets 0 for one that was not.
  EXPECT_EQ(section->getAttribute(networkObject, nullptr), 1);
  EXPECT_EQ(networkObject.intValue(), 1);
  PnAttribute alignment(0x1005C10D);
  EXPECT_EQ(section->getAttribute(alignment, nullptr), 1);
  EXPECT_EQ(alignment.objectIdValue(), m_alignment);
  EXPECT_DOUBLE_EQ(section->getLeftOffset(), -10.0);
  EXPECT_DOUBLE_EQ(section->getRightOffset(), 4.0);
  EXPECT_TRUE(section->checkNameWithSampleLine(L"SL"));
  // The whole name has to match: "SL 2" begins with the line's name and is still refused.
  EXPECT_FALSE(section->checkNameWithSampleLine(L"SL 2"));
}

TEST_F(SectionObject, ReferenceAlignmentIsNotAnsweredWithoutTheGroup) {
  // The line gets an empty group id, which cuts the path from the section to an alignment.
  const OxDbObjectId orphanLine = addSampleLine(L"lone", OxDbObjectId());
  const OxDbObjectId orphan = addSection(orphanLine, m_network);
  PnOpenedObject<Section> section(orphan, OxDb::kForRead);
  PnAttribute alignment(0x1005C10D);
  EXPECT_EQ(section->getAttribute(alignment, nullptr), 0);
  // The offset needs only the sample line, so it is still answered; -8.0 is what a line made
  // without given offsets has.
  EXPECT_DOUBLE_EQ(section->getLeftOffset(), -8.0);
}

TEST_F(SectionObject, TheClassListsItsLiveObjectsWithTheirNames) {
  const OxDbObjectId second = addSection(m_line, m_network);
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    section->setName(L"one");
  }
  {
    PnOpenedObject<Section> section(second, OxDb::kForWrite);
    section->setName(L"two");
    // The second section is named before it is erased, so it is missing from the list because of
    // the erase and not for want of a name.
    section->erase();
  }
  Section::NameList list;
  Section::fillNameList(list, &db);
  EXPECT_EQ(list.db, &db);
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].first, L"one");
  EXPECT_EQ(list.entries[0].second, m_section);
}

}  // namespace
