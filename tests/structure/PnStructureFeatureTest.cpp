// A structure described to a feature writer (here the land module's LandXML structure element): name, location, elevations, connections, body and the sump-control property.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "land/PnLandXmlDocument.h"
#include "structure/PnStructureStatus.h"

namespace {

// Checks what a structure writes when its feature export is handed a LandXML structure element.
// Each test puts structures into the "Sanitary" network made in SetUp, joins pipes where
// connections matter, and then reads the written element by tag and attribute name. The export
// runs through feature(), which takes a new element from the document's factory, opens the
// structure for reading and checks the returned status. Tests that need a particular body or
// rim-to-sump height give the part definition its type and data fields first, because the export
// reads them from there.
class StructureFeatureTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Sanitary");
  }
  // Makes a part definition from the type and fields, then places a structure on it. The rim is
  // taken from at.z and the sump is fixed at 88, so {3, 4, 100} gives rim 100 and sump 88.
  OxDbObjectId addOfType(const std::wstring& name, const wchar_t* partType, std::initializer_list<PnDataField> fields,
                         const OxGePoint3d& at) {
    const OxDbObjectId definition = addDefinitionOf(name, L"Structure_Domain", partType, fields);
    const OxDbObjectId id = addStructure(at, 0.0, at.z, 88.0, definition);
    join(network, id, name, false);
    return id;
  }
  // The structure's element written through its feature export.
  std::unique_ptr<PnLandXmlStructure> feature(const OxDbObjectId& id, Oxad::ErrorStatus expected = Oxad::eOk) {
    std::unique_ptr<PnLandXmlStructure> element = document.factory().newStructure();
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    // The status is checked here, so callers that expect eOk need only look at the returned
    // element.
    EXPECT_EQ(structure->writeFeature(element.get()), expected);
    return element;
  }
  // Null stands for both no child and several children with the tag, so a non-null result proves
  // there is exactly one.
  static const PnLandXmlElement* only(const PnLandXmlElement& parent, const wchar_t* tag) {
    const auto found = parent.childrenTagged(tag);
    return found.size() == 1 ? found.front() : nullptr;
  }
  static std::wstring text(const PnLandXmlElement& element, const wchar_t* name) {
    const std::wstring* value = element.attribute(name);
    return value != nullptr ? *value : L"<none>";
  }

  PnLandXmlDocument document;
  OxDbObjectId network;
};

}  // namespace

TEST_F(StructureFeatureTest, AJunctionWritesItsNameLocationConnectionsCylinderAndSumpControl) {
  const OxDbObjectId id = addOfType(L"J-7", L"Struct_Junction",
                                    {pntest::textField(L"StructBoundingShape", L"BoundingShape_Cylinder"),
                                     pntest::makeReal(L"StructInnerDiameter", 0, 1.2), pntest::makeReal(L"WallThickness", 0, 0.1)},
                                    {3, 4, 100});
  // One pipe coming in (its end at the structure, falling towards it), one leaving.
  const OxDbObjectId in = addPipeTo(network, L"In", {-20, 4, 99}, {3, 4, 97});
  const OxDbObjectId out = addPipeTo(network, L"Out", {3, 4, 96}, {30, 4, 95});
  // The number names the pipe's end at the structure: "In" finishes at (3, 4), so its end 2 is
  // joined, while "Out" begins there and is joined by end 1.
  joinPipe(in, 2, id);
  joinPipe(out, 1, id);
  const std::unique_ptr<PnLandXmlStructure> element = feature(id);
  // The network's name follows in brackets, and the pipes in refPipe are named the same way.
  EXPECT_EQ(text(*element, L"name"), L"J-7 (Sanitary)");
  EXPECT_EQ(text(*element, L"elevRim"), L"100");
  EXPECT_EQ(text(*element, L"elevSump"), L"88") << "the sump controlled by elevation";
  const PnLandXmlElement* center = only(*element, L"Center");
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->coordinates(), (std::vector<double>{4, 3})) << "northing before easting";
  const auto inverts = element->childrenTagged(L"Invert");
  // The inverts follow the order of joining. "In" falls from 99 to 97 towards the structure and
  // "Out" from 96 to 95 away from it.
  ASSERT_EQ(inverts.size(), 2u);
  EXPECT_EQ(text(*inverts[0], L"refPipe"), L"In (Sanitary)");
  EXPECT_EQ(text(*inverts[0], L"flowDir"), L"in");
  EXPECT_EQ(text(*inverts[1], L"refPipe"), L"Out (Sanitary)");
  EXPECT_EQ(text(*inverts[1], L"flowDir"), L"out");
  const PnLandXmlElement* body = only(*element, L"CircStruct");
  ASSERT_NE(body, nullptr);
  // The field value 1.2 is scaled by 1000 here, while the wall thickness below keeps its 0.1.
  EXPECT_EQ(text(*body, L"diameter"), L"1200") << "in millimetres";
  EXPECT_EQ(text(*body, L"thickness"), L"0.1");
  const PnLandXmlElement* set = only(*element, L"Feature");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(text(*set, L"name"), L"StructureFeature");
  const PnLandXmlElement* property = only(*set, L"Property");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(text(*property, L"label"), L"controlSumpBy");
  EXPECT_EQ(text(*property, L"value"), L"elevation");
}

TEST_F(StructureFeatureTest, AnInletOutletIsAnInletUnlessItsLastPipeFlowsIntoIt) {
  const OxDbObjectId lone = addOfType(L"I-1", L"Struct_InletOutlet", {}, {0, 0, 100});
  // The element is a temporary that lives until the end of this statement, so the pointer from
  // only() is compared at once and never kept.
  EXPECT_NE(only(*feature(lone), L"InletStruct"), nullptr);
  const OxDbObjectId leaving = addOfType(L"I-2", L"Struct_InletOutlet", {}, {50, 0, 100});
  // End 1 is joined and the pipe falls from 98 to 97, so the flow leaves and the structure stays
  // an inlet.
  joinPipe(addPipeTo(network, L"Away", {50, 0, 98}, {80, 0, 97}), 1, leaving);
  EXPECT_NE(only(*feature(leaving), L"InletStruct"), nullptr);
  const OxDbObjectId outfall = addOfType(L"O-1", L"Struct_InletOutlet", {}, {100, 0, 90});
  // End 2 is joined and the pipe falls from 92 to 89 towards the structure, which turns it into an
  // outlet.
  joinPipe(addPipeTo(network, L"Into", {80, 0, 92}, {100, 0, 89}), 2, outfall);
  EXPECT_NE(only(*feature(outfall), L"OutletStruct"), nullptr);
}

TEST_F(StructureFeatureTest, AGeneralStructureHasNoSumpAndNoBodyAndAMissingWriterIsRefused) {
  const OxDbObjectId id = addStructureTo(network, L"G-1", 100.0);
  const std::unique_ptr<PnLandXmlStructure> element = feature(id);
  // A structure of this kind leaves the attribute out altogether, yet its control property further
  // down is still written as "elevation".
  EXPECT_EQ(element->attribute(L"elevSump"), nullptr);
  EXPECT_EQ(only(*element, L"CircStruct"), nullptr);
  EXPECT_EQ(only(*element, L"Connection"), nullptr);
  EXPECT_NE(only(*element, L"Center"), nullptr);
  const PnLandXmlElement* set = only(*element, L"Feature");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(text(*only(*set, L"Property"), L"value"), L"elevation");
  PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
  EXPECT_EQ(structure->writeFeature(nullptr), PnStructureStatus::eNoFeatureWriter);
}

TEST_F(StructureFeatureTest, TheSumpByDepthIsTheRimLessTheRimToSumpHeight) {
  const OxDbObjectId id = addOfType(L"J-8", L"Struct_Junction", {pntest::makeReal(L"StructRimToSumpHeight", 0, 3.5)},
                                    {0, 0, 100});
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    // Zero selects control by depth. The surrounding block closes the write access before
    // feature() opens the same structure for reading.
    structure->setControlSumpBy(0);
  }
  const std::unique_ptr<PnLandXmlStructure> element = feature(id);
  // Rim 100 less the field's 3.5 gives 96.5; the sump elevation of 88 given at creation plays no
  // part.
  EXPECT_EQ(text(*element, L"elevSump"), L"96.5");
  EXPECT_EQ(text(*only(*only(*element, L"Feature"), L"Property"), L"value"), L"depth");
}
