// Keeping section pipe networks current: notifications, commands, deferred updates, refresh, audit, copies, listing, references.
#include <gtest/gtest.h>

#include "PnSectionNetworkTestSupport.h"
#include "ev/EvEventRecorder.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbObjectReactor.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxEditor.h"
#include "pnv/PnBaseServices.h"

namespace {

// Counts the write openings of the object it watches that changed it.
class ChangeCounter : public OxDbObjectReactor {
public:
  // Each notification adds one, so the tests read the count as zero or more than zero and don't
  // rely on how often an action opens the object.
  void openedForModify(const OxDbObject*) override { ++count; }
  int count = 0;
};

// What the command line said while it lives.
class CapturedCommandLine {
public:
  CapturedCommandLine() {
    // The sink holds this object's address, so it has to be gone before the object is. The call
    // returns the sink it replaces, which the destructor puts back.
    m_saved = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { said += text; });
  }
  ~CapturedCommandLine() { OxEdCommandLine::setCaptureSink(m_saved); }
  std::wstring said;

private:
  OxEdCommandLine::Sink m_saved;
};

// The search resumes behind each match, so matches never overlap: "aa" occurs twice in "aaaa", not
// three times. The part must not be empty, or the position would not advance and the loop would
// not end.
std::size_t occurrences(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Starts each test with one section made through create() from a network, its group and a sample
// line. The tests then disturb one of these objects or call the section directly, and look at its
// erased state, the recorded events, the pending updates, the regeneration queue or the command
// line. The objects are held as ids and opened in short scopes, so that one opening ends before
// the next begins.
class SectionUpkeep : public pntest::SectionNetworkDrawing {
protected:
  void SetUp() override {
    SectionNetworkDrawing::SetUp();
    m_network = addNetwork(L"Storm");
    m_group = addGroup(L"G");
    m_line = addSampleLine(L"SL", m_group);
    ASSERT_EQ(create(m_line, m_group, sourceOf(m_network)), Oxad::eOk);
    // create() returns only a status, so the new section's id is read back from the line.
    m_section = sectionsOf(m_line).front();
    // Drops what building the fixture recorded, so a test sees only the events it causes itself.
    EvEventRecorder::clear();
  }
  bool sectionErased() const { return m_section.isErased(); }
  // Opens the section for read only, so a count above zero means that the action itself went on to
  // open it for write. The counter lives on this stack frame and must be taken off the section
  // before the return.
  int changesDuring(const std::function<void(Section&)>& action) {
    ChangeCounter counter;
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    section->addReactor(&counter);
    action(*section);
    section->removeReactor(&counter);
    return counter.count;
  }
  // A failed ASSERT leaves only this helper and not the calling test, which goes on with its own
  // checks.
  void erase(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    ASSERT_EQ(object->erase(), Oxad::eOk);
  }
  OxDbObjectId m_network;
  OxDbObjectId m_group;
  OxDbObjectId m_line;
  OxDbObjectId m_section;
};

// The test attaches no reactor itself, so the link that carries the erasure to the section has to
// exist after SetUp already.
TEST_F(SectionUpkeep, ErasingTheNetworkErasesTheSection) {
  ASSERT_FALSE(sectionErased());
  erase(m_network);
  EXPECT_TRUE(sectionErased());
}

TEST_F(SectionUpkeep, ErasingAPartTheSectionDoesNotCutIsRecordedAndGoesNoFurther) {
  const OxDbObjectId cut = addPipe({0, -5, 10}, {0, 5, 9});
  const OxDbObjectId uncut = addPipe({50, -5, 10}, {50, 5, 9});
  for (const OxDbObjectId& id : {cut, uncut}) {
    PnOpenedObject<OxDbObject> part(id, OxDb::kForWrite);
    // Both pipes notify the section, so the difference in events below comes from the cut records
    // alone.
    part->addPersistentReactor(m_section);
  }
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    // The record is entered by hand under the pipe's id, without a recompute. That entry is all
    // that makes this pipe a cut one.
    impOf(*section.get()).partCuts().emplace(cut, cutOf(PnSectionPartCut::kPipe, 9, 10, {0.0}));
  }
  EvEventRecorder::clear();
  erase(uncut);
  // The pipe without a cut record yields 52 and then 53, while the one with a record yields 52
  // alone. The section survives both erasures.
  EXPECT_EQ(EvEventRecorder::events(), (std::vector<int>{52, 53}));
  EvEventRecorder::clear();
  erase(cut);
  EXPECT_EQ(EvEventRecorder::events(), (std::vector<int>{52}));
  EXPECT_FALSE(sectionErased());
}

TEST_F(SectionUpkeep, OnlyTheStructureStyleCommandEndsWithoutARebuild) {
  struct Case {
    const wchar_t* command;
    bool rebuilds;
  };
  for (const Case c : {Case{L"PNEDITSTRUCTURESTYLE", false}, Case{L"pneditstructurestyle", false},
                       Case{L"PnEditStructureStyle", false}, Case{L"MOVE", true}, Case{L"PNEDITPIPESTYLE", true}}) {
    // Any write opening counts as a rebuild here. The three spellings of the exempt command show
    // that the comparison ignores case.
    EXPECT_EQ(changesDuring([&](Section& section) { section.commandEnded(c.command); }) > 0, c.rebuilds)
        << std::wstring(c.command).c_str();
  }
  // The exemption covers only a command that ended normally: the same name, cancelled or failed,
  // still changes the section.
  EXPECT_GT(changesDuring([](Section& section) { section.commandCancelled(L"PNEDITSTRUCTURESTYLE"); }), 0);
  EXPECT_GT(changesDuring([](Section& section) { section.commandFailed(L"PNEDITSTRUCTURESTYLE"); }), 0);
}

TEST_F(SectionUpkeep, WhileTheBaseServicesCollectUpdatesTheUpdateIsHandedOver) {
  PnBaseServices* services = getBaseServices();
  ASSERT_NE(services, nullptr);
  services->clearPendingUpdates();
  // Collecting is switched on for this drawing's database. The update then reports eOk although
  // the section was not opened for write, and its id lands in the pending list.
  services->setCollectingUpdates(&db, true);
  const int changes = changesDuring([&](Section& section) {
    PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForRead);
    EXPECT_EQ(section.updateFromSampleLine(line.get()), Oxad::eOk);
  });
  // Collecting is off again before the second update, so only the id still pending can hold that
  // one back.
  services->setCollectingUpdates(&db, false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(services->pendingUpdates(), (std::vector<OxDbObjectId>{m_section}));
  // Pending already: the object waits for the services.
  EXPECT_EQ(changesDuring([&](Section& section) {
              PnOpenedObject<PnDbSampleLine> line(m_line, OxDb::kForRead);
              EXPECT_EQ(section.updateFromSampleLine(line.get()), Oxad::eOk);
            }),
            0);
  // Emptied as at the start, so that no id of this drawing stays behind in the services.
  services->clearPendingUpdates();
}

TEST_F(SectionUpkeep, RefreshAfterAnOldRecordRecomputesAndQueuesARegeneration) {
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    Imp& imp = impOf(*section.get());
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    // The qualified call writes the base class's fields only. Together with the single zero after
    // them they form the version 400 record that the full vexInFields reads back.
    ASSERT_EQ(imp.PnImpSection::vexOutFields(&filer, 400), Oxad::eOk);
    filer.writeInt32(0);
    // Back to the beginning, so that reading starts at the first field written.
    filer.reset();
    ASSERT_EQ(imp.vexInFields(&filer, 400), Oxad::eOk);
    ASSERT_EQ(imp.legacyVersion(), 400);
  }
  // The queue is a shared instance. Emptying it first means that an entry found later was put
  // there by the refresh.
  OxDbRegenQueue::instance().clear();
  PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
  EXPECT_TRUE(section->refreshSection());
  EXPECT_TRUE(OxDbRegenQueue::instance().contains(m_section));
  // The refresh also resets the remembered version from 400 to 0.
  EXPECT_EQ(impOf(*section.get()).legacyVersion(), 0);
  OxDbRegenQueue::instance().clear();
}

TEST_F(SectionUpkeep, RefreshWithoutItsSampleLineDoesNothing) {
  // The section outlives its line and can still be opened, which is the state this test and the
  // audit test below need.
  erase(m_line);
  OxDbRegenQueue::instance().clear();
  PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
  EXPECT_FALSE(section->refreshSection());
  EXPECT_FALSE(OxDbRegenQueue::instance().contains(m_section));
}

TEST_F(SectionUpkeep, AnAuditErasesASectionWhoseSampleLineIsGoneWhenFixing) {
  erase(m_line);
  {
    // Without fixing, the audit counts the error but leaves the section in place, so the second
    // audit meets the same fault.
    OxDbAuditInfo report(false);
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    EXPECT_EQ(section->audit(&report), Oxad::eLeftErrorsUnfixed);
    EXPECT_EQ(report.numErrors(), 1);
    EXPECT_EQ(report.numFixes(), 0);
  }
  EXPECT_FALSE(sectionErased());
  OxDbAuditInfo fixing(true);
  {
    // A read opening is enough for the caller, even though this audit ends in the section's
    // erasure.
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    EXPECT_EQ(section->audit(&fixing), Oxad::eFixedAllErrors);
  }
  EXPECT_EQ(fixing.numFixes(), 1);
  EXPECT_TRUE(sectionErased());
}

TEST_F(SectionUpkeep, AnAuditOfASoundSectionFindsNothing) {
  OxDbAuditInfo report(true);
  PnOpenedObject<Section> section(m_section, OxDb::kForRead);
  EXPECT_EQ(section->audit(&report), Oxad::eOk);
  EXPECT_EQ(report.numErrors(), 0);
}

TEST_F(SectionUpkeep, CopyingSaysWhyOnceAndNeverMakesAClone) {
  for (const wchar_t* command : {L"COPY", L"MIRROR", L""}) {
    CapturedCommandLine line;
    if (*command != L'\0') oxedEditor()->commandWillStart(command);
    // A non-null marker that is never dereferenced: only a deepClone that writes null itself can
    // pass the check below.
    OxDbObject* clone = reinterpret_cast<OxDbObject*>(1);
    OxDbIdMapping map;
    {
      PnOpenedObject<Section> section(m_section, OxDb::kForRead);
      EXPECT_EQ(section->deepClone(nullptr, clone, map), Oxad::eOk);
    }
    if (*command != L'\0') oxedEditor()->commandEnded(command);
    EXPECT_EQ(clone, nullptr);
    // Counted after the command has ended, so a message given during the copy or at the end of the
    // command is included, and a repeated one would fail.
    EXPECT_EQ(occurrences(line.said, L"are not copied"), *command != L'\0' ? 1u : 0u)
        << std::wstring(command).c_str();
  }
}

TEST_F(SectionUpkeep, TheListingNamesTheSectionAndItsNetwork) {
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    section->setDescription(L"first cut");
  }
  CapturedCommandLine line;
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    section->list();
  }
  // The listed name joins the names of the group, the sample line and the network with " - ".
  EXPECT_NE(line.said.find(L"Name: G - SL - Storm"), std::wstring::npos) << line.said.c_str();
  EXPECT_NE(line.said.find(L"Description: first cut"), std::wstring::npos);
  EXPECT_NE(line.said.find(L"Sample line station: 0.000"), std::wstring::npos);
  EXPECT_NE(line.said.find(L"Network: Storm"), std::wstring::npos);
}

TEST_F(SectionUpkeep, TheReferencesAreTheNetworkTheCutPartsStylesAndTheSampleLine) {
  const OxDbObjectId pipe = addPipe({0, -5, 10}, {0, 5, 9});
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForWrite);
    impOf(*section.get()).partCuts().emplace(pipe, cutOf(PnSectionPartCut::kPipe, 9, 10, {0.0}));
  }
  EvReferenceCollector collector;
  {
    PnOpenedObject<Section> section(m_section, OxDb::kForRead);
    section->collectReferences(collector);
  }
  ASSERT_FALSE(collector.entries().empty());
  // The network has to be the first entry collected, not just one among them.
  EXPECT_EQ(collector.entries().front().id, m_network);
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kFirst).size(), 1u);  // the pipe's style
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kThird), (std::vector<OxDbObjectId>{m_line}));
}

}  // namespace
