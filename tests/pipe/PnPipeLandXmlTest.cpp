// A pipe's LandXML element: its values, pipe flow, the structures at its ends (dummy null structures at free ends) and its cross-section.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "land/PnLandXmlDocument.h"
#include "network/PnNetworkTestSupport.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnNetworkPartRecord.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "siblings/PnFiPipeHydraulics.h"

namespace {

// Null structures that a fill creates go into structs, which is new for each test and stands
// beside the document rather than in it. Several fills in one test add to the same collection.
class PipeLandXmlTest : public pntest::NetworkDrawing {
protected:
  // The base class sets up the drawing first, and the network is then added to it.
  void SetUp() override {
    NetworkDrawing::SetUp();
    network = addNetwork(L"Storm");
    structs = document.factory().newElement(L"Structs");
  }
  // A pipe of the network with its own cross-section fields.
  OxDbObjectId sizedPipe(const std::wstring& name, const OxGePoint3d& start, const OxGePoint3d& end,
                         std::initializer_list<PnDataField> fields) {
    const OxDbObjectId id = addPipeTo(network, name, start, end);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // The fields go straight into the pipe's part data record, from which the export takes the
    // shape and its sizes. A pipe given no fields has no defined shape.
    for (const PnDataField& field : fields)
      PnImpPipe::cast(pipe->implementation())->getPartDataRecord()->addDataField(field);
    return id;
  }
  static PnDataField mm(const wchar_t* context, double value) { return pntest::makeReal(context, 0, value, L"mm"); }
  static PnDataField shape(const wchar_t* name) { return pntest::textField(L"SweptShape", name); }
  // The 300 mm inner diameter also sets the inverts: they lie its radius, 0.15, below the pipe's
  // axis.
  OxDbObjectId circular(const std::wstring& name, const OxGePoint3d& start, const OxGePoint3d& end) {
    return sizedPipe(name, start, end, {shape(L"SweptShape_Circular"), mm(L"PipeInnerDiameter", 300)});
  }
  // Each call replaces the caller's element with a new one, so pointers into the earlier element
  // must not be used after it. The pipe is opened only for reading, which is enough for the
  // export.
  Oxad::ErrorStatus fill(const OxDbObjectId& id, std::unique_ptr<PnLandXmlElement>& element) {
    element = document.factory().newPipe();
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    return pipe->fillLandXmlPipe(element.get(), *structs);
  }
  // A missing attribute becomes a text that no expected value matches, so the check fails with a
  // readable message instead of following a null pointer.
  static std::wstring text(const PnLandXmlElement& element, const wchar_t* name) {
    const std::wstring* value = element.attribute(name);
    return value != nullptr ? *value : L"<none>";
  }
  static double number(const PnLandXmlElement& element, const wchar_t* name) { return std::stod(text(element, name)); }
  // A reference cannot be null, so an unknown name is recorded as a failure and the collection
  // itself is returned in its place.
  const PnLandXmlElement& structNamed(const std::wstring& name) {
    for (const PnLandXmlElement* structure : structs->childrenTagged(L"Struct"))
      if (text(*structure, L"name") == name) return *structure;
    ADD_FAILURE() << "no Struct " << std::string(name.begin(), name.end());
    return *structs;
  }

  PnLandXmlDocument document;
  // Declared after the document whose factory makes it, so it is destroyed before that document.
  std::unique_ptr<PnLandXmlElement> structs;
  OxDbObjectId network;
};

}  // namespace

TEST_F(PipeLandXmlTest, AFreePipeGetsNumberedNullStructuresWithTheirInvertsAndTheNextPipeTheNextNumbers) {
  // The counters run on through the whole process and depend on the tests before this one, so the
  // next numbers are read rather than assumed. Reading them uses none up.
  const auto [start, end] = PnImpPipe::nextNullStructureNumbers();
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(circular(L"P 1", {0, 0, 10}, {30, 40, 9}), element), Oxad::eOk);
  const std::wstring startName = L"StartNullStruct" + std::to_wstring(start);
  const std::wstring endName = L"EndNullStruct" + std::to_wstring(end);
  // The network's name follows in brackets. The inverts refer to the pipe by this same full name,
  // so both must be built alike.
  EXPECT_EQ(text(*element, L"name"), L"P 1 (Storm)");
  EXPECT_EQ(text(*element, L"refStart"), startName);
  EXPECT_EQ(text(*element, L"refEnd"), endName);
  // The length is measured in space, not in plan: 30² + 40² + 1² = 2501, against 50 in plan. Exact
  // equality also demands that the number survives being written as text and read back.
  EXPECT_EQ(number(*element, L"length"), std::sqrt(2501.0));
  EXPECT_TRUE(element->childrenTagged(L"Center").empty()) << "a straight pipe has no centre";
  const PnLandXmlElement& first = structNamed(startName);
  EXPECT_EQ(text(first, L"desc"), L"Dummy Null Structure for LandXML purposes");
  // Only x and y are written here; the elevation appears in the invert.
  EXPECT_EQ(first.childrenTagged(L"Center").front()->coordinates(), (std::vector<double>{0, 0}));
  const PnLandXmlElement* invert = first.childrenTagged(L"Invert").front();
  EXPECT_EQ(text(*invert, L"refPipe"), L"P 1 (Storm)");
  // The axis starts at 10 and the radius is 0.15, which gives 9.85. The other end follows in the
  // same way from 9 to 8.85.
  EXPECT_DOUBLE_EQ(number(*invert, L"elev"), 9.85);
  EXPECT_EQ(text(*invert, L"flowDir"), L"out") << "the start is the higher end";
  const PnLandXmlElement* endInvert = structNamed(endName).childrenTagged(L"Invert").front();
  EXPECT_DOUBLE_EQ(number(*endInvert, L"elev"), 8.85);
  EXPECT_EQ(text(*endInvert, L"flowDir"), L"in");
  EXPECT_EQ(structNamed(endName).childrenTagged(L"Connection").size(), 1u);
  // The circular diameter in millimetres.
  const PnLandXmlElement* circle = element->childrenTagged(L"CircPipe").front();
  EXPECT_DOUBLE_EQ(number(*circle, L"diameter"), 300.0);
  // One pipe with two free ends uses one start number and one end number, as the two counters run
  // separately.
  EXPECT_EQ(PnImpPipe::nextNullStructureNumbers(), std::make_pair(start + 1, end + 1));
}

// An end is marked "in" only if it lies below the other one. Here both are at 5, neither is lower,
// and so both come out as "out".
TEST_F(PipeLandXmlTest, ALevelPipesNullStructuresBothGetTheSecondCode) {
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(circular(L"Level", {0, 0, 5}, {10, 0, 5}), element), Oxad::eOk);
  for (const PnLandXmlElement* structure : structs->childrenTagged(L"Struct"))
    EXPECT_EQ(text(*structure->childrenTagged(L"Invert").front(), L"flowDir"), L"out");
}

TEST_F(PipeLandXmlTest, TheFlowValuesComeFromTheHydraulicRecordInTheSchemasOrder) {
  const OxDbObjectId id = circular(L"P 2", {0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    PnFiPipeHydraulics record;
    // The present record is read first, so the values not set below keep what the pipe already
    // had.
    pipe->getHydraulicRecord(record);
    record.setDouble(PnFiPipeHydraulics::kFlowRate, 0.25);
    record.setDouble(PnFiPipeHydraulics::kFlowValueA, 0.5);
    record.setDouble(PnFiPipeHydraulics::kHglDown, 9.5);
    record.setDouble(PnFiPipeHydraulics::kHglUp, 10.5);
    record.setDouble(PnFiPipeHydraulics::kFlowValueB, 0.01);
    record.setDouble(PnFiPipeHydraulics::kFlowValueC, 1.5);
    ASSERT_EQ(pipe->setHydraulicRecord(record), Oxad::eOk);
  }
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(id, element), Oxad::eOk);
  const PnLandXmlElement* flow = element->childrenTagged(L"PipeFlow").front();
  std::vector<std::wstring> names;
  for (const auto& [name, value] : flow->attributes()) names.push_back(name);
  // Comparing the names as a list checks their order as well as their presence. The hydraulic
  // grade lines stand between the critical depth and the critical slope, as in the record.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"flowIn", L"depthCritical", L"hglDown", L"hglUp", L"slopeCritical",
                                               L"velocityCritical"}));
  EXPECT_EQ(text(*flow, L"hglUp"), L"10.5");
  // Shows that kFlowValueB is the source of the critical slope. The text carries no padding zeros.
  EXPECT_EQ(text(*flow, L"slopeCritical"), L"0.01");
}

TEST_F(PipeLandXmlTest, ACurvedPipeHasTheMiddleOfItsArcAsCentre) {
  const OxDbObjectId id = circular(L"Curve", {10, 0, 5}, {0, 10, 5});
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
    // A bulge is the tangent of a quarter of the arc's angle, so tan(π/8) means 90 degrees. A
    // positive one turns counter-clockwise, here from (10, 0) to (0, 10) around the origin with
    // radius 10.
    ASSERT_EQ(pipe->setCurvePt1Pt2Bulge({10, 0, 5}, {0, 10, 5}, std::tan(std::numbers::pi / 8)), Oxad::eOk);
  }
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(id, element), Oxad::eOk);
  const auto centers = element->childrenTagged(L"Center");
  ASSERT_EQ(centers.size(), 1u);
  const std::vector<double> middle = centers.front()->coordinates();
  ASSERT_EQ(middle.size(), 2u);
  // The point written is the one halfway along the arc, about (7.071, 7.071), and not the origin
  // around which the arc turns.
  EXPECT_NEAR(middle[0], 10.0 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(middle[1], 10.0 / std::sqrt(2.0), 1e-9);
}

TEST_F(PipeLandXmlTest, OnlyACircularDiameterIsConverted) {
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(sizedPipe(L"Box", {0, 0, 5}, {10, 0, 4},
                           {shape(L"SweptShape_Rectangular"), mm(L"PipeInnerWidth", 600), mm(L"PipeInnerHeight", 400)}),
                 element),
            Oxad::eOk);
  const PnLandXmlElement* box = element->childrenTagged(L"RectPipe").front();
  // The 600 mm width is written as 0.6, while a circular pipe's 300 mm is written as 300. The unit
  // of a size therefore depends on the shape, and treating all shapes alike would be wrong by a
  // factor of 1000.
  EXPECT_DOUBLE_EQ(number(*box, L"width"), 0.6);
  EXPECT_DOUBLE_EQ(number(*box, L"height"), 0.4);
  ASSERT_EQ(fill(sizedPipe(L"Egg", {0, 0, 5}, {10, 0, 4},
                           {shape(L"SweptShape_EggShaped"), mm(L"PipeInnerWidth", 600), mm(L"PipeInnerHeight", 900)}),
                 element),
            Oxad::eOk);
  // An egg-shaped pipe gives its inner width under the name "span", again as 0.6.
  EXPECT_DOUBLE_EQ(number(*element->childrenTagged(L"EggPipe").front(), L"span"), 0.6);
}

TEST_F(PipeLandXmlTest, AnArchedOrUndefinedShapeIsRefusedBeforeAnyNullStructureIsAdded) {
  // Taken before the refused calls, to show that they use up no numbers.
  const auto before = PnImpPipe::nextNullStructureNumbers();
  std::unique_ptr<PnLandXmlElement> element;
  EXPECT_EQ(fill(sizedPipe(L"Arch", {0, 0, 5}, {10, 0, 4}, {shape(L"SweptShape_Arched")}), element), Oxad::eInvalidInput);
  // This pipe has no cross-section fields at all and is refused with the same status as the arched
  // one.
  EXPECT_EQ(fill(addPipeTo(network, L"Bare"), element), Oxad::eInvalidInput);
  // Both pipes have two free ends, so null structures would be here if the ends were handled
  // before the shape was checked.
  EXPECT_TRUE(structs->children().empty());
  EXPECT_EQ(PnImpPipe::nextNullStructureNumbers(), before);
  PnOpenedObject<PnDbPipe> pipe(addPipeTo(network, L"Any"), OxDb::kForRead);
  EXPECT_EQ(pipe->fillLandXmlPipe(nullptr, *structs), Oxad::eInvalidInput);
}

TEST_F(PipeLandXmlTest, AConnectedEndNamesItsStructure) {
  const OxDbObjectId structure = addStructureTo(network, L"MH 1", 10.0);
  const OxDbObjectId id = circular(L"P 3", {0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // End 1 is the pipe's start, so the structure has to turn up in refStart.
    ASSERT_EQ(pipe->connectTo(1, PnPartSlot{structure, 0}), Oxad::eOk);
  }
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(id, element), Oxad::eOk);
  // A real structure is named like a pipe, with its network in brackets, whereas a null structure
  // has only its numbered name.
  EXPECT_EQ(text(*element, L"refStart"), L"MH 1 (Storm)");
  EXPECT_EQ(structs->childrenTagged(L"Struct").size(), 1u) << "only the free end has a dummy";
}

TEST_F(PipeLandXmlTest, AConnectedStructureThatDoesNotOpenIsReplacedByANullStructure) {
  const OxDbObjectId structure = addStructureTo(network, L"MH 1", 10.0);
  const OxDbObjectId id = circular(L"P 4", {0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    ASSERT_EQ(pipe->connectTo(1, PnPartSlot{structure, 0}), Oxad::eOk);
  }
  {
    // As in a damaged drawing: the mate connector names an object that is no network
    // part, so the structure at that end does not open.
    OxDbObjectId mate;
    {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      PnOpenedObject<PnDbNetworkPartConnector> own(pipe->getConnectorId(1), OxDb::kForRead);
      ASSERT_TRUE(own);
      // The mate is the connector on the structure's side. Its id is carried out of the block so
      // that both read handles are closed before it is opened for write.
      mate = own->getConnectedConnectorId();
    }
    PnOpenedObject<PnDbNetworkPartConnector> connector(mate, OxDb::kForWrite);
    ASSERT_TRUE(connector);
    // Points the mate at the network object, while the pipe's own connector still names the mate.
    ASSERT_EQ(connector->setConnectionEx(network), Oxad::eOk);
  }
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    // Confirms the starting point: the end still reports a connected id, so it is not simply free,
    // but that id is no part.
    ASSERT_EQ(pipe->getConnectedPartAt(1), network);
  }
  const auto before = PnImpPipe::nextNullStructureNumbers();
  std::unique_ptr<PnLandXmlElement> element;
  ASSERT_EQ(fill(id, element), Oxad::eOk);
  const std::wstring start = L"StartNullStruct" + std::to_wstring(before.first);
  EXPECT_EQ(text(*element, L"refStart"), start);
  // One null structure replaces the part that does not open, and the other belongs to the free
  // end.
  EXPECT_EQ(structs->childrenTagged(L"Struct").size(), 2u);
  // The lookup is the real check, since it records a failure if no structure carries the name in
  // refStart.
  EXPECT_EQ(text(structNamed(start), L"name"), start);
}
