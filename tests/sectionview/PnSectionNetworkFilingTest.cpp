// Filing section pipe networks: cut records, old part lists and label blocks, the upgrade after opening, exchange and display-rep records.
#include <gtest/gtest.h>

#include <set>

#include "PnSectionNetworkTestSupport.h"
#include "ev/EvDelegate.h"
#include "ev/EvObjectVersion.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "sectionview/PnDbDispRepSectionPipeNetwork.h"
#include "sectionview/PnSectionLabelSlots.h"
#include "win/ScratchFolder.h"

namespace {

// What the label creators were asked to make.
struct Made {
  bool pipe = false;
  OxDbObjectId styleId;
  OxDbObjectId sectionId;
  OxDbObjectId partId;
  std::uint32_t cutIndex = 0;
  OxDbObjectId viewId;
  double ratio = 0.0;
  OxDbObjectId labelId;
};
std::vector<Made> g_made;

// The template argument gives the two slots separate functions with one body, and so records which
// slot the upgrade called. Both append a real label, because the upgrade goes on to set the
// placement of the label it gets back.
template <bool Pipe>
PnDbFeatureLabel* makeLabel(bool, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                            const PnvObjectPath& part, std::uint32_t cutIndex, const PnvObjectPath& view, double ratio,
                            const OxGeVector3d&, OxDbDatabase* db, int, double, bool) {
  PnDbFeatureLabel* label = PnDbFeatureLabel::appendOpen(db, new PnDbPipeSectionLabel);
  // A path ends with the object itself, so the last id is the part or the view.
  Made made{Pipe, styleId, sectionId, part.ids.back(), cutIndex, view.ids.back(), ratio, {}};
  if (label != nullptr) made.labelId = label->objectId();
  g_made.push_back(made);
  return label;
}

// The slots are shared by the whole process. They are copied before being replaced and put back on
// destruction, so a test that ends early still leaves them as they were.
class FilledLabelSlots {
public:
  FilledLabelSlots() : m_saved(pnSectionLabelSlots()) {
    pnSectionLabelSlots().createPipeSectionLabel = &makeLabel<true>;
    pnSectionLabelSlots().createStructureSectionLabel = &makeLabel<false>;
    g_made.clear();
  }
  ~FilledLabelSlots() { pnSectionLabelSlots() = m_saved; }

private:
  PnSectionLabelSlots m_saved;
};

// Files section networks through a memory filer, either by writing and reading back the current
// code's own record or by laying out an older record value by value. The older layouts have to
// match what the reader takes at that version, in order and in type, since the record carries no
// names that could tell one value from another.
class SectionFiling : public pntest::SectionNetworkDrawing {
protected:
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_network = addNetwork(L"Storm");
    m_line = addSampleLine(L"SL", addGroup(L"G"));
    m_section = addSection(m_line, m_network);
    m_pipes[0] = addPipe({0, -5, 10}, {0, 5, 9});
    m_pipes[1] = addPipe({3, -5, 10}, {3, 5, 9});
    m_style = addAlignment(L"style stand-in");
    m_view = addAlignment(L"view stand-in");
  }
  // The section's record written at `version` and read back into the same object.
  Oxad::ErrorStatus roundTrip(std::int16_t version) {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(version);
    EXPECT_EQ(imp.vexOutFields(&filer, version), Oxad::eOk);
    // Back to the start, so that the read sees what was just written.
    filer.reset();
    // Emptied before the read: cuts found afterwards can only have come from the record.
    imp.partCuts().clear();
    return imp.vexInFields(&filer, version);
  }
  // Reads the record that `write` puts after the base's.
  template <class Write>
  Oxad::ErrorStatus readRecord(std::int16_t version, Write write) {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(version);
    // The qualified call writes the base class's part alone. The test then supplies the rest,
    // which the full reader takes up from there.
    EXPECT_EQ(imp.PnImpSection::vexOutFields(&filer, version), Oxad::eOk);
    write(filer);
    filer.reset();
    return imp.vexInFields(&filer, version);
  }
  // One cut record with a single point: part id, presence flag, kind, the two elevations, the
  // number of points, then the point with its own flag, position, station and direction.
  static void writeCut(OxDbMemoryFiler& filer, const OxDbObjectId& partId, double low, double high) {
    filer.writeSoftPointerId(OxDbSoftPointerId(partId));
    filer.writeBool(true);
    filer.writeUInt32(PnSectionPartCut::kPipe);
    filer.writeDouble(low);
    filer.writeDouble(high);
    filer.writeUInt32(1);
    filer.writeBool(true);
    filer.writePoint3d({1, 2, low});
    filer.writeDouble(1.5);
    filer.writeVector3d({1, 0, 0});
  }
  // Filed by the legacy item's own writer, so the data has the form that the same class reads back
  // at that version.
  void writeLabelData(OxDbMemoryFiler& filer, const std::vector<PnAttribute>& values, std::int16_t version) const {
    PnLandLegacyItem item;
    for (const PnAttribute& value : values) item.setAttribute(value, nullptr);
    ASSERT_EQ(item.dwgOutFields(&filer, version), Oxad::eOk);
  }
  // One list of the legacy block: one view, one part, one cut index, the given labels.
  void writeLabelList(OxDbMemoryFiler& filer, const OxDbObjectId& partId,
                      const std::vector<std::vector<PnAttribute>>& labels, std::int16_t version) const {
    // Three nested counts, for views, parts and cut indices, each 1 here, come before the number
    // of labels.
    filer.writeUInt32(1);
    filer.writeSoftPointerId(OxDbSoftPointerId(m_view));
    filer.writeUInt32(1);
    filer.writeSoftPointerId(OxDbSoftPointerId(partId));
    filer.writeUInt32(1);
    filer.writeUInt32(0);
    filer.writeUInt32(static_cast<std::uint32_t>(labels.size()));
    for (const std::vector<PnAttribute>& data : labels) {
      filer.writeVector3d({0, 1, 0});
      filer.writeDouble(0.5);
      // The flag says whether label data follows; an empty value list stands for a label that was
      // filed without any.
      filer.writeBool(!data.empty());
      if (!data.empty()) writeLabelData(filer, data, version);
    }
  }
  PnAttribute styleValue() const {
    PnAttribute value(0x1000B400);
    value.setObjectIdValue(m_style);
    return value;
  }
  // A version-500 record: one cut, then two styled structure labels (one dragged, one
  // offset) and, for pipes, one label without data and one without a style.
  void loadVersion500() {
    // The order is fixed: cuts, then the structure labels, then the pipe labels. Of the four
    // labels only the two in the structure list carry a style.
    ASSERT_EQ(readRecord(500,
                         [&](OxDbMemoryFiler& filer) {
                           filer.writeUInt32(1);
                           writeCut(filer, m_pipes[0], 9.0, 9.5);
                           PnAttribute dragged(0x0300B213);
                           dragged.setBoolValue(true);
                           PnAttribute point(0x0800B212);
                           point.setPointValue({5, 6, 0});
                           PnAttribute notDragged(0x0300B213);
                           notDragged.setBoolValue(false);
                           PnAttribute offset(0x0900B208);
                           offset.setVectorValue({1, 2, 0});
                           PnAttribute setting(0x0D00B219);
                           setting.setIntValue(3);
                           writeLabelList(filer, m_pipes[1], {{styleValue(), dragged, point},
                                                              {styleValue(), notDragged, offset, setting}}, 500);
                           PnAttribute unstyled(0x0D00B219);
                           unstyled.setIntValue(2);
                           writeLabelList(filer, m_pipes[0], {{}, {unstyled}}, 500);
                         }),
              Oxad::eOk);
  }
  // The reference outlasts the opening, so the tests use it for looking only and open the section
  // for write themselves when they change it.
  Imp& imp() {
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    return impOf(*section.get());
  }

  OxDbObjectId m_network;
  OxDbObjectId m_line;
  OxDbObjectId m_section;
  OxDbObjectId m_pipes[2];
  OxDbObjectId m_style;
  OxDbObjectId m_view;
};

TEST_F(SectionFiling, ARoundTripKeepsEveryRecordAndClosesUpNullPoints) {
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    imp.partCuts().emplace(m_pipes[0], cutOf(PnSectionPartCut::kPipe, 8.5, 9.25, {-2.0, 3.0}));
    auto structure = cutOf(PnSectionPartCut::kStructure, 4.0, 12.0, {1.0});
    // A null slot in front of the real point: two slots go in, and only the real point may come
    // back, now at index 0.
    structure->cutPoints.insert(structure->cutPoints.begin(), nullptr);
    imp.partCuts().emplace(m_pipes[1], std::move(structure));
  }
  ASSERT_EQ(roundTrip(evCurrentObjectVersion()), Oxad::eOk);
  const Imp::PartCutMap& cuts = imp().partCuts();
  ASSERT_EQ(cuts.size(), 2u);
  const PnSectionPartCut& pipe = *cuts.at(m_pipes[0]);
  EXPECT_EQ(pipe.partKind, PnSectionPartCut::kPipe);
  // Compared exactly, since the filer stores doubles without rounding them.
  EXPECT_EQ(pipe.lowElevation, 8.5);
  EXPECT_EQ(pipe.highElevation, 9.25);
  ASSERT_EQ(pipe.cutPoints.size(), 2u);
  EXPECT_EQ(pipe.cutPoints[1]->station, 3.0);
  EXPECT_EQ(pipe.cutPoints[1]->position, OxGePoint3d(3.0, 1.0, 8.5));
  EXPECT_EQ(pipe.cutPoints[1]->direction, OxGeVector3d(1, 0, 0));
  // Not filed: a point read from a drawing has no crossing kind until the next recompute.
  EXPECT_EQ(pipe.cutPoints[0]->crossingKind, PnSectionCutPoint::kNone);
  const PnSectionPartCut& structure = *cuts.at(m_pipes[1]);
  EXPECT_EQ(structure.partKind, PnSectionPartCut::kStructure);
  ASSERT_EQ(structure.cutPoints.size(), 1u);
  ASSERT_NE(structure.cutPoints[0], nullptr);
  EXPECT_EQ(structure.cutPoints[0]->station, 1.0);
}

TEST_F(SectionFiling, ARepeatedPartKeepsItsFirstRecordAndAnAbsentRecordIsNotStored) {
  ASSERT_EQ(readRecord(600,
                       [&](OxDbMemoryFiler& filer) {
                         // Three entries are counted but only one can be stored: the second
                         // repeats a part, and the third ends after its false flag.
                         filer.writeUInt32(3);
                         writeCut(filer, m_pipes[0], 1.0, 2.0);
                         writeCut(filer, m_pipes[0], 5.0, 6.0);
                         filer.writeSoftPointerId(OxDbSoftPointerId(m_pipes[1]));
                         filer.writeBool(false);
                       }),
            Oxad::eOk);
  const Imp::PartCutMap& cuts = imp().partCuts();
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts.at(m_pipes[0])->lowElevation, 1.0);
}

TEST_F(SectionFiling, Version400DropsTheOldPartListHasNoCutsAndWaitsForItsFirstUpdate) {
  ASSERT_EQ(readRecord(400,
                       [&](OxDbMemoryFiler& filer) {
                         // Old lists carry a signed count, unlike the unsigned one of the cut
                         // records, and two values after each id at this version.
                         filer.writeInt32(2);
                         for (const OxDbObjectId& id : m_pipes) {
                           filer.writeSoftPointerId(OxDbSoftPointerId(id));
                           filer.writeDouble(1.0);
                           filer.writeDouble(2.0);
                         }
                       }),
            Oxad::eOk);
  EXPECT_TRUE(imp().partCuts().empty());
  // The old version is kept as a sign that the section has not been updated since it was read. The
  // record holds no mode, so the section mode is set instead.
  EXPECT_EQ(imp().legacyVersion(), 400);
  EXPECT_EQ(imp().mode(), Section::kSectionMode);
}

TEST_F(SectionFiling, OldPartListEntriesCarryTwoValuesFromVersion359On) {
  struct Case {
    std::int16_t version;
    bool values;
  };
  // The two sides of the change. A reader that expected the values at 358 already would run past
  // the end of the record and not return eOk.
  for (const Case c : {Case{358, false}, Case{359, true}}) {
    ASSERT_EQ(readRecord(c.version,
                         [&](OxDbMemoryFiler& filer) {
                           filer.writeInt32(1);
                           filer.writeSoftPointerId(OxDbSoftPointerId(m_pipes[0]));
                           if (c.values) {
                             filer.writeDouble(1.0);
                             filer.writeDouble(2.0);
                           }
                         }),
              Oxad::eOk)
        << c.version;
    EXPECT_EQ(imp().legacyVersion(), c.version);
  }
}

TEST_F(SectionFiling, DamagedCountsStopTheReadWithAnError) {
  // A negative old part count, and counts larger than the record could hold.
  EXPECT_NE(readRecord(400, [&](OxDbMemoryFiler& filer) { filer.writeInt32(-1); }), Oxad::eOk);
  // The record ends right after a count of some two thousand million, so the read must fail
  // instead of working through it.
  EXPECT_NE(readRecord(600, [&](OxDbMemoryFiler& filer) { filer.writeUInt32(0x7FFFFFFF); }), Oxad::eOk);
  EXPECT_NE(readRecord(500,
                       [&](OxDbMemoryFiler& filer) {
                         // No cuts, so the count that follows is the one of the label block.
                         filer.writeUInt32(0);
                         filer.writeUInt32(0x10000000);
                       }),
            Oxad::eOk);
  EXPECT_NE(readRecord(600,
                       [&](OxDbMemoryFiler& filer) {
                         filer.writeUInt32(2);  // a second entry that is not there
                         writeCut(filer, m_pipes[0], 1.0, 2.0);
                       }),
            Oxad::eOk);
}

TEST_F(SectionFiling, Version500ReadsCutsAndLabelsAndIsRegisteredForTheUpgrade) {
  EvDrawingRecord* record = getNetworkServices()->getDrawingRecord(&db);
  ASSERT_NE(record, nullptr);
  // Entries from earlier reads would spoil the count below, so the list starts empty.
  record->clear();
  loadVersion500();
  ASSERT_EQ(record->entries().size(), 1u);
  EXPECT_EQ(record->entries()[0].id, m_section);
  EXPECT_EQ(record->entries()[0].version, 500);
  EXPECT_EQ(imp().partCuts().size(), 1u);
  // Two labels were filed, but under one view, part and cut index, so the map has a single entry.
  EXPECT_EQ(imp().legacyStructureLabels().size(), 1u);
  EXPECT_EQ(imp().legacyPipeLabels().size(), 1u);
  // No version is left waiting here, unlike the old part lists of version 400: a record of 500
  // brings its cuts along.
  EXPECT_EQ(imp().legacyVersion(), 0);
  EXPECT_EQ(imp().mode(), Section::kSectionMode);
  record->clear();
}

TEST_F(SectionFiling, TheModeReadFromVersion524OnIsKept) {
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    // Any value other than the section mode will do, as it shows whether the filed mode or the
    // default was taken.
    impOf(*section.get()).setMode(7);
  }
  ASSERT_EQ(roundTrip(600), Oxad::eOk);
  EXPECT_EQ(imp().mode(), 7u);
  // At 523 the mode is not in the record. The object still holds 7 from the read before, so the
  // reader has to set the section mode itself.
  ASSERT_EQ(roundTrip(523), Oxad::eOk);
  EXPECT_EQ(imp().mode(), Section::kSectionMode);
}

TEST_F(SectionFiling, TheUpgradeMakesALabelOfEachStyledLegacyLabelAndEmptiesTheMaps) {
  loadVersion500();
  const FilledLabelSlots slots;
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    // The result counts the labels made: two of the four filed, as the one without data and the
    // one without a style are dropped.
    EXPECT_EQ(section->upgradeLegacyData(), 2);
  }
  ASSERT_EQ(g_made.size(), 2u);
  for (const Made& made : g_made) {
    EXPECT_FALSE(made.pipe);  // the structure list first; the pipe list has no styled label
    EXPECT_EQ(made.styleId, m_style);
    EXPECT_EQ(made.sectionId, m_section);
    EXPECT_EQ(made.partId, m_pipes[1]);
    EXPECT_EQ(made.viewId, m_view);
    EXPECT_EQ(made.ratio, 0.5);
  }
  PnOpenedObject<PnDbFeatureLabel> dragged(g_made[0].labelId, OxDb::kForRead);
  EXPECT_TRUE(dragged->placement().dragged);
  EXPECT_EQ(dragged->placement().draggedLocation, OxGePoint3d(5, 6, 0));
  // This label filed no setting, so the upgrade falls back to 1; the second label keeps the 3 it
  // was filed with.
  EXPECT_EQ(dragged->placement().enumerationSetting, 1);
  EXPECT_EQ(dragged->placement().realSetting, 0.0);
  PnOpenedObject<PnDbFeatureLabel> offset(g_made[1].labelId, OxDb::kForRead);
  EXPECT_FALSE(offset->placement().dragged);
  EXPECT_EQ(offset->placement().offset, OxGeVector3d(1, 2, 0));
  EXPECT_EQ(offset->placement().enumerationSetting, 3);
  EXPECT_TRUE(imp().legacyStructureLabels().empty());
  EXPECT_TRUE(imp().legacyPipeLabels().empty());
}

TEST_F(SectionFiling, WithoutTheLabelCreatorsTheLegacyLabelsWait) {
  loadVersion500();
  const PnSectionLabelSlots saved = pnSectionLabelSlots();
  // Default slots hold no creators. They are put back once the section is closed, so the later
  // tests find them unchanged.
  pnSectionLabelSlots() = PnSectionLabelSlots();
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    EXPECT_EQ(section->upgradeLegacyData(), 0);
  }
  pnSectionLabelSlots() = saved;
  // Nothing is thrown away when no label can be made: the entry stays for a later upgrade.
  EXPECT_EQ(imp().legacyStructureLabels().size(), 1u);
}

TEST_F(SectionFiling, TheDrawingOpenedStepUpgradesTheRecordedSections) {
  loadVersion500();
  const FilledLabelSlots slots;
  ASSERT_NE(pnFrameCallbacks().updateSectionPipeNetworksOnEvent, nullptr);
  // Ids that are null or of another class are passed over.
  pnFrameCallbacks().updateSectionPipeNetworksOnEvent({OxDbObjectId(), m_pipes[0], m_section});
  // Two labels, the same as the direct upgrade gives, so the null id and the pipe in the list
  // neither stopped the step nor added anything.
  EXPECT_EQ(g_made.size(), 2u);
  EXPECT_TRUE(imp().legacyStructureLabels().empty());
}

TEST_F(SectionFiling, ASavedAndReopenedDrawingKeepsTheSectionAndItsCuts) {
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    section->setName(L"Kept");
    impOf(*section.get()).partCuts().emplace(m_pipes[0], cutOf(PnSectionPartCut::kPipe, 8.0, 9.0, {2.5}));
  }
  ScratchFolder folder;
  const auto path = folder.path() / "sections.oxd";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  // Built without the usual starting contents, as the file read next supplies them.
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(Section::getAllSectionPipeNetworkIds(ids, &reopened));
  ASSERT_EQ(ids.size(), 1u);
  PnOpenedObject<Section> section(ids[0], OxDb::kForRead);
  EXPECT_EQ(section->getName(), L"Kept");
  EXPECT_EQ(section->getSectionMode(), Section::kSectionMode);
  EXPECT_FALSE(section->sampleLineId().isNull());
  const Imp::PartCutMap& cuts = impOf(*section.get()).partCuts();
  ASSERT_EQ(cuts.size(), 1u);
  // Reached through begin() because the reopened drawing has ids of its own: the key is the pipe's
  // id there, not m_pipes[0].
  ASSERT_EQ(cuts.begin()->second->cutPoints.size(), 1u);
  EXPECT_EQ(cuts.begin()->second->cutPoints[0]->station, 2.5);
}

TEST_F(SectionFiling, ExchangeFilesAreRefusedAndOtherExchangeFilersGetTheMarkers) {
  PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(section->dxfOutFields(&onDisk), Oxad::eNotImplemented);
  // Refused before the first item is written, so the exchange file holds no partial record.
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(impOf(*section.get()).zexOutFields(&onDisk, 600), Oxad::eNotImplemented);
  EXPECT_EQ(section->dxfInFields(&onDisk), Oxad::eBadDxfSequence);
  EXPECT_EQ(impOf(*section.get()).zexInFields(&onDisk, 600), Oxad::eBadDxfSequence);
  // A bag filer works in memory and is not refused, though it gets only the class markers and none
  // of the cuts is looked for here.
  OxDbDxfBagFiler bag;
  ASSERT_EQ(section->dxfOutFields(&bag), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  ASSERT_GE(markers.size(), 2u);
  // The public class's marker comes last, after those of its bases and of the implementation
  // object.
  EXPECT_EQ(markers.back(), L"PnDbSectionPipeNetwork");
  EXPECT_NE(std::find(markers.begin(), markers.end(), L"PnImpSectionPipeNetwork"), markers.end());
  bag.reset();
  EXPECT_EQ(section->dxfInFields(&bag), Oxad::eOk);
}

TEST_F(SectionFiling, TheDisplayRepresentationRefusesRecordsOutsideItsVersions) {
  struct Case {
    std::int16_t version;
    Oxad::ErrorStatus status;
  };
  const std::int16_t current = PnDbDispRepSectionPipeNetwork::gCurrentVersion;
  // 127 is the oldest version accepted and the current one the newest; the values just outside
  // both ends must be refused.
  for (const Case c : {Case{120, Oxad::eUnsupportedVersion}, Case{126, Oxad::eUnsupportedVersion},
                       Case{127, Oxad::eOk}, Case{current, Oxad::eOk},
                       Case{static_cast<std::int16_t>(current + 1), Oxad::eUnsupportedVersion}}) {
    PnDbDispRepSectionPipeNetwork written;
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    // The base part is written by the qualified call and the version by hand, since the class's
    // own writer would leave no choice of version.
    ASSERT_EQ(written.PnDbDispRep::dwgOutFields(&filer), Oxad::eOk);
    filer.writeInt16(c.version);
    filer.reset();
    PnDbDispRepSectionPipeNetwork read;
    EXPECT_EQ(read.dwgInFields(&filer), c.status) << c.version;
  }
  PnDbDispRepSectionPipeNetwork rep;
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(rep.dxfOutFields(&onDisk), Oxad::eNotImplemented);
  EXPECT_EQ(rep.dxfInFields(&onDisk), Oxad::eBadDxfSequence);
  EXPECT_EQ(onDisk.filerStatus(), Oxad::eBadDxfSequence) << "the exchange file is told why it was refused";
  EXPECT_FALSE(onDisk.errorMessage().empty());
}

}  // namespace
