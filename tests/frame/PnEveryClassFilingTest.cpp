// PnEveryClassFilingTest.cpp — one drawing holding an object of every stored class of the module, saved and reopened.
//
// The drawing is built the way users build one: a network laid out from a parts list with
// its styles and the design rules its parts ran, a profile view and a section view that
// show the parts, the section pipe networks of a sample line. A save files every object
// without opening it; the reopened drawing must give back every field each object filed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ev/EvClassRecord.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelTestSupport.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbBandStyleSetData.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandHooks.h"
#include "land/PnTableCellComponentsData.h"
#include "land/PnLandSectionViewFrame.h"
#include "land/PnSectionSourceRecord.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnDbImportStormSewerDefaults.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "partslist/PnNetworkLayoutTestSupport.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"
#include "rules/PnDbNetworkRule.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"
#include "win/WinText.h"

namespace {

// --- The classes. ------------------------------------------------------------------------

// Stored classes that only name what their derived classes share: the drawing holds
// objects of derived classes instead.
const wchar_t* const kBaseClasses[] = {
    L"PnDbNetworkBase",
    L"PnDbNetworkPartBase",
    L"PnDbNetworkPart",
    L"PnDbNetworkPartRules",
    L"PnDbPipeStyleBase",
    L"PnDbGraphProfileNetworkPartBase",
    L"PnDbPartSectionLabel",
    L"PnDbPartProfileLabel",
    L"PnDbPipeProfileLabelBase",
};

// Stored classes of which this drawing holds no object, each with the reason. The rows
// "not built yet" name the work that will make such objects: when it lands, it builds
// them into the drawing below and takes its rows out of this table.
struct AbsentClass {
  const wchar_t* className;
  const char* madeBy;
};
const AbsentClass kAbsentClasses[] = {
    {L"PnDbPipeStyleExtension", "only older drawings hold one: reading the pipe style takes it over and erases it"},
    {L"PnDbNetworkState", "lives in the base services' runtime-state container, never in a drawing"},
    {L"PnDbCrossingPipeProfileLabel", "this drawing's pipes run along its alignment: none crosses it"},
    {L"PnDbViewCrossingPipeProfileLabel", "profile labels of crossing pipes, not built yet"},
    {L"PnDbInterferenceCheck", "interference checks, not built yet"},
    {L"PnDbInterference", "interference checks, not built yet"},
};

const AbsentClass* absentRow(const std::wstring& name) {
  for (const AbsentClass& row : kAbsentClasses)
    if (name == row.className) return &row;
  return nullptr;
}

bool isBaseClass(const std::wstring& name) {
  for (const wchar_t* base : kBaseClasses)
    if (name == base) return true;
  return false;
}

// The module's classes that drawings store: those of its class records with a drawing
// file name.
std::vector<const OxRxClass*> moduleStoredClasses() {
  std::vector<const OxRxClass*> classes;
  for (const EvClassRecord* record : EvClassRecord::recordsOf(g_pnModuleInstance))
    if (const OxRxClass* cls = record->createdClass(); cls != nullptr && !cls->dxfName().empty()) classes.push_back(cls);
  return classes;
}

// --- What every object files. --------------------------------------------------------------

struct FiledObject {
  const OxRxClass* cls = nullptr;
  std::wstring className;
  std::vector<std::uint8_t> items;
};
using FiledObjects = std::map<std::uint64_t, FiledObject>;

// Every object of the drawing filed the way a save files it, but opened for read, as a
// user's command sees it: the fields it holds, whatever its writer does when unopened.
FiledObjects fileOpenedObjects(OxDbDatabase& db) {
  FiledObjects filed;
  for (const OxDbObjectId& id : db.objectIds(false)) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) {
      ADD_FAILURE() << "object " << winToUtf8(id.handle().toString()) << " does not open for read";
      continue;
    }
    FiledObject& entry = filed[id.handle().value()];
    entry.cls = object->isA();
    entry.className = entry.cls->name();
    OxDbFileFiler filer(&db);
    filer.setOutput(&entry.items);
    filer.setObjectVersion(object->objectVersion());
    EXPECT_EQ(object->dwgOutFields(&filer), Oxad::eOk) << winToUtf8(entry.className);
    object->close();
  }
  return filed;
}

// The records of a drawing file by handle: the item bytes the save filed.
std::map<std::uint64_t, std::vector<std::uint8_t>> savedRecords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OxDbDwgFile::Info info;
  EXPECT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  std::map<std::uint64_t, std::vector<std::uint8_t>> records;
  for (const OxDbDwgFile::RecordInfo& record : info.records)
    records[record.handle.value()].assign(bytes.begin() + static_cast<std::ptrdiff_t>(record.itemsOffset),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(record.itemsOffset + record.itemsSize));
  return records;
}

// The items of an item stream as text, one entry per item: its kind and its value.
std::vector<std::string> itemTexts(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  const auto take = [&](std::size_t size, auto& value) {
    std::memcpy(&value, bytes.data() + at, size);
    at += size;
  };
  while (at < bytes.size()) {
    const std::uint8_t kind = bytes[at++];
    std::ostringstream text;
    text.precision(17);
    text << "kind " << int(kind) << ": ";
    // Strings and bytes carry a 32-bit length and then that many bytes.
    const std::size_t payload = oxdbMinItemBytes(static_cast<OxDbItem::Type>(kind)) - 1;
    if (kind == OxDbItem::kString || kind == OxDbItem::kBytes) {
      std::uint32_t size = 0;
      if (at + 4 > bytes.size()) return texts;
      take(4, size);
      if (at + size > bytes.size()) return texts;
      text << '"' << std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + size))
           << '"';
      at += size;
      texts.push_back(text.str());
      continue;
    }
    if (at + payload > bytes.size()) return texts;
    const bool reals = kind == OxDbItem::kDouble || payload > 8;
    for (std::size_t part = 0; part < (payload > 8 ? payload / 8 : 1); ++part) {
      if (part > 0) text << ", ";
      if (reals) {
        double value = 0.0;
        take(8, value);
        text << value;
      } else {
        std::uint64_t value = 0;  // little-endian: the low bytes of the word
        take(payload, value);
        text << value;
      }
    }
    texts.push_back(text.str());
  }
  return texts;
}

// Where two item streams of one object first differ, for the failure message.
std::string firstDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual) {
  const std::vector<std::string> a = itemTexts(expected);
  const std::vector<std::string> b = itemTexts(actual);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "(no item)";
    const std::string right = i < b.size() ? b[i] : "(no item)";
    if (left != right) {
      std::string context;
      for (std::size_t j = i >= 6 ? i - 6 : 0; j < std::min(a.size(), i + 3); ++j) context += "\n    " + a[j];
      return "item " + std::to_string(i) + ": " + left + " became " + right + "; items around it:" + context;
    }
  }
  return "the same items in other bytes";
}

// --- What a read changes on purpose. ------------------------------------------------------

// A drawing-file read brings some objects to the current form whatever they held. The
// original is given that form through the objects' own operations before it is saved, so
// that every other field is held to the byte.
void giveReadForm(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  // A network read from a drawing file comes out marked as being of the current form,
  // and from then on files its two reference flags.
  db.appendObjectIdsOfClass(PnDbNetwork::desc(), ids);
  for (const OxDbObjectId& id : ids) {
    EvWriteScope<PnDbNetwork> network(id);
    ASSERT_TRUE(network.isOpen());
    PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
  }
  // A structure style read at any version holds the profile crop option, false when it
  // held none; the style collection's node is a structure style too.
  ids.clear();
  db.appendObjectIdsOfClass(PnDbStructureStyle::desc(), ids);
  for (const OxDbObjectId& id : ids) {
    EvWriteScope<PnDbStructureStyle> style(id);
    ASSERT_TRUE(style.isOpen());
    if (!PnStyleOptionTable::holds(*style.get(), PnStructureStyleOption::kProfileShowCropped)) {
      ASSERT_TRUE(PnStyleOptionTable::setInt(*style.get(), PnStructureStyleOption::kProfileShowCropped, 0));
    }
  }
}

// --- The drawing. ------------------------------------------------------------------------

// The pressure side makes constraints of its own class, which file as the base does.
class TiedConstraint : public PnDbGravityPressureConstraintBase {
public:
  explicit TiedConstraint(const OxDbObjectId& referenceId) : PnDbGravityPressureConstraintBase(referenceId) {}
  Oxad::ErrorStatus addConnection(const ConnectionRecord& record) override {
    recordsForWrite().push_back(record);
    return Oxad::eOk;
  }
};

class EveryClassDrawing : public laytest::LayoutDrawing {
protected:
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    std::filesystem::remove(file);
    laytest::LayoutDrawing::TearDown();
  }

  template <class T>
  OxDbObjectId append(T* object) {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
    object->close();
    return id;
  }

  // Three structures joined by two pipes, laid out from the parts list; each part then
  // runs its design rules, which gives the drawing its rule sets and the parts their
  // private rule copies.
  void layOut() {
    const OxGePoint3d places[] = {{0, 0, 100.0}, {40, 0, 99.0}, {80, 10, 98.0}};
    for (const OxGePoint3d& at : places) {
      OxDbObjectId id;
      ASSERT_EQ(addStructure(at, id), Oxad::eOk);
      structures.push_back(id);
    }
    for (std::size_t i = 0; i + 1 < structures.size(); ++i) {
      const OxGePoint3d from = places[i] - OxGeVector3d(0, 0, 2.0);
      const OxGePoint3d to = places[i + 1] - OxGeVector3d(0, 0, 2.1);
      OxDbObjectId id;
      addPipe(PnNetworkPartPlacement::atStructure(structures[i], from),
              PnNetworkPartPlacement::atStructure(structures[i + 1], to), id);
      ASSERT_FALSE(id.isNull());
      pipes.push_back(id);
    }
    commit();
    for (const OxDbObjectId& id : parts()) {
      EvWriteScope<PnDbNetworkPart> part(id);
      ASSERT_TRUE(part.isOpen());
      part->applyRules();
      part->validateRules();
    }
  }

  // An alignment through the structures and a profile view along it that shows every
  // part, with the network's band under it.
  void addProfileView() {
    auto* alignment = new PnDbAlignment;
    alignment->setName(L"Storm Alignment");
    alignment->setGeometry({{0, 0}, {40, 0}, {80, 10}}, 0.0);
    alignmentId = append(alignment);
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(0.0, -60.0);
    graph.datumElevation = 90.0;
    graph.verticalExaggeration = 5.0;
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    view->setGraph(graph, 90.0, 15.0);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, 5.0, false));
    viewId = append(view);
    for (const OxDbObjectId& id : parts()) {
      EvWriteScope<PnDbNetworkPart> part(id);
      ASSERT_EQ(part->addProfileView(viewId), Oxad::eOk);
    }
    const OxDbObjectId bandStyleId = PnDbGraphProfileStylePipeNetworkBand::getOrCreateDefault(&db, true);
    ASSERT_FALSE(bandStyleId.isNull());
    EvWriteScope<PnDbProfileView> open(viewId);
    PnDbProfileBandStyleSetData entry;
    entry.styleId = bandStyleId;
    entry.networkId = networkId;
    entry.height = 12.0;
    open->addBandEntry(entry);
  }

  // Plan labels of every pipe (at mid-pipe, on the pipe class's default layer) and of every
  // structure (beside it, east), from label styles of their own, the pipe labels measured
  // along the alignment.
  void addPlanLabels() {
    const OxDbObjectId pipeStyle = labeltest::addLabelStyle(&db, PnLabelId::kPipeLabelStyle, L"Pipe Name",
                                                            {{PnLabelId::kDefaultAnchorCode}});
    const OxDbObjectId structureStyle =
        labeltest::addLabelStyle(&db, PnLabelId::kStructureLabelStyle, L"Structure Name", {{0}});
    for (const OxDbObjectId& id : pipes) {
      double parameter = 0.5;
      PnDbPipeLabel* label = PnDbPipeLabel::create(false, pipeStyle, id, {}, parameter, &db, true);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->setReferenceAlignment(alignmentId), Oxad::eOk);
      label->close();
    }
    for (const OxDbObjectId& id : structures)
      ASSERT_FALSE(PnDbStructureLabel::create(structureStyle, id, {}, 1.0, OxGeVector3d(1, 0, 0), &db, true).isNull());
    // A spanning label over the pipes and structures, drawing its pipes, with an alignment.
    double parameter = 0.25;
    const OxDbObjectId spanning =
        PnDbSpanningPipeLabel::create(pipeStyle, pipes, structures, pipes.front(), {}, parameter, &db, true);
    ASSERT_FALSE(spanning.isNull());
    EvWriteScope<PnDbSpanningPipeLabel> open(spanning);
    EXPECT_EQ(open->setShowSpannedPipes(true), Oxad::eOk);
    EXPECT_EQ(open->setReferenceAlignment(PnvObjectReference::fromId(alignmentId)), Oxad::eOk);
  }

  // Profile labels of every part in the profile view, from label styles of their own, the
  // pipe labels measured along the alignment.
  void addProfileLabels() {
    const OxDbObjectId pipeStyle = labeltest::addLabelStyle(&db, PnLabelId::kPipeLabelStyle, L"Pipe Slope",
                                                            {{PnLabelId::kDefaultAnchorCode}});
    const OxDbObjectId structureStyle =
        labeltest::addLabelStyle(&db, PnLabelId::kStructureLabelStyle, L"Structure Rim", {{0}});
    const auto profilePart = [](const OxDbObjectId& partId) {
      EvReadScope<PnDbNetworkPart> part(partId);
      return part->getProfileViewPartId();
    };
    for (const OxDbObjectId& id : pipes) {
      double position = 0.5;
      PnDbPipeProfileLabel* label =
          PnDbPipeProfileLabel::create(false, pipeStyle, profilePart(id), {}, viewId, {}, position, &db, 1, 0.0, true);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->setReferenceAlignment(alignmentId), Oxad::eOk);
      label->close();
    }
    for (const OxDbObjectId& id : structures)
      ASSERT_FALSE(PnDbStructureProfileLabel::create(structureStyle, profilePart(id), {}, viewId, {}, 1.0,
                                                     OxGeVector3d(0, 1, 0), &db, 1, 0.0, true)
                       .isNull());
    // A spanning profile label over the view parts of the pipes and structures.
    std::vector<OxDbObjectId> pipeParts;
    std::vector<OxDbObjectId> structureParts;
    for (const OxDbObjectId& id : pipes) pipeParts.push_back(profilePart(id));
    for (const OxDbObjectId& id : structures) structureParts.push_back(profilePart(id));
    double ratio = 0.5;
    const OxDbObjectId spanning = PnDbSpanningPipeProfileLabel::create(
        pipeStyle, pipeParts, structureParts, viewId, {}, pipeParts.front(), {}, ratio, &db, 1, 0.0, true);
    ASSERT_FALSE(spanning.isNull());
    EvWriteScope<PnDbSpanningPipeProfileLabel> open(spanning);
    EXPECT_EQ(open->setShowSpannedPipes(true), Oxad::eOk);
    EXPECT_EQ(open->setReferenceAlignment(PnvObjectReference::fromId(alignmentId)), Oxad::eOk);
  }

  // A sample line across the first pipe, the section pipe networks of its group (with
  // their true sections), and a section view of the line that shows every part.
  void addSections() {
    auto* line = new PnDbSampleLine;
    ASSERT_EQ(line->setGeometry({{20, -10}}, {20, 0}, {{20, 10}}), Oxad::eOk);
    line->setName(L"SL 1");
    const OxDbObjectId lineId = append(line);
    auto* group = new PnDbSampleLineGroup;
    group->setName(L"Group");
    PnSectionSourceRecord source;
    source.sourceId = networkId;
    source.sample = true;
    group->addSource(source);
    const OxDbObjectId groupId = append(group);
    auto* view = new PnDbSectionView;
    view->setSampleLine(lineId);
    PnLandSectionViewFrame frame;
    frame.location = {200, 0, 0};
    frame.offsetLow = -10.0;
    frame.offsetHigh = 10.0;
    frame.elevationLow = 90.0;
    frame.elevationHigh = 105.0;
    view->setFrame(frame);
    viewId = append(view);
    {
      PnOpenedObject<PnDbSampleLine> opened(lineId, OxDb::kForWrite);
      PnOpenedObject<PnDbSampleLineGroup> openedGroup(groupId, OxDb::kForRead);
      opened->setGroupId(groupId);
      opened->addSectionViewId(viewId);
      bool computeNow = true;
      ASSERT_EQ(PnDbSectionPipeNetwork::createForSampleLine(opened.get(), openedGroup.get(), computeNow), Oxad::eOk);
    }
    ASSERT_EQ(PnDbNetworkPart::addPartsToSectionView(viewId, parts()), Oxad::eOk);
    // Section labels of the cut pipe and of a structure, in the section view.
    std::vector<OxDbObjectId> sectionIds;
    {
      PnOpenedObject<PnDbSampleLine> opened(lineId, OxDb::kForRead);
      sectionIds = opened->sectionIds();
    }
    ASSERT_FALSE(sectionIds.empty());
    const OxDbObjectId pipeStyle = labeltest::addLabelStyle(&db, PnLabelId::kPipeSectionLabelStyle, L"Pipe Section",
                                                            {{0}});
    const OxDbObjectId structureStyle =
        labeltest::addLabelStyle(&db, PnLabelId::kStructureLabelStyle, L"Structure Section", {{0}});
    std::int32_t cutIndex = 0;
    PnDbPipeSectionLabel* pipeLabel = PnDbPipeSectionLabel::create(
        true, pipeStyle, sectionIds.front(), {}, pipes.front(), {}, cutIndex, viewId, {}, 0.5, OxGeVector3d(1, 0, 0),
        &db, 1, 0.0, false);
    ASSERT_NE(pipeLabel, nullptr);
    PnDbStructureSectionLabel* structureLabel = PnDbStructureSectionLabel::create(
        true, structureStyle, sectionIds.front(), {}, structures.front(), {}, cutIndex, viewId, {}, 0.5,
        OxGeVector3d(0, 1, 0), &db, 2, 1.5, false);
    ASSERT_NE(structureLabel, nullptr);
  }

  // A pipe table of the network, made through the land module's table hook as the host's
  // table command makes it, with a plain column and a component column.
  void addTable() {
    auto* table = PnDbPipeAndStructureTable::cast(PnLandHooks::instance().createScheduleTable(332, 0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->setKind(PnDbPipeAndStructureTable::kNetworkPipes), Oxad::eOk);
    ASSERT_EQ(table->addSource(networkId), Oxad::eOk);
    table->setTitle(L"Pipes of <[PipeNetworkName]>");
    table->setPosition({0, -50, 0});
    table->addColumn(std::make_unique<PnTableSegmentData>(L"Name", L"<[PipeName]>"));
    auto components = std::make_unique<PnTableCellComponentsData>(L"Pipes", L"");
    components->addComponent(0x1905D124, L"<[StructurePipeConnectedPipeName]>");
    table->addColumn(std::move(components));
    ASSERT_EQ(table->update(), Oxad::eOk);
    append(table);
  }

  // What other modules and older drawings put into drawings: a pressure network's
  // constraint at a structure, the storm-sewer import defaults and the part property
  // mappings (as tree nodes of the drawing, which is how their own getters keep them), and
  // the module's display representations of what the drawing shows, as the display sets
  // of a drawing hold them.
  void addWhatOthersKeep() {
    {
      PnOpenedObject<PnDbStructure> structure(structures.front(), OxDb::kForWrite);
      ASSERT_EQ(structure->createExtensionDictionary(), Oxad::eOk);
    }
    {
      PnOpenedObject<PnDbStructure> structure(structures.front(), OxDb::kForRead);
      PnOpenedObject<OxDbDictionary> dictionary(structure->extensionDictionary(), OxDb::kForWrite);
      auto* constraint = new TiedConstraint(pipes.front());
      constraint->addConnection({1, pipes.back(), 0});
      OxDbObjectId id;
      ASSERT_EQ(dictionary->setAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraint, id), Oxad::eOk);
      constraint->close();
    }
    EvWriteScope<OxDbDictionary> named(db.namedObjectsDictionaryId());
    ASSERT_TRUE(named.isOpen());
    const auto keep = [&](const std::wstring& key, OxDbObject* object) {
      OxDbObjectId id;
      ASSERT_EQ(named->setAt(key, object, id), Oxad::eOk);
      object->close();
    };
    auto* defaults = new PnDbImportStormSewerDefaults;
    defaults->setName(L"Storm Sewer Import");
    keep(L"PN_TEST_IMPORT_DEFAULTS", defaults);
    auto* mappings = new PnDbPartPropertyMappings;
    mappings->setName(L"Mappings");
    keep(L"PN_TEST_PROPERTY_MAPPINGS", mappings);
    auto* representations = new OxDbDictionary;
    OxDbObjectId representationsId;
    ASSERT_EQ(named->setAt(L"PN_TEST_DISPLAY_REPRESENTATIONS", representations, representationsId), Oxad::eOk);
    for (const OxRxClass* cls : moduleStoredClasses()) {
      if (!cls->isDerivedFrom(PnDbDispRep::desc()) || cls->constructor() == nullptr || absentRow(cls->name()) != nullptr)
        continue;
      OxDbObject* representation = OxDbObject::cast(cls->create());
      ASSERT_NE(representation, nullptr) << winToUtf8(cls->name());
      OxDbObjectId id;
      ASSERT_EQ(representations->setAt(cls->name(), representation, id), Oxad::eOk) << winToUtf8(cls->name());
      representation->close();
    }
    representations->close();
  }

  std::vector<OxDbObjectId> parts() const {
    std::vector<OxDbObjectId> all = pipes;
    all.insert(all.end(), structures.begin(), structures.end());
    return all;
  }

  std::vector<OxDbObjectId> structures;
  std::vector<OxDbObjectId> pipes;
  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-every-class-" + std::to_string(::getpid()) + ".oxd");
};

TEST_F(EveryClassDrawing, EveryStoredClassIsSavedAndReopenedWithEveryFiledField) {
  layOut();
  addProfileView();
  addPlanLabels();
  addProfileLabels();
  addSections();
  addTable();
  addWhatOthersKeep();
  if (HasFatalFailure()) return;
  while (db.transactionManager()->numActiveTransactions() > 0) db.transactionManager()->endTransaction();

  giveReadForm(db);
  if (HasFatalFailure()) return;
  // The save itself has the networks keep their fingerprints first: the objects are
  // taken as the save leaves them.
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  const FiledObjects original = fileOpenedObjects(db);
  // A save writes each object without opening it: what it writes must be what the object
  // holds, not what an access-checked getter answers an unopened object.
  const std::map<std::uint64_t, std::vector<std::uint8_t>> saved = savedRecords(file);
  for (const auto& [handle, object] : original) {
    const auto it = saved.find(handle);
    ASSERT_NE(it, saved.end()) << winToUtf8(object.className) << " " << std::hex << handle << " was not saved";
    EXPECT_TRUE(it->second == object.items) << winToUtf8(object.className) << " " << std::hex << handle
                                        << " saved other fields than it holds: " << firstDifference(object.items, it->second);
  }

  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  oxdbHostApplicationServices()->setWorkingDatabase(&reopened);
  const FiledObjects read = fileOpenedObjects(reopened);
  EXPECT_EQ(read.size(), original.size());
  for (const auto& [handle, object] : original) {
    const auto it = read.find(handle);
    ASSERT_NE(it, read.end()) << winToUtf8(object.className) << " " << std::hex << handle << " is missing";
    EXPECT_EQ(it->second.className, object.className) << std::hex << handle;
    EXPECT_TRUE(it->second.items == object.items) << winToUtf8(object.className) << " " << std::hex << handle
                                              << " reopened with other fields: "
                                              << firstDifference(object.items, it->second.items);
  }

  // Every stored class of the module has an object in the reopened drawing, unless the
  // tables above say why not.
  std::set<const OxRxClass*> present;
  for (const auto& [handle, object] : read) present.insert(object.cls);
  const auto derivedPresent = [&](const OxRxClass* base) {
    for (const OxRxClass* cls : present)
      if (cls != nullptr && cls != base && cls->isDerivedFrom(base)) return true;
    return false;
  };
  std::size_t rows = 0;
  for (const OxRxClass* cls : moduleStoredClasses()) {
    const std::string name = winToUtf8(cls->name());
    if (isBaseClass(cls->name())) {
      EXPECT_TRUE(derivedPresent(cls)) << name << ": no object of a class derived from it";
      ++rows;
    } else if (const AbsentClass* absent = absentRow(cls->name())) {
      EXPECT_EQ(present.count(cls), 0u) << name << " is in the drawing now: build it here and take it out of the table ("
                                        << absent->madeBy << ")";
      ++rows;
    } else {
      EXPECT_EQ(present.count(cls), 1u) << name << " has no object in the reopened drawing";
    }
  }
  EXPECT_EQ(rows, std::size(kBaseClasses) + std::size(kAbsentClasses)) << "a table names a class the module does not store";
}

}  // namespace
