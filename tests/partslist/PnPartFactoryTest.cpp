// The part factories and the content catalogue: definition names, parameters, bodies, profiles and list order.
#include <gtest/gtest.h>

#include "PnPartMgrTestSupport.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "ev/EvCurveSet.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnNetworkPartViewDef.h"
#include "partslist/PnColInformation.h"
#include "partslist/PnContentToolClient.h"
#include "partslist/PnPartFactoryPipes.h"
#include "partslist/PnPartFactoryStructures.h"

using namespace pmtest;

namespace {

// Checks how the part factories turn a catalog row into a shared definition with name, parameters,
// body and profile, and how content drawings are listed and sorted. The helpers build fields and
// rows; the fixture adds parts and loads families through a part manager. A factory first forms a
// definition name from the row and looks for it in the drawing; if it is missing, the content
// drawing is read, or the content tool asked, and a body is built. A borrowed content drawing must
// be set before createPart and outlive the factory.
PnDataField* field(int contextId, std::uint32_t dataType, std::uint32_t source, const wchar_t* code) {
  auto* made = new PnDataField;
  made->getHeader()->setContextId(contextId);
  made->getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  made->getHeader()->setCode(code);
  made->getHeader()->setDataType(dataType);
  made->getHeader()->setDataSource(source);
  return made;
}
PnDataField* text(int contextId, std::uint32_t source, const wchar_t* code, const wchar_t* value) {
  PnDataField* made = field(contextId, PnDataType::eString, source, code);
  made->setStringValue(value);
  return made;
}
// Units stay empty unless given. They matter for parameters, where an angle in deg is converted.
PnDataField* number(int contextId, std::uint32_t source, const wchar_t* code, double value, const wchar_t* units = L"") {
  PnDataField* made = field(contextId, PnDataType::eDouble, source, code);
  made->setDoubleValue(value);
  made->getHeader()->setUnits(units);
  return made;
}

// A factory whose protected steps tests can reach.
class OpenStructures : public PnPartFactoryStructures {
public:
  using PnPartFactoryStructures::createPartBody;
  using PnPartFactoryStructures::fillPartRecord;
  using PnPartFactoryStructures::PnPartFactoryStructures;
  // Sets the measures directly, as if a row had been read, so that the solid step can be tested
  // alone. A measure the kind does not use is passed as -1 in the cases below.
  void setShape(int kind, double diameter, double height, double width, double length) {
    m_boundingShape = kind;
    m_bodyDiameter = diameter;
    m_bodyHeight = height;
    m_bodyWidth = width;
    m_bodyLength = length;
  }
};

class PartFactory : public PartMgrCatalog {
protected:
  // The extents of the single solid of a block.
  OxGeExtents3d blockExtents(const OxDbObjectId& blockId) {
    EvReadScope<OxDbBlockTableRecord> block(blockId);
    EXPECT_TRUE(block.isOpen());
    const std::vector<OxDbObjectId> ids = block->entityIds();
    // The count is a soft check; at() then throws for an empty block instead of reading past its
    // end.
    EXPECT_EQ(ids.size(), 1u);
    EvReadScope<OxDb3dSolid> solid(ids.at(0));
    OxGeExtents3d extents;
    EXPECT_EQ(solid->getGeomExtents(extents), Oxad::eOk);
    return extents;
  }
  // A box body object driven by the content drawing's parameter `driver` (or by none).
  static void addBoxBody(OxDbDatabase& content, const wchar_t* driver) {
    // A null driver becomes an empty parameter name, so the box follows no parameter. The body
    // exists mainly because a structure's content drawing without one makes createPart fail.
    auto* body = new PnParamBody;
    body->setBody(PnParamObject::BodyKind::eBox, OxGePoint3d(),
                  {PnParamObject::Driver{driver ? driver : L"", 1.0}, {{}, 1.0}, {{}, 1.0}});
    OxDbObjectId bodyId;
    oxdbAppendToModelSpace(&content, body, bodyId);
    body->close();
  }
  // The cylinder family's first size row, the family loaded into the manager.
  PnDataRecord* firstStructureRow(PnPartMgr& manager) {
    EXPECT_TRUE(manager.setStructureFamily(kCylinderFamily));
    int status = -1;
    PnDataRecord* row = nullptr;
    // No size has been asked for, so the search ends at the family's first row.
    manager.findStructureSize(status, row);
    EXPECT_EQ(status, 0);
    return row;
  }
  // A structure sized through the manager from the cylinder family's first size.
  OxDbObjectId sizedStructure(PnPartMgr& manager) {
    EXPECT_TRUE(manager.setStructureFamily(kCylinderFamily));
    const OxDbObjectId id = addStructure();
    EvWriteScope<PnDbStructure> structure(id);
    int status = -1;
    // The structure is already in the drawing and open for write here; the manager picks the size
    // and runs the factory on it.
    manager.createStructure(status, &db, structure.get());
    EXPECT_EQ(status, 0);
    return id;
  }
};

TEST_F(PartFactory, DefinitionNamesTakeIdsWithoutHyphensAndListValuesWithTheirCodes) {
  struct Case {
    const char* what;
    std::vector<PnDataField*> fields;
    bool built;
    const wchar_t* name;
  };
  // The second name is put together as A1, SBSH300, SFHeavy_Duty_ok, HFB1 and N7. Fields of source
  // 2 or 3 add their code and value, a true boolean reads B1, and the field of source 1 adds
  // nothing. In texts a space becomes an underscore, while quotes, commas and apostrophes are
  // dropped.
  const Case cases[] = {
      {"ids only", {text(208, 4, L"PrtID", L"AB-CD-1"), text(211, 1, L"BTRowID", L"r-0")}, true, L"ABCD1r0"},
      {"list and range values",
       {text(208, 4, L"PrtID", L"A-1"), number(501, 3, L"SBSH", 300.0), text(514, 2, L"SF", L"Heavy \"Duty\", o'k"),
        [] {
          PnDataField* f = field(212, PnDataType::eBoolean, 2, L"HF");
          f->setBoolValue(true);
          return f;
        }(),
        [] {
          PnDataField* f = field(135, PnDataType::eInteger, 2, L"N");
          f->setIntValue(7);
          return f;
        }(),
        number(502, 1, L"SBSD", 9.0)},
       true, L"A1SBSH300SFHeavy_Duty_okHFB1N7"},
      {"no part id", {number(501, 3, L"SBSH", 300.0)}, false, L"before"},
      {"part id not text", {number(208, 4, L"PrtID", 1.0)}, false, L"before"},
      {"row id not text", {text(208, 4, L"PrtID", L"A"), number(211, 1, L"BTRowID", 1.0)}, false, L"before"},
  };
  for (const Case& c : cases) {
    PnDataRecord row;
    for (PnDataField* f : c.fields) row.appendField(f);
    PnPartFactoryPipes factory(&db);
    // The name before: from a row that has only a part id.
    PnDataRecord before;
    // The factory is given a valid name first, so a failed build can be seen to leave it alone
    // instead of clearing it.
    before.appendField(text(208, 4, L"PrtID", L"before"));
    ASSERT_TRUE(factory.buildPartDefName(&before));
    EXPECT_EQ(factory.buildPartDefName(&row), c.built) << c.what;
    EXPECT_EQ(factory.getPartDefName(), c.name) << c.what;
  }
}

TEST_F(PartFactory, TwoPartsOfOneRowShareADefinitionAndTheSecondReadsNoContent) {
  PnPartMgr manager(catalog);
  PnDataRecord* row = firstStructureRow(manager);
  ASSERT_NE(row, nullptr);
  int status = -1;
  OxDbObjectId definitions[2];
  int reads[2] = {};
  for (int i = 0; i < 2; ++i) {
    const OxDbObjectId id = addStructure();
    EvWriteScope<PnDbStructure> structure(id);
    // A new factory for each part, so the second can know of the first definition only through the
    // drawing. Its read count also starts anew.
    PnPartFactoryStructures factory(&db);
    factory.createPart(status, manager.getStructureSizeTable(), row, structure.get());
    ASSERT_EQ(status, 0);
    definitions[i] = structure->getPartDefId();
    reads[i] = factory.getContentReadCount();
    EXPECT_TRUE(i == 0 || factory.isPartComplete());
  }
  EXPECT_EQ(definitions[0], definitions[1]);
  EXPECT_EQ(reads[0], 1);
  // The definition was found under the row's name, and with it the body, so there was no reason to
  // open the content drawing.
  EXPECT_EQ(reads[1], 0);
}

TEST_F(PartFactory, ARowWithoutANameStopsAndChangesNeitherThePartNorTheDictionary) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = sizedStructure(manager);
  PnDataRecord* row = manager.getStructureSizeTable()->getRowAt(0);
  ASSERT_NE(row, nullptr);
  PnDataRecord nameless;
  for (const PnDataField* f : row->fields())
    if (f->getContextId() != PnContextId::eCatalogPartId) {
      // The fields are copied because the row in the size table keeps its own and must not share
      // them with a second record.
      auto* copy = new PnDataField;
      f->copyTo(copy);
      nameless.appendField(copy);
    }
  EvWriteScope<PnDbStructure> structure(id);
  const OxDbObjectId before = structure->getPartDefId();
  PnPartFactoryStructures factory(&db);
  // Starts at success, so that the error checked below is known to have been written by the call.
  int status = 0;
  factory.createPart(status, manager.getStructureSizeTable(), &nameless, structure.get());
  EXPECT_EQ(status, PnPartFactory::eNoDefinitionName);
  // The name is formed before anything is made or changed, so stopping there leaves the part with
  // the definition it had.
  EXPECT_EQ(structure->getPartDefId(), before);
}

TEST_F(PartFactory, ParametersTakeTheRowsValuesAnglesConvertedAndOthersScaled) {
  // A content drawing of the caller's, with an angle, a distance and a parameter whose
  // field the row lacks.
  OxDbDatabase content;
  OxDbObjectId angleId, lengthId, missingId;
  PnParamPartServices::addParameter(&content, L"Angle", 108, 0, 0.0, angleId);
  PnParamPartServices::addParameter(&content, L"Length", PnContextId::eStructDiameter, 0, 0.0, lengthId);
  // The first row has no field for this context, so the starting value 7 must survive.
  PnParamPartServices::addParameter(&content, L"Missing", 503, 0, 7.0, missingId);
  // The box is driven by Length, and without a body object the creation would end in an error
  // before the parameters could be checked.
  addBoxBody(content, L"Length");
  PnPartMgr manager(catalog);
  PnDataRecord* row = firstStructureRow(manager);
  ASSERT_NE(row, nullptr);
  int status = -1;
  // Added to the loaded row, since the family has no angle column of its own.
  row->appendField(number(108, 4, L"CA", 90.0, L"deg"));

  const OxDbObjectId id = addStructure();
  EvWriteScope<PnDbStructure> structure(id);
  PnPartFactoryStructures factory(&db);
  factory.setContentDatabase(status, &content);
  ASSERT_EQ(status, 0);
  factory.createPart(status, manager.getStructureSizeTable(), row, structure.get());
  ASSERT_EQ(status, 0);
  // The factory works with another drawing on the way; the one that was current before has to be
  // current again afterwards.
  EXPECT_EQ(oxdbHostApplicationServices()->workingDatabase(), &db);
  // A drawing handed in by the caller is used as it is, so no reading is counted.
  EXPECT_EQ(factory.getContentReadCount(), 0);
  EXPECT_EQ(factory.getContentDatabase(), &content);
  auto value = [](const OxDbObjectId& parameterId) {
    EvReadScope<PnParamParameter> parameter(parameterId);
    return parameter->getValue();
  };
  // 90 degrees are stored as pi/2, so angles are kept in radians and not multiplied by the length
  // scale.
  EXPECT_NEAR(value(angleId), std::numbers::pi / 2.0, 1e-12);
  PnDataField* diameter = nullptr;
  ASSERT_TRUE(row->findFieldByType(PnContextId::eStructDiameter, diameter));
  // The catalog's number is in millimetres and the drawing is in metres: 1200 would become 1.2.
  EXPECT_NEAR(value(lengthId), diameter->getDoubleValue() / 1000.0, 1e-12);
  EXPECT_DOUBLE_EQ(value(missingId), 7.0);
  int single = 0;
  factory.applyParameter(single, missingId);
  // Asked for directly, a parameter without a matching field gives a status of its own, although
  // the same parameter did not make the whole creation fail.
  EXPECT_EQ(single, Oxad::eNoResult);
  factory.applyParameter(single, OxDbObjectId());
  EXPECT_EQ(single, Oxad::eNullObjectId);
}

TEST_F(PartFactory, BoundingSolidsAreCentredAndDroppedBelowTheOrigin) {
  const OxDbObjectId id = addStructure();
  EvWriteScope<PnDbStructure> structure(id);
  struct Case {
    int kind;
    double diameter, height, width, length;
    int status;
    OxGePoint3d low, high;
  };
  // Kind 1 with diameter 1.2 and height 3 spans 0.6 to each side and from -3 to 0. Kind 2 lays its
  // length along x and its width along y, so 4 by 1 gives 2 and 0.5 to each side. Kind 3 takes its
  // extents from the diameter, so a negative height does not turn it over as it does the others.
  // Zero measures are refused except for kind 3.
  const Case cases[] = {
      {1, 1.2, 3.0, -1, -1, 0, {-0.6, -0.6, -3.0}, {0.6, 0.6, 0.0}},
      {2, -1, 2.0, 1.0, 4.0, 0, {-2.0, -0.5, -2.0}, {2.0, 0.5, 0.0}},
      {3, 0.0, 0.0, -1, -1, 0, {-0.5, -0.5, -1.0}, {0.5, 0.5, 0.0}},
      // A negative height stands the body on the insertion point instead of hanging it.
      {1, 1.2, -2.0, -1, -1, 0, {-0.6, -0.6, 0.0}, {0.6, 0.6, 2.0}},
      {2, -1, -2.0, 1.0, 4.0, 0, {-2.0, -0.5, 0.0}, {2.0, 0.5, 2.0}},
      {3, 2.0, -2.0, -1, -1, 0, {-1.0, -1.0, -2.0}, {1.0, 1.0, 0.0}},
      {3, -2.0, 1.0, -1, -1, Oxad::eInvalidInput, {}, {}},
      {2, -1, 2.0, 0.0, 4.0, Oxad::eInvalidInput, {}, {}},
      {1, 0.0, 3.0, -1, -1, Oxad::eInvalidInput, {}, {}},
      {0, 1, 1, 1, 1, PnPartFactory::eShapeMissing, {}, {}},
      {7, 1, 1, 1, 1, PnPartFactory::eShapeUnknown, {}, {}},
  };
  for (const Case& c : cases) {
    // A new factory for each case, because the measures are members and a corrected one would
    // carry over.
    OpenStructures factory(&db);
    factory.setShape(c.kind, c.diameter, c.height, c.width, c.length);
    int status = -1;
    OxDbObjectId block;
    factory.buildBoundingSolidBlock(status, block);
    ASSERT_EQ(status, c.status) << c.kind << " height " << c.height;
    if (status != 0) {
      // A refused shape must not leave the id of a half-made block behind.
      EXPECT_TRUE(block.isNull());
      continue;
    }
    const OxGeExtents3d extents = blockExtents(block);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.low, OxGeTol(1e-6, 1e-6))) << c.kind;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.high, OxGeTol(1e-6, 1e-6))) << c.kind;
    // Kind 3 with a zero diameter becomes 1 across, and the corrected measures are written back to
    // the factory, not just used for the solid.
    if (c.kind == 3 && c.diameter == 0.0) {
      EXPECT_DOUBLE_EQ(factory.getBodyDiameter(), 1.0);
      EXPECT_DOUBLE_EQ(factory.getBodyHeight(), 1.0);
    }
  }
}

TEST_F(PartFactory, TheNullStructuresBlockIsItsSolidBlock) {
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setStructureFamily(PnPartMgr::kNullStructureFamilyId));
  const OxDbObjectId id = addStructure();
  int status = -1;
  {
    // The write scope ends before the structure is opened for read below.
    EvWriteScope<PnDbStructure> structure(id);
    manager.createStructure(status, &db, structure.get());
  }
  ASSERT_EQ(status, 0);
  EvReadScope<PnDbStructure> structure(id);
  EvReadScope<PnDbNetworkPartDef> definition(structure->getPartDefId());
  ASSERT_TRUE(definition.isOpen());
  EXPECT_FALSE(definition->getSolidBlockId().isNull());
  // Other checks here look at the body block alone; for this family both ids lead to one block, so
  // erasing or replacing one affects the other.
  EXPECT_EQ(definition->getViewDef()->getBodyBlockId(), definition->getSolidBlockId());
  EXPECT_EQ(structure->getPartType(), PnPartTypeId::eStructNull);
}

TEST_F(PartFactory, AProfileIsCentredOnTheOriginAndNoProfileStillSucceeds) {
  OxDbDatabase content;
  OxDbObjectId id;
  auto* profile = new PnParamProfile;
  // The square runs from -1 to 3 in x and from 2 to 6 in y, so its centre is (1, 4). Taking that
  // away moves the first corner from (-1, 2) to (-2, -2) and the second from (3, 2) to (2, -2).
  profile->setProfilePolygon({{-1, 2}, {3, 2}, {3, 6}, {-1, 6}});
  oxdbAppendToModelSpace(&content, profile, id);
  profile->close();
  PnPartFactoryPipes factory(&db);
  int status = -1;
  factory.setContentDatabase(status, &content);
  // Setting the drawing is not enough when the profile is asked for without createPart; it has to
  // be loaded first.
  factory.loadContentDrawing(status);
  ASSERT_EQ(status, 0);
  const std::unique_ptr<EvCurveSet> curves = factory.getCrossSectionProfile();
  ASSERT_NE(curves, nullptr);
  // Four corners give four segments, so the outline is closed by one from the last corner to the
  // first.
  ASSERT_EQ(curves->contentCount(), 4);
  const auto& first = static_cast<const OxGeLineSeg3d&>(curves->curveAt(0));
  EXPECT_TRUE(first.startPoint().isEqualTo(OxGePoint3d(-2, -2, 0)));
  EXPECT_TRUE(first.endPoint().isEqualTo(OxGePoint3d(2, -2, 0)));

  // A sized pipe whose content drawing has no profile keeps its record and gets no shape.
  OxDbDatabase empty;
  PnPartMgr manager(catalog);
  ASSERT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
  // Sizes are chosen in the catalog's millimetres, while the pipe's record below returns 0.012 in
  // metres.
  ASSERT_TRUE(manager.selectPipeSizeByDiameter(12.0));
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {1, 0, 0});
  EvWriteScope<PnDbPipe> pipe(pipeId);
  PnPartFactoryPipes pipes(&db);
  pipes.setContentDatabase(status, &empty);
  pipes.createPart(status, manager.getPipeSizeTable(), manager.getCurrentPipeRow(), pipe.get());
  // A pipe can do without its profile, unlike a structure, where missing body content ends in an
  // error.
  EXPECT_EQ(status, 0);
  EvReadScope<PnDbNetworkPartDef> definition(pipe->getPartDefId());
  const EvCurveSet* shape = definition->getViewDef()->getShape();
  // Both a missing curve set and an empty one count as no shape, so code that reads it has to be
  // ready for either.
  EXPECT_TRUE(shape == nullptr || shape->contentCount() == 0);
  EXPECT_DOUBLE_EQ(pipe->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0), 0.012);
}

TEST_F(PartFactory, TheCatalogueSortsFeaturesByOrderNumberTheWayItsExchangeSortDoes) {
  OxDbDatabase content;
  std::vector<OxDbObjectId> ids;
  // The repeated 1 and 2 are there for the ties, where the order of the ids depends on how the
  // sort works.
  for (const std::int16_t number : {3, 1, 2, 2, 2, 1}) {
    auto* feature = new PnParamFeature;
    feature->setOrderNumber(number);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&content, feature, id);
    feature->close();
    ids.push_back(id);
  }
  auto* body = new PnParamBody;
  OxDbObjectId bodyId;
  oxdbAppendToModelSpace(&content, body, bodyId);
  body->close();
  PnColInformation catalogue(&content);
  std::vector<OxDbObjectId> sorted;
  // The body added above is not among these, since objects are listed by kind.
  EXPECT_EQ(catalogue.getList(PnColInformation::eFeatures, sorted), 0);
  std::vector<int> numbers;
  for (const OxDbObjectId& id : sorted) {
    EvReadScope<PnParamFeature> feature(id);
    numbers.push_back(feature->getOrderNumber());
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2, 2, 2, 3}));
  std::vector<OxDbObjectId> reference = ids;
  PnColInformation::sortByOrderNumber(reference, {3, 1, 2, 2, 2, 1});
  // An exchange sort need not keep equal numbers in their first order. Comparing ids and not just
  // numbers would therefore notice a change to a sort that breaks ties differently.
  EXPECT_EQ(sorted, reference);
  EXPECT_EQ(catalogue.list(PnColInformation::eBodies), std::vector<OxDbObjectId>{bodyId});
  // Without a drawing the lists are emptied, so no ids of the former drawing remain in them.
  catalogue.setDatabase(nullptr);
  for (int list = 0; list < PnColInformation::kListCount; ++list)
    EXPECT_TRUE(catalogue.list(static_cast<PnColInformation::List>(list)).empty());
}

TEST_F(PartFactory, OnlyASingleLiveInsertionPointMovesTheContentBody) {
  OxDbDatabase content;
  EXPECT_TRUE(PnColInformation::findContentInsertionPoint(&content).isNull());
  OxDbObjectId first, second;
  auto* point = new PnParamInsertionPoint;
  point->setPoint({1, 2, 3});
  oxdbAppendToModelSpace(&content, point, first);
  point->close();
  EXPECT_EQ(PnColInformation::findContentInsertionPoint(&content), first);
  point = new PnParamInsertionPoint;
  oxdbAppendToModelSpace(&content, point, second);
  point->close();
  // With two points there is no telling which one is meant, so none is returned instead of the
  // first.
  EXPECT_TRUE(PnColInformation::findContentInsertionPoint(&content).isNull());
  {
    EvWriteScope<PnParamInsertionPoint> erased(second);
    erased->erase();
  }
  // An erased point no longer counts, so the one left is again the single one. The search looks at
  // the drawing anew on each call.
  EXPECT_EQ(PnColInformation::findContentInsertionPoint(&content), first);
  {
    EvWriteScope<PnParamInsertionPoint> erased(first);
    erased->erase();
  }
  EXPECT_TRUE(PnColInformation::findContentInsertionPoint(&content).isNull());
}

}  // namespace

// A family whose rows name the generic content tool: the body comes from the tool (the
// real program, found beside the module) and no content drawing is read.
TEST_F(PartFactory, ARowForTheContentToolTakesItsBodyAndPointsFromTheToolAndReadsNoContent) {
  const auto xml = folder / "Structures" / "Cylindrical Structures" / "Concentric Cylindrical Structure.xml";
  // The recipe now ends in a plain name, and the tool's content folder gets a file of that name
  // below.
  replaceIn(xml, "<Recipe>Cylindrical Structures/Cylinder.pnd</Recipe>", "<Recipe>Cylindrical Structures/Drum</Recipe>");
  // The first column sends the row to the tool; the second supplies DS, the measure the tool's
  // content refers to, with the value 100.
  replaceIn(xml, "  <ColumnConst desc=\"Part Domain\"",
            "  <ColumnConst desc=\"Engine\" dataType=\"string\" unit=\"\" name=\"GE\" id=\"CG0\" visible=\"0\" "
            "context=\"Geometry_Engine\" index=\"0\">Tool</ColumnConst>\n"
            "  <ColumnConst desc=\"Drum Size\" dataType=\"float\" unit=\"\" name=\"DS\" id=\"CG1\" visible=\"0\" "
            "context=\"Geometry_ModelDistanceParameter\" index=\"1\">100</ColumnConst>\n"
            "  <ColumnConst desc=\"Part Domain\"");
  // DS serves as radius and height of the cylinder and as the height of its connection point.
  writeText(folder / "Drum.pngc", "cylinder 0 0 0 DS DS\npoint RC 0 0 DS\n");
  PnContentToolClient& client = PnContentToolClient::getContentToolClient();
  client.setContentFolder(winFromUtf8(folder.string()));
  client.setConnectInterval(std::chrono::milliseconds(250));  // a loaded machine starts the tool slowly
  // The client is shared by the whole process and may have been used before, so the test counts
  // from here instead of from zero.
  const int requestsBefore = client.getRequestCount();

  PnPartMgr manager(catalog);
  PnDataRecord* row = firstStructureRow(manager);
  ASSERT_NE(row, nullptr);
  int status = -1;
  // This is the check that tells a row for the tool from one with a content drawing; if it failed,
  // the rest would test the wrong path.
  ASSERT_TRUE(PnPartFactoryStructures::recordHasGeometryEngineField(row));
  const OxDbObjectId id = addStructure();
  EvWriteScope<PnDbStructure> structure(id);
  PnPartFactoryStructures factory(&db);
  factory.createPart(status, manager.getStructureSizeTable(), row, structure.get());
  ASSERT_EQ(status, 0);
  EXPECT_EQ(factory.getContentReadCount(), 0);
  // One request brings both the body and the points.
  EXPECT_EQ(client.getRequestCount(), requestsBefore + 1);
  EvReadScope<PnDbNetworkPartDef> definition(structure->getPartDefId());
  ASSERT_TRUE(definition.isOpen());
  std::vector<PnNetworkPartViewDef::ConnectionPoint> points;
  definition->getViewDef()->getConnectionPoints(points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].id, 6u);
  EXPECT_TRUE(points[0].point.isEqualTo(OxGePoint3d(0, 0, 100)));
  // A cylinder of 100 cm radius and height, in a drawing in metres.
  const OxGeExtents3d extents = blockExtents(definition->getViewDef()->getBodyBlockId());
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OxGePoint3d(1, 1, 1), OxGeTol(1e-6, 1e-6)));
}

TEST_F(PartFactory, AParameterWithoutADoubleFieldIsSkippedAndTheCallersWorkingDrawingAndContentStay) {
  OxDbDatabase content;
  OxDbObjectId textId;
  PnParamPartServices::addParameter(&content, L"Frame", 514, 0, 3.0, textId);
  // The box has no driver, so leaving the text parameter alone cannot spoil the body.
  addBoxBody(content, nullptr);
  PnPartMgr manager(catalog);
  PnDataRecord* row = firstStructureRow(manager);
  ASSERT_NE(row, nullptr);
  int status = -1;
  // The row's field of the parameter's context holds text: the parameter keeps its value.
  row->appendField(text(514, 4, L"FT", L"Heavy"));
  // Another drawing is the working one while the parts are made.
  OxDbDatabase elsewhere;
  // With a working drawing that is neither the target nor the content, a factory that restored the
  // wrong one would be noticed.
  oxdbHostApplicationServices()->setWorkingDatabase(&elsewhere);
  {
    // The inner scope ends the factory's life before the borrowed drawing is looked at again.
    PnPartFactoryStructures factory(&db);
    factory.setContentDatabase(status, &content);
    ASSERT_EQ(status, 0);
    // The first round builds the definition and the second finds it, so both paths are checked for
    // leaving the drawings in place.
    for (int i = 0; i < 2; ++i) {
      const OxDbObjectId id = addStructure();
      EvWriteScope<PnDbStructure> structure(id);
      factory.createPart(status, manager.getStructureSizeTable(), row, structure.get());
      ASSERT_EQ(status, 0) << "a skipped parameter is no failure";
      EXPECT_EQ(oxdbHostApplicationServices()->workingDatabase(), &elsewhere);
      EXPECT_EQ(factory.getContentDatabase(), &content);
      EXPECT_EQ(factory.getContentReadCount(), 0);
    }
    int single = 0;
    factory.applyParameter(single, textId);
    // The parameter's context is present in the row, but as text and not as a double, and this
    // counts the same as having no field.
    EXPECT_EQ(single, Oxad::eNoResult);
  }
  // Put back before the other drawing is destroyed at the end of the test, so the fixture does not
  // end with a current drawing that is gone.
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  // The borrowed drawing outlives the factory, untouched.
  EvReadScope<PnParamParameter> parameter(textId);
  ASSERT_TRUE(parameter.isOpen());
  EXPECT_DOUBLE_EQ(parameter->getValue(), 3.0);
}

TEST_F(PartFactory, ADefinitionMadeBeforeAFailingStepIsErasedAndThePartGetsItsPreviousOneBack) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = sizedStructure(manager);
  EvWriteScope<PnDbStructure> structure(id);
  const OxDbObjectId previous = structure->getPartDefId();
  ASSERT_FALSE(previous.isNull());
  // Another size (a list value of its own names another definition) from a content
  // drawing without a body object: the body step fails after that definition was made.
  int status = -1;
  PnDataRecord* row = nullptr;
  manager.findStructureSize(status, row);
  ASSERT_EQ(status, 0);
  // A field of source 2 goes into the definition's name, here as SFOther. Without it the
  // definition made earlier would be found and the empty content drawing would never matter.
  row->appendField(text(514, 2, L"SF", L"Other"));
  OxDbDatabase empty;
  PnPartFactoryStructures factory(&db);
  factory.setContentDatabase(status, &empty);
  factory.createPart(status, manager.getStructureSizeTable(), row, structure.get());
  EXPECT_EQ(status, PnPartFactory::eNoContentBody);
  // The new definition had already been given to the part when the body step failed, so going back
  // means restoring this id and not merely stopping.
  EXPECT_EQ(structure->getPartDefId(), previous);
  OxDbObjectId left;
  // An unfinished definition left under this name would be taken as complete by the next part of
  // the same row.
  EXPECT_FALSE(factory.findPartDef(left)) << "no definition of that name stays in the dictionary";
  // The next creation of that row builds the definition afresh, with its body.
  PnPartFactoryStructures fresh(&db);
  // This factory has no borrowed drawing, so it reads the content that belongs to the family.
  fresh.createPart(status, manager.getStructureSizeTable(), row, structure.get());
  ASSERT_EQ(status, 0);
  EXPECT_NE(structure->getPartDefId(), previous);
  EvReadScope<PnDbNetworkPartDef> definition(structure->getPartDefId());
  ASSERT_TRUE(definition.isOpen());
  EXPECT_FALSE(definition->getViewDef()->getBodyBlockId().isNull());
}

// A structure stands at its rim: the body of its content hangs from there down to its sump,
// whatever height the size gives it.
TEST_F(PartFactory, AStructureBodyFromContentSpansFromItsRimDown) {
  PnPartMgr manager(catalog);
  const OxDbObjectId id = sizedStructure(manager);
  double height = 0.0;
  {
    // The structure has to be closed again before its body solid is fetched by id.
    EvWriteScope<PnDbStructure> structure(id);
    ASSERT_EQ(structure->setLocation({5, 6, 100}), Oxad::eOk);
    height = structure->getHeight();
  }
  ASSERT_GT(height, 0.5);
  // With a height of 1 a body that was never stretched to its size would pass as well.
  ASSERT_NE(height, 1.0) << "a height other than the content drawing's own";
  OxDb3dSolid body;
  ASSERT_EQ(getNetworkPartBodySolid(id, body), Oxad::eOk);
  OxGeExtents3d extents;
  ASSERT_EQ(body.getGeomExtents(extents), Oxad::eOk);
  // The location's z is the top: with 100 as rim the body reaches down to 100 minus the height,
  // and nothing stands above the rim.
  EXPECT_NEAR(extents.maxPoint().z, 100.0, 1e-6);
  EXPECT_NEAR(extents.minPoint().z, 100.0 - height, 1e-6);
  EXPECT_NEAR((extents.minPoint().x + extents.maxPoint().x) / 2, 5.0, 1e-6);
}

// The insertion point's driven z is filed; a record written before keeps its point fixed.
TEST(ContentInsertionPoint, ItsDrivenHeightIsFiledAndOlderRecordsReadFixed) {
  PnParamInsertionPoint point;
  point.setPoint({1, 2, 3});
  point.setZDriver({L"Height", 1.0});
  for (const std::int16_t version : {std::int16_t{0}, PnParamInsertionPoint::kZDriverVersion}) {
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    // Set before writing, since the version decides whether the driver is written, and reading
    // follows the same version.
    filer.setObjectVersion(version);
    ASSERT_EQ(point.dwgOutFields(&filer), Oxad::eOk);
    // Goes back to the start, so that the fields just written are the ones read.
    filer.reset();
    PnParamInsertionPoint read;
    // The reader begins with a driver of its own, so the empty name expected for version 0 shows
    // that reading resets it instead of leaving what was there.
    read.setZDriver({L"Other", 0.0});
    ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk) << version;
    EXPECT_EQ(read.getPoint(), OxGePoint3d(1, 2, 3));
    EXPECT_EQ(read.getZDriver().parameter, version == 0 ? L"" : L"Height") << version;
  }
}
