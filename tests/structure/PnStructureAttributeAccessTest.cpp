// The structure's attribute bin: values by id, connected-pipe values by index, the constraint after the slots, edits through the resizing setters, id lists, access states, the station text, the change notification and command events.
#include <gtest/gtest.h>

#include <algorithm>

#include "PnStructureTestSupport.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDictionary.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnDbSettingsNode.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureSlots.h"

namespace {

namespace Attr = PnStructureAttributeId;

// A constraint of the pressure side that answers indexed values: the index it was asked
// for, as a real.
class AnsweringConstraint : public PnDbGravityPressureConstraintBase {
public:
  // The offset of 1000 keeps these answers apart from the pipe elevations near 95, and the
  // remainder shows which record was asked for: 1001 means record 1.
  bool getIndexedAttribute(PnAttribute& value, int index) const override {
    value.setRealValue(1000.0 + index);
    return true;
  }
};

// The resize the parts lists do, counted (the slot is put back after each test).
int g_resizes = 0;
// It has the signature of the resize slot and reports success without changing the structure, so
// positions and elevations come from the setters alone.
Oxad::ErrorStatus countResize(PnDbStructure*, bool) {
  ++g_resizes;
  return Oxad::eOk;
}

class StructureAttributeAccess : public pntest::StructureDrawing {
protected:
  // The slot's function is kept here but not replaced. Tests that count resizes put countResize in
  // themselves, and the others run with the function that was there.
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    structure = addStructureTo(network, L"MH 1", 100.0, 5.0);
    keptResize = pnStructureSlots().resizeStructure;
    g_resizes = 0;
  }
  void TearDown() override {
    pnStructureSlots().resizeStructure = keptResize;
    StructureDrawing::TearDown();
  }
  // The attribute brings its id in and takes its value out. The result is 1 when the structure
  // answers and 0 when it does not. A null id pointer means the fixture's own structure.
  int get(PnAttribute& value, const PnAttributeRequest& request = {}, const OxDbObjectId* id = nullptr) {
    PnOpenedObject<PnDbStructure> s(id ? *id : structure, OxDb::kForRead);
    return s->getAttribute(value, request);
  }
  // A failed read is reported with the attribute's id in hexadecimal, and the test goes on with
  // whatever the attribute holds.
  double real(std::uint32_t attribute, const PnAttributeRequest& request = {}) {
    PnAttribute value(attribute);
    EXPECT_EQ(get(value, request), 1) << std::hex << attribute;
    return value.realValue();
  }
  // As with reading, 1 means taken and 0 means refused. The structure is closed on return, so a
  // following read opens it afresh.
  int set(const PnAttribute& value, const PnAttributeRequest& request = {}, const OxDbObjectId* id = nullptr) {
    PnOpenedObject<PnDbStructure> s(id ? *id : structure, OxDb::kForWrite);
    return s->setAttribute(value, request);
  }
  // The type information is asked of the structure and not of the registry, because whether a
  // value is read-only depends on the structure's current settings.
  std::unique_ptr<PnAttributeTypeInfo> typeOf(std::uint32_t attribute) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    return s->getAttributeTypeInfo(attribute);
  }
  // The pipe starts at x 5, where the structure stands, and falls by 1 over its 20 units. Its
  // start is the joined end, so nearZ is the elevation the structure reports for it.
  OxDbObjectId pipeLeaving(const std::wstring& name, double nearZ) {
    const OxDbObjectId id = addPipeTo(network, name, {5, 0, nearZ}, {25, 0, nearZ - 1});
    joinPipe(id, 1, structure);
    return id;
  }
  // The assertions end this helper but not the test that calls it, so after a failure the test
  // would carry on without a constraint.
  void addConstraint() {
    {
      // The dictionary is created under a write opening that ends before the structure is opened
      // again for reading.
      PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
      ASSERT_EQ(s->createExtensionDictionary(), Oxad::eOk);
    }
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnOpenedObject<OxDbDictionary> dictionary(s->extensionDictionary(), OxDb::kForWrite);
    auto* constraint = new AnsweringConstraint;
    OxDbObjectId id;
    ASSERT_EQ(dictionary->setAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraint, id), Oxad::eOk);
    // Once stored, the constraint belongs to the dictionary's drawing. It is therefore closed here
    // and not deleted.
    constraint->close();
  }
  // The index counts only together with its flag. A request without the flag is answered for the
  // first pipe.
  static PnAttributeRequest indexed(std::uint32_t index) {
    PnAttributeRequest request;
    request.hasIndex = true;
    request.pipeIndex = index;
    return request;
  }
  // Mode and code are both set to mark the request as an edit, which sends a value through the
  // resizing setter.
  static PnAttributeRequest edit() {
    PnAttributeRequest request;
    request.mode = 1;
    request.code = 1;
    return request;
  }
  // The junction stands 35 units east of the fixture's structure and joins the same network. Its
  // part type is what lets it take a sump elevation.
  OxDbObjectId junction() {
    const OxDbObjectId definition = addDefinitionOf(L"Junction", L"Structure_Domain", L"Struct_Junction", {});
    const OxDbObjectId id = addStructure({40, 0, 0}, 0.0, 90.0, 88.0, definition);
    join(network, id, L"J 1", false);
    return id;
  }

  OxDbObjectId network;
  OxDbObjectId structure;
  Oxad::ErrorStatus (*keptResize)(PnDbStructure*, bool) = nullptr;
};

}  // namespace

TEST_F(StructureAttributeAccess, SizesElevationsAndNamesAreTheStructures) {
  EXPECT_DOUBLE_EQ(real(Attr::kStructureXSize), 48.0);
  EXPECT_DOUBLE_EQ(real(Attr::kStructureRimElevation), 100.0);
  EXPECT_DOUBLE_EQ(real(Attr::kStructureEasting), 5.0);
  EXPECT_DOUBLE_EQ(real(Attr::kStructureNorthing), 0.0);
  PnAttribute name(Attr::kStructureName);
  ASSERT_EQ(get(name), 1);
  EXPECT_EQ(name.text(), L"MH 1");
  PnAttribute network(Attr::kPipeNetworkName);
  ASSERT_EQ(get(network), 1);
  EXPECT_EQ(network.text(), L"Storm");
  // The structure is open for writing here, so the 0 is a refusal by the attribute and not a
  // matter of access.
  EXPECT_EQ(set(name), 0) << "the name is refused";
  // The lists of the connected pipes answer nothing by themselves.
  PnAttribute all(Attr::kNetworkStructureAllPipes);
  EXPECT_EQ(get(all), 0);
}

TEST_F(StructureAttributeAccess, APerPipeValueWithoutAnIndexIsTheFirstPipesAndAnIndexPastTheSlotsAsksTheConstraint) {
  // The order of joining sets the order of the slots: P 1 is index 1 and P 2 is index 2.
  pipeLeaving(L"P 1", 96.0);
  pipeLeaving(L"P 2", 94.0);
  EXPECT_DOUBLE_EQ(real(Attr::kStructurePipeCenterElevation), 96.0);
  EXPECT_DOUBLE_EQ(real(Attr::kStructurePipeCenterElevation, indexed(2)), 94.0);
  // The constraint is added after the pipe values have been read, so those answers came from the
  // slots alone.
  addConstraint();
  // Two slots: index 4 is the constraint's record 1.
  EXPECT_DOUBLE_EQ(real(Attr::kStructurePipeCenterElevation, indexed(4)), 1001.0);
  // Indices start at 1, so the first one past two slots is 3, which becomes record 0: 3 less the 2
  // slots less 1.
  EXPECT_DOUBLE_EQ(real(Attr::kStructurePipeCenterElevation, indexed(3)), 1000.0);
}

TEST_F(StructureAttributeAccess, EditsGoThroughTheResizingSettersAndKeepTheOtherCoordinates) {
  pnStructureSlots().resizeStructure = &countResize;
  PnAttribute easting(Attr::kStructureEasting);
  easting.setRealValue(12.5);
  // The edit request takes the resizing path, which calls the slot once for the one value set.
  ASSERT_EQ(set(easting, edit()), 1);
  EXPECT_EQ(g_resizes, 1);
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    EXPECT_EQ(s->getLocation().x, 12.5);
    // An easting is one coordinate of a point, so the setter has to carry over the other two:
    // northing 0 and elevation 100.
    EXPECT_EQ(s->getLocation().y, 0.0);
    EXPECT_EQ(s->getLocation().z, 100.0);
  }
  // Without the edit flag the plain setter only moves it.
  easting.setRealValue(13.0);
  ASSERT_EQ(set(easting), 1);
  // The count stays at the 1 left by the edit above, which shows that the plain path did not ask
  // for a resize.
  EXPECT_EQ(g_resizes, 1);
  EXPECT_DOUBLE_EQ(real(Attr::kStructureEasting), 13.0);
}

TEST_F(StructureAttributeAccess, OnlyJunctionsTakeASumpElevation) {
  PnAttribute sump(Attr::kStructureSumpElevation);
  sump.setRealValue(80.0);
  // The fixture's structure is not a junction, so the value is refused with 0.
  EXPECT_EQ(set(sump), 0);
  const OxDbObjectId id = junction();
  EXPECT_EQ(set(sump, {}, &id), 1);
  // A fresh attribute is read into, so the 80 must come from the structure and not from the value
  // that was just set.
  PnAttribute read(Attr::kStructureSumpElevation);
  ASSERT_EQ(get(read, {}, &id), 1);
  EXPECT_DOUBLE_EQ(read.realValue(), 80.0);
}

TEST_F(StructureAttributeAccess, TheSumpControlDecidesWhichOfDepthAndElevationIsEdited) {
  PnAttribute control(Attr::kStructureControlSumpBy);
  // With 1 the elevation is the value to edit and the depth is read-only. With 0 the two change
  // places, so one of them is open in either state.
  control.setIntValue(1);
  ASSERT_EQ(set(control), 1);
  // The type information is fetched anew after every change, since it describes the structure as
  // it was when asked.
  EXPECT_FALSE(typeOf(Attr::kStructureSumpElevation)->isReadOnly());
  EXPECT_TRUE(typeOf(Attr::kStructureSumpDepth)->isReadOnly());
  control.setIntValue(0);
  ASSERT_EQ(set(control), 1);
  EXPECT_TRUE(typeOf(Attr::kStructureSumpElevation)->isReadOnly());
  EXPECT_FALSE(typeOf(Attr::kStructureSumpDepth)->isReadOnly());
  // The rim is edited only while it does not follow the surface.
  PnAttribute automatic(Attr::kStructureAutomaticRimSurfaceAdjustment);
  automatic.setIntValue(1);
  ASSERT_EQ(set(automatic), 1);
  EXPECT_TRUE(typeOf(Attr::kStructureRimElevation)->isReadOnly());
  // The adjustment value behaves the opposite way to the rim: it can be edited while the rim
  // follows the surface and is locked when it does not.
  EXPECT_FALSE(typeOf(Attr::kStructureSurfaceAdjustmentValue)->isReadOnly());
  automatic.setIntValue(0);
  ASSERT_EQ(set(automatic), 1);
  EXPECT_FALSE(typeOf(Attr::kStructureRimElevation)->isReadOnly());
  EXPECT_TRUE(typeOf(Attr::kStructureSurfaceAdjustmentValue)->isReadOnly());
}

TEST_F(StructureAttributeAccess, TheAllListHoldsTheStructuresIdsThePresentInletIdsAndTheCatchmentIds) {
  PnAttribute type(PnStructureAttr::kInletType);
  // The inlet type decides which inlet ids are present. Type 2 brings in the road and bypass ids
  // but not the tailwater ones.
  type.setIntValue(2);
  ASSERT_EQ(set(type), 1);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  std::vector<std::uint32_t> ids;
  s->listAttributeIds(ids);
  // For an id that is not in the list the position equals the list's size. Less than the size
  // therefore means present, and equal to it means absent.
  const auto position = [&](std::uint32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  for (const std::uint32_t id : {Attr::kStructureInsertPoint, Attr::kStructureBypassTargetName, PnStructureAttr::kRoadSx,
                                 PnStructureAttr::kBypassTarget, Attr::kStructureCatchmentArea})
    EXPECT_LT(position(id), static_cast<std::ptrdiff_t>(ids.size())) << std::hex << id;
  // The three comparisons pin the order of the blocks: the structure's own ids, then the inlet
  // ids, then the bypass ids, then the catchment ids.
  EXPECT_LT(position(Attr::kStructureBypassTargetName), position(PnStructureAttr::kRoadSx));
  EXPECT_LT(position(PnStructureAttr::kRoadSx), position(PnStructureAttr::kBypassTarget));
  EXPECT_LT(position(PnStructureAttr::kBypassTarget), position(Attr::kStructureCatchmentArea));
  EXPECT_EQ(position(PnStructureAttr::kTailwaterCondition), static_cast<std::ptrdiff_t>(ids.size()));
}

TEST_F(StructureAttributeAccess, ClassListsByCodeWithoutAClassRecord) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  PnAttributeRequest request;
  request.mode = 1;
  // The request's code carries the id of a pipe list, and the answer is the attributes shown for a
  // pipe in it. The null last argument means no class record takes part.
  request.code = Attr::kNetworkStructureInFlowPipes;
  std::vector<std::uint32_t> values;
  s->getClassAttributeIds(values, request, nullptr);
  ASSERT_EQ(values.size(), 22u);
  EXPECT_EQ(values.front(), Attr::kStructurePipeConnectedPipeName);
  EXPECT_EQ(values.back(), Attr::kPipeSlope);
  // With the class code the same call gives the structure's exposed attributes, as many as the
  // schema's exposed list holds.
  request.code = PnStructureContextCode::kStructureClass;
  std::vector<std::uint32_t> exposed;
  s->getClassAttributeIds(exposed, request, nullptr);
  EXPECT_EQ(exposed.size(), 26u);
  std::vector<std::uint32_t> lists;
  // The pipe lists come from a separate call with the same request. The comparison covers their
  // order as well as their ids.
  s->getContextListAttributeIds(lists, request, nullptr);
  EXPECT_EQ(lists, (std::vector<std::uint32_t>{Attr::kNetworkStructureAllPipes, Attr::kNetworkStructureInFlowPipes,
                                               Attr::kNetworkStructureOutFlowPipes, Attr::kAllConnectedPressurePipes}));
  // A plain request lists nothing.
  std::vector<std::uint32_t> none;
  s->getClassAttributeIds(none, PnAttributeRequest{}, nullptr);
  EXPECT_TRUE(none.empty());
}

TEST_F(StructureAttributeAccess, TheStationTextHasThePrecisionsPlacesHeldToWhatADoubleShows) {
  const OxDbObjectId alignment = addAlignment(L"Axis");
  {
    EvWriteScope<PnDbAlignment> written(alignment);
    // The axis starts at x -100 with station 1000. The structure at x 5 is 105 along it, hence
    // 1105.
    ASSERT_EQ(written->setGeometry({{-100, 0}, {1000, 0}}, 1000.0), Oxad::eOk);
  }
  PnAttribute reference(Attr::kReferenceAlignment);
  reference.setObjectIdValue(alignment);
  ASSERT_EQ(set(reference), 1);
  // The precision lives in the drawing's settings and not on the structure. It is written and the
  // node closed before the text is read, so each call shows its own precision.
  const auto stationText = [&](int precision) {
    {
      EvWriteScope<PnDbSettingsNode> node(PnDbStructure::getSettingsNodeForDatabase(&db));
      PnAttribute places(Attr::kStationPrecision);
      places.setIntValue(precision);
      node->setAttribute(places, nullptr);
    }
    PnAttribute text(Attr::kStationText);
    EXPECT_EQ(get(text), 1);
    return std::wstring(text.text());
  };
  // The structure stands at x 5: station 1105.
  EXPECT_EQ(stationText(2), L"11+05.00");
  EXPECT_EQ(stationText(0), L"11+05");
  // A negative precision is held to 0, which also drops the decimal point.
  EXPECT_EQ(stationText(-3), L"11+05");
  // A million places would go far beyond what a double can show, so the number is cut to a fixed
  // upper limit.
  EXPECT_EQ(stationText(1000000), L"11+05.000000000000000");
}

TEST_F(StructureAttributeAccess, ACloseOrQuitRunsOnlyTheNetworkPartsHandling) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // The outline serves as the trace: it is empty until the structure's own handling captures it.
    // The two closing events come first, because an outline captured by MOVE would hide whether
    // they had made one.
    s->onCommandEvent(L"CLOSE", 0);
    EXPECT_EQ(imp(*s)->firstOutline(), nullptr);
    s->onCommandEvent(L"QUIT", 0);
    EXPECT_EQ(imp(*s)->firstOutline(), nullptr);
    s->onCommandEvent(L"MOVE", 0);
    EXPECT_NE(imp(*s)->firstOutline(), nullptr);
  }
}

TEST_F(StructureAttributeAccess, AChangedOutlineCaptureSettingCapturesTheOutlinesAgain) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
  PnAttribute before(Attr::kOutlineCaptureSetting);
  before.setRealValue(1.0);
  PnAttribute after = before;
  // Before and after are equal here, so the notification must leave the outline uncaptured. The
  // value has to differ, as 2.0 does below, for a capture to follow.
  s->onAttributeChanged(Attr::kOutlineCaptureSetting, before, after);
  EXPECT_EQ(imp(*s)->firstOutline(), nullptr);
  after.setRealValue(2.0);
  s->onAttributeChanged(Attr::kOutlineCaptureSetting, before, after);
  EXPECT_NE(imp(*s)->firstOutline(), nullptr);
}

TEST_F(StructureAttributeAccess, TheFilterValuesAreThePartTypesAndShapesDisplayNames) {
  // A junction is a part type the sample configuration names; a general structure is not.
  const OxDbObjectId id = junction();
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
  std::map<std::uint32_t, PnAttribute> values;
  // Here 0 goes with a filled map, unlike getAttribute, where 1 reports an answer.
  EXPECT_EQ(s->getPropertyFilterAttributes(values), 0);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values.at(Attr::kNetworkStructureTypeFilter).text(), L"Junction Structure");
  PnOpenedObject<PnDbStructure> general(structure, OxDb::kForRead);
  // The map still holds the junction's texts. Both entries have to be overwritten with empty text,
  // not removed, or the lookups below would throw.
  EXPECT_EQ(general->getPropertyFilterAttributes(values), 0);
  EXPECT_TRUE(values.at(Attr::kNetworkStructureTypeFilter).text().empty());
  EXPECT_TRUE(values.at(Attr::kNetworkStructureShapeFilter).text().empty());
}

TEST_F(StructureAttributeAccess, ASurfaceChangeOnAnAdjustedJunctionPutsTheRimOnTheSurfaceButNotBelowItsFirstPipe) {
  pnStructureSlots().resizeStructure = &countResize;
  const OxDbObjectId id = junction();
  const OxDbObjectId surface = addSurface(L"Ground");
  {
    EvWriteScope<PnDbSurface> ground(surface);
    // The plane is level at 90, so the surface has the same elevation wherever the junction
    // stands.
    ASSERT_EQ(ground->setPlane(90.0, 0.0, 0.0), Oxad::eOk);
  }
  PnAttribute reference(Attr::kReferenceSurface);
  reference.setObjectIdValue(surface);
  ASSERT_EQ(set(reference, {}, &id), 1);
  PnAttribute adjustment(Attr::kStructureSurfaceAdjustmentValue);
  // The adjustment is added to the surface elevation: 90 plus 0.5 gives the rim of 90.5.
  adjustment.setRealValue(0.5);
  ASSERT_EQ(set(adjustment, {}, &id), 1);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    s->onCommandEvent(L"EDIT", PnDbStructure::kSurfaceChangedEvent);
    EXPECT_DOUBLE_EQ(s->getRimElevation(), 90.5);
  }
  // The reference and the adjustment were set without the edit flag and asked for no resize. The
  // single one comes from the surface event.
  EXPECT_EQ(g_resizes, 1);
  // A pipe whose top lies above the surface holds the rim up.
  const OxDbObjectId pipe = addPipeTo(network, L"High", {40, 0, 95}, {60, 0, 94});
  joinPipe(pipe, 1, id);
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
  // The surface would again give 90.5, but the pipe starts at 95. The higher of the two becomes
  // the rim.
  s->onCommandEvent(L"EDIT", PnDbStructure::kSurfaceChangedEvent);
  EXPECT_DOUBLE_EQ(s->getRimElevation(), 95.0) << "a pipe without part data has no height; no barrel height without a family";
}
