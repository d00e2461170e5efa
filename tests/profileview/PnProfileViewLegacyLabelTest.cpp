// Old records' label items of profile-view parts becoming label objects, through the labels' slots, and the drawing-opened step.
#include <gtest/gtest.h>

#include <set>

#include "ev/EvDelegate.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnNetworkServicesImp.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvLayerNames.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "profileview/PnProfileViewEvents.h"
#include "profileview/PnProfileViewSlots.h"

namespace {

using Part = PnDbGraphProfileNetworkPart;
using Imp = PnImpGraphProfileNetworkPart;

// What the creators were asked to make.
struct Made {
  bool pipe = false;
  OxDbObjectId styleId;
  OxDbObjectId partId;
  OxDbObjectId viewId;
  double value = 0.0;  // position or parameter
  OxDbObjectId labelId;
};
// The creators are free functions with no state of their own, so they leave their record here.
// FilledSlots empties it, and each test then reads it in the order the calls came in.
std::vector<Made> g_made;

// Takes the record by value so that the new label's id can be filled in before it is stored. A
// failed append is still recorded, with a null labelId, so the size of g_made counts requests and
// not labels.
PnDbFeatureLabel* makeLabel(Made made) {
  PnDbFeatureLabel* label = PnDbFeatureLabel::appendOpen(made.partId.database(), new PnDbStructureProfileLabel);
  if (label != nullptr) made.labelId = label->objectId();
  g_made.push_back(made);
  return label;
}

// Keeps only the ids and the position of what it is given. The position comes by pointer and is
// read at once, so the caller must pass a real one; the structure creator below gets its parameter
// by value instead.
PnDbFeatureLabel* createPipeLabel(bool, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                  const std::vector<OxDbObjectId>&, const OxDbObjectId& viewId,
                                  const std::vector<OxDbObjectId>&, const double* position, OxDbDatabase*, int,
                                  double) {
  return makeLabel({true, styleId, partId, viewId, *position, {}});
}

PnDbFeatureLabel* createStructureLabel(bool, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                       const std::vector<OxDbObjectId>&, const OxDbObjectId& viewId,
                                       const std::vector<OxDbObjectId>&, double parameter, const OxGeVector3d&,
                                       OxDbDatabase*, int, double) {
  return makeLabel({false, styleId, partId, viewId, parameter, {}});
}

Oxad::ErrorStatus setAlignment(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) {
  return label->setReferenceAlignment(alignmentId);
}

// The labels' slots for the length of a test.
class FilledSlots {
public:
  // The member initializer copies the current slots before the body overwrites them. Clearing
  // g_made here means the counts in a test start from zero, whatever an earlier test left.
  FilledSlots() : m_saved(pnProfileViewSlots()) {
    pnProfileViewSlots().createPipeProfileLabel = &createPipeLabel;
    pnProfileViewSlots().createStructureProfileLabel = &createStructureLabel;
    pnProfileViewSlots().setReferenceAlignment = &setAlignment;
    g_made.clear();
  }
  // Runs on an early return from a failed ASSERT too, so these creators cannot leak into the next
  // test.
  ~FilledSlots() { pnProfileViewSlots() = m_saved; }

private:
  PnProfileViewSlots m_saved;
};

class LegacyProfileLabels : public pntest::PlacedPartsDrawing {
protected:
  // The base has to be set up first, since the helpers add to its drawing. The style and the views
  // are plain alignments: the creators here merely store their ids, and m_style also serves as an
  // id of the wrong class in the later tests.
  void SetUp() override {
    pntest::PlacedPartsDrawing::SetUp();
    m_style = addAlignment(L"style stand-in");
    m_alignment = addAlignment(L"Reference");
    m_views[0] = addAlignment(L"view 1");
    m_views[1] = addAlignment(L"view 2");
    m_partId = addPartOf(addPipe({0, 0, 0}, {10, 0, 0}));
  }
  // Makes the layer before putting the part on it. The layer matters later: a converted label is
  // expected to take over the layer of its part.
  OxDbObjectId addPartOf(const OxDbObjectId& networkPartId) {
    const OxDbObjectId id = pntest::addProfilePartFor(db, networkPartId);
    OxDbObjectId layerId;
    EXPECT_EQ(PnvLayerNames::getOrCreate(&db, L"PROFILE-PARTS", L"0", layerId), Oxad::eOk);
    PnOpenedObject<Part> opened(id, OxDb::kForWrite);
    EXPECT_EQ(opened->setLayer(L"PROFILE-PARTS"), Oxad::eOk);
    return id;
  }
  // An ASSERT in here leaves this helper alone; the caller goes on writing after a failure. The
  // version handed to dwgOutFields must be the one the record is read back with.
  static void writeItem(OxDbMemoryFiler& filer, const std::vector<PnAttribute>& values) {
    PnLandLegacyItem item;
    for (const PnAttribute& value : values) item.setAttribute(value, nullptr);
    ASSERT_EQ(item.dwgOutFields(&filer, 515), Oxad::eOk);
  }
  // The attribute that decides whether an entry becomes a label: the entry written without it
  // yields none.
  PnAttribute style() const {
    PnAttribute value(0x1000B400);
    value.setObjectIdValue(m_style);
    return value;
  }
  // A version-515 record: two structure entries in view 1 (the second without a style),
  // one dragged pipe entry in view 2.
  void loadOldRecord() {
    PnOpenedObject<Part> part(m_partId, OxDb::kForWrite);
    Imp& imp = *Imp::cast(part->implementation());
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(515);
    // The write order must mirror what vexInFields reads: the base's fields, the network part id,
    // the structure table, then the pipe table. One value too many or too few shifts everything
    // behind it.
    ASSERT_EQ(imp.PnImpGraphProfileNetworkPartBase::vexOutFields(&filer, 515), Oxad::eOk);
    filer.writeHardPointerId(OxDbHardPointerId(part->getNetworkPartId()));
    // Each table is a count of views, then for each view its id, a count of entries and the
    // entries. Here that is 1 view with 2 entries, each a vector, a parameter and an item.
    filer.writeUInt32(1);
    filer.writeSoftPointerId(OxDbSoftPointerId(m_views[0]));
    filer.writeUInt32(2);
    PnAttribute alignment(0x1005C10D);
    alignment.setObjectIdValue(m_alignment);
    for (const bool styled : {true, false}) {
      filer.writeVector3d({0, 1, 0});
      filer.writeDouble(0.25);
      if (styled) writeItem(filer, {style(), alignment});
      else writeItem(filer, {alignment});
    }
    // The pipe table has the same shape, but an entry starts with a single position and has no
    // vector: 1 view, 1 entry, position 0.75.
    filer.writeUInt32(1);
    filer.writeSoftPointerId(OxDbSoftPointerId(m_views[1]));
    filer.writeUInt32(1);
    filer.writeDouble(0.75);
    PnAttribute dragged(0x0300B213);
    dragged.setBoolValue(true);
    PnAttribute position(0x0800B212);
    position.setPointValue({5, 6, 0});
    PnAttribute setting(0x0D00B219);
    setting.setIntValue(3);
    writeItem(filer, {style(), dragged, position, setting});
    // Goes back to the start, so that the same filer now hands out what was just written.
    filer.reset();
    ASSERT_EQ(imp.vexInFields(&filer, 515), Oxad::eOk);
    // The tables are counted by view: the two structure entries share view 1 and give a size of 1,
    // not 2.
    ASSERT_EQ(imp.legacyStructureLabels().size(), 1u);
    ASSERT_EQ(imp.legacyPipeLabels().size(), 1u);
  }
  // Adds up views, not entries: after loadOldRecord the answer is 1 + 1 = 2, although three
  // entries were read.
  std::size_t keptItems() {
    PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
    const Imp& imp = *Imp::cast(part->implementation());
    return imp.legacyStructureLabels().size() + imp.legacyPipeLabels().size();
  }
  static PnFeatureLabelPlacement placementOf(const OxDbObjectId& labelId) {
    PnOpenedObject<PnDbFeatureLabel> label(labelId, OxDb::kForRead);
    return label->placement();
  }

  OxDbObjectId m_style;
  OxDbObjectId m_alignment;
  OxDbObjectId m_views[2];
  OxDbObjectId m_partId;
};

TEST_F(LegacyProfileLabels, StyledItemsBecomeLabelsWithTheirValuesAndTheTablesEmpty) {
  loadOldRecord();
  const FilledSlots slots;
  {
    PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
    // Three entries go in and two labels come out, one structure and one pipe. The part is open
    // for read only, yet the call also empties its tables.
    EXPECT_EQ(part->convertLegacyLabels(), 2);
  }
  ASSERT_EQ(g_made.size(), 2u);
  // Structures first: the styled entry only, at its parameter.
  EXPECT_FALSE(g_made[0].pipe);
  EXPECT_EQ(g_made[0].styleId, m_style);
  EXPECT_EQ(g_made[0].partId, m_partId);
  EXPECT_EQ(g_made[0].viewId, m_views[0]);
  EXPECT_EQ(g_made[0].value, 0.25);
  const PnFeatureLabelPlacement structure = placementOf(g_made[0].labelId);
  EXPECT_EQ(structure.referenceAlignmentId, m_alignment);
  EXPECT_EQ(structure.enumerationSetting, 1);  // absent: 1
  EXPECT_FALSE(structure.dragged);
  // The pipe entry: dragged to its position, its setting passed on.
  EXPECT_TRUE(g_made[1].pipe);
  EXPECT_EQ(g_made[1].viewId, m_views[1]);
  EXPECT_EQ(g_made[1].value, 0.75);
  const PnFeatureLabelPlacement pipe = placementOf(g_made[1].labelId);
  EXPECT_TRUE(pipe.dragged);
  EXPECT_EQ(pipe.draggedLocation, OxGePoint3d(5, 6, 0));
  EXPECT_EQ(pipe.enumerationSetting, 3);
  {
    PnOpenedObject<PnDbFeatureLabel> label(g_made[1].labelId, OxDb::kForRead);
    EXPECT_EQ(label->layer(), L"PROFILE-PARTS");
  }
  // The entry without a style is gone as well, although it made no label; conversion does not keep
  // it for another try.
  EXPECT_EQ(keptItems(), 0u);
  // Again: nothing left to convert.
  PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
  EXPECT_EQ(part->convertLegacyLabels(), 0);
  EXPECT_EQ(g_made.size(), 2u);
}

TEST_F(LegacyProfileLabels, WithoutTheLabelCreatorsTheItemsAreKept) {
  loadOldRecord();
  const PnProfileViewSlots saved = pnProfileViewSlots();
  // Empty slots stand for a program in which no label creators are registered. Conversion must
  // then answer 0 and leave both tables alone, so that a later run can still convert them.
  pnProfileViewSlots() = PnProfileViewSlots();
  {
    PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
    EXPECT_EQ(part->convertLegacyLabels(), 0);
  }
  pnProfileViewSlots() = saved;
  EXPECT_EQ(keptItems(), 2u);
}

TEST_F(LegacyProfileLabels, TheDrawingOpenedStepConvertsThePartsOnTheMigrationList) {
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // Cleared first, so that the one entry counted below can come only from reading the old record.
  record->clear();
  loadOldRecord();  // reading the old record put the part on the list
  ASSERT_EQ(record->entries().size(), 1u);
  const FilledSlots slots;
  std::uint32_t before = 0;
  {
    // Read in a scope of its own, which closes the part before the step below has to open it.
    PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
    before = part->updateRequestCount();
  }
  auto* services = static_cast<PnNetworkServicesImp*>(getNetworkServices());
  services->eventReactor()->openNetworkPartsOfDrawing(&db);
  EXPECT_EQ(g_made.size(), 2u);
  EXPECT_EQ(keptItems(), 0u);
  PnOpenedObject<Part> part(m_partId, OxDb::kForRead);
  EXPECT_GT(part->updateRequestCount(), before);
  // Ids of other classes on the list are passed over.
  updateProfileNetworkPartsOnEvent({m_style, m_partId});
  EXPECT_EQ(g_made.size(), 2u);
}

TEST_F(LegacyProfileLabels, TheLandHooksAnswerThroughTheProfileParts) {
  using NetworkPartIds = int (*)(const std::vector<OxDbObjectId>&, std::vector<OxDbObjectId>&);
  using OpenAndNotify = Oxad::ErrorStatus (*)(const OxDbObjectId&);
  // The hooks are kept under another type and cast back here. Nothing checks the cast, so the two
  // signatures above must match the registered functions exactly; calling through a wrong one is
  // undefined behaviour.
  const auto ids = reinterpret_cast<NetworkPartIds>(pnFrameCallbacks().profileNetworkPartIds);
  const auto notify = reinterpret_cast<OpenAndNotify>(pnFrameCallbacks().profilePartOpenAndNotify);
  ASSERT_NE(ids, nullptr);
  ASSERT_NE(notify, nullptr);
  ASSERT_NE(pnFrameCallbacks().profilePartElevationRange, nullptr);
  std::vector<OxDbObjectId> networkParts;
  // The return value is not the number of ids found: two ids go in and 2 comes back, while the
  // alignment adds nothing and only one network part is listed.
  EXPECT_EQ(ids({m_partId, m_style}, networkParts), 2);
  ASSERT_EQ(networkParts.size(), 1u);
  EXPECT_EQ(notify(m_partId), Oxad::eOk);
  EXPECT_EQ(notify(m_style), Oxad::eWrongObjectType);
}

}  // namespace
