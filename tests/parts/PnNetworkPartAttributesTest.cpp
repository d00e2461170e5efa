// Attributes of network parts: the schema, reads, part data writes, type information and references.
#include <gtest/gtest.h>

#include <memory>

#include "PnPlacedPartsTestSupport.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvReferenceLock.h"
#include "win/ScratchFolder.h"

namespace {

namespace Attr = PnNetworkPartAttribute;
using Part = PnDbNetworkPart;

// A value object that gives a fixed real, or none.
class FixedReal : public PnAttributeValueObject {
public:
  // The `gives` flag and the value are independent, so a test can hold a number and still answer
  // that there is none.
  explicit FixedReal(bool gives, double value = 0.0) : m_gives(gives), m_value(value) {}
  // Writes `value` only when there is one to give. With `gives` false the caller's variable keeps
  // what it had, so the return value must be checked before the number is used.
  bool getReal(double& value) const override {
    if (m_gives) value = m_value;
    return m_gives;
  }

private:
  bool m_gives;
  double m_value;
};

// Makes the attribute of string kind first and then gives it its id. The text doubles as a marker:
// a test that passes a known word can tell afterwards whether a read replaced it.
PnAttribute textAttribute(std::uint32_t id, const wchar_t* text = L"") {
  PnAttribute attribute = PnAttribute::forKind(PnAttribute::eString);
  attribute.setId(id);
  attribute.setText(text);
  return attribute;
}

// Wraps an object id for writing. The null id is a legal value here: writing it clears a reference
// or a network instead of being refused.
PnAttribute idAttribute(std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  return attribute;
}

// The same context, index and data type have to be used for registering, writing and reading,
// because together they form the id by which a part data field is addressed.
std::uint32_t partDataId(int contextId, int index, std::uint32_t dataType) {
  return PnNetworkUtils::makePartDataAttributeId(contextId, index, dataType);
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class NetworkPartAttributeTest : public pntest::PlacedPartsDrawing {};

}  // namespace

TEST_F(NetworkPartAttributeTest, TheSchemaIsRegisteredWithNamesAndDefinitions) {
  // The registry is one instance for the whole process, so entries changed by one test stay
  // changed for those that run after it.
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  struct Expected {
    std::uint32_t id;
    const wchar_t* name;
    const wchar_t* displayName;
    int entryMode;
    bool readOnly;
    std::uint32_t typeCode;
    // Checked twice below: as the registration flag, and as the presence of a resource module. A
    // row with false, such as the four filters, must have an empty module name.
    bool nameFlag;
  };
  const Expected expected[] = {
      {Attr::kStructureTypeFilter, L"NetworkStructureTypeFilter", L"Structure Type Filter", 2, false, 3073, false},
      {Attr::kStructureShapeFilter, L"NetworkStructureShapeFilter", L"Structure Shape Filter", 2, false, 3073, false},
      {Attr::kPipeTypeFilter, L"NetworkPipeTypeFilter", L"Pipe Type Filter", 2, false, 3073, false},
      {Attr::kPipeShapeFilter, L"NetworkPipeShapeFilter", L"Pipe Shape Filter", 2, false, 3073, false},
      {Attr::kPipeNetworkName, L"PipeNetworkName", L"Network Name", 0, true, 3073, true},
      {Attr::kSizeName, L"NetworkPartSizeName", L"Part Size Name", 0, true, 3073, true},
      {Attr::kKnownFlow, L"NetworkPartKnownFlow", L"Known Flow", 0, false, 4072, true},
  };
  for (const Expected& e : expected) {
    // Adds the attribute's name to each failure message, since the checks in the loop look the
    // same for every row.
    SCOPED_TRACE(std::wstring(e.name));
    EXPECT_EQ(registry.getName(e.id), e.name);
    EXPECT_EQ(registry.getDisplayName(e.id), e.displayName);
    EXPECT_EQ(registry.getRegistrationFlag(e.id), e.nameFlag);
    const PnAttributeTypeInfo* info = registry.getTypeInfo(e.id);
    // Has to be an ASSERT: the lines after it dereference the pointer, so a missing entry must end
    // the test here.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->entryMode(), e.entryMode);
    EXPECT_EQ(info->isReadOnly(), e.readOnly);
    EXPECT_EQ(info->groupCode(), e.typeCode);
    // The negation ties the two facts together: an empty module is expected exactly when the flag
    // is false.
    EXPECT_EQ(info->resourceModule().empty(), !e.nameFlag);
  }
  // Checked apart from the table because this entry holds an object id and is tested by its kind,
  // which the rows do not cover.
  const PnAttributeTypeInfo* network = registry.getTypeInfo(Attr::kOwningNetwork);
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->kind(), PnAttributeTypeInfo::Kind::eObjectId);
  EXPECT_EQ(network->groupCode(), 3079u);
  EXPECT_EQ(registry.getTypeInfo(Attr::kKnownFlow)->parameter(), 3);
  EXPECT_EQ(registry.getTypeInfo(Attr::kPipeNetworkName)->resourceIds(), (std::array<int, 3>{1331, 1328, 1327}));
}

TEST_F(NetworkPartAttributeTest, ComputedReadsAnswerWhatThePartKnows) {
  const OxDbObjectId part = addPart();
  PnAttribute isNetworkObject(Attr::kIsNetworkObject);
  // The return value tells whether the part handled the attribute: 1 for handled, 0 for not. It
  // says nothing about whether a value was stored, as the text read of the known flow shows.
  EXPECT_EQ(readAttribute(part, isNetworkObject), 1);
  EXPECT_TRUE(isNetworkObject.boolValue());

  // The known flow: handled for any requested kind, stored only into a real.
  PnAttribute asText = textAttribute(Attr::kKnownFlow, L"untouched");
  EXPECT_EQ(readAttribute(part, asText), 1);
  EXPECT_EQ(asText.text(), L"untouched");
  PnAttribute flow(Attr::kKnownFlow);
  // A start value other than 0.0 proves that the read really writes: with no flow stored, 7.0 has
  // to be replaced by 0.0.
  flow.setRealValue(7.0);
  EXPECT_EQ(readAttribute(part, flow), 1);
  EXPECT_DOUBLE_EQ(flow.realValue(), 0.0) << "absent";

  PnAttribute stored(Attr::kKnownFlow);
  stored.setRealValue(2.5);
  ASSERT_EQ(writeAttribute(part, stored), 1);
  EXPECT_EQ(readAttribute(part, flow), 1);
  EXPECT_DOUBLE_EQ(flow.realValue(), 2.5);
  // Covers a flow given by a value object instead of a plain number. In the first pass getReal
  // gives 4.25 and the read returns it. In the second it returns false and the read answers -1e20,
  // although the object still holds 4.25. A value object without a value is thus distinct from an
  // absent flow, which reads as 0.0.
  for (const auto& [gives, expected] : {std::pair{true, 4.25}, std::pair{false, -1e20}}) {
    PnAttribute computed(Attr::kKnownFlow);
    computed.setValueObject(std::make_shared<FixedReal>(gives, 4.25));
    ASSERT_EQ(writeAttribute(part, computed), 1);
    EXPECT_EQ(readAttribute(part, flow), 1);
    EXPECT_DOUBLE_EQ(flow.realValue(), expected) << gives;
  }

  // The network and its name.
  const OxDbObjectId network = addNetwork(L"Storm 1");
  // Only the network's id is written. The network name read further down was never stored on the
  // part by this test, so it has to be derived from the network object.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kOwningNetwork, network)), 1);
  PnAttribute owner(Attr::kOwningNetwork);
  EXPECT_EQ(readAttribute(part, owner), 1);
  EXPECT_EQ(owner.objectIdValue(), network);
  PnAttribute networkName = textAttribute(Attr::kPipeNetworkName);
  EXPECT_EQ(readAttribute(part, networkName), 1);
  EXPECT_EQ(networkName.text(), L"Storm 1");
}

TEST_F(NetworkPartAttributeTest, ReferenceNamesComeFromTheReferencedObject) {
  const OxDbObjectId part = addPart();
  // The text "before" shows that an unhandled read leaves the caller's attribute as it was.
  PnAttribute name = textAttribute(Attr::kReferenceSurfaceName, L"before");
  EXPECT_EQ(readAttribute(part, name), 0) << "no reference";
  EXPECT_EQ(name.text(), L"before");

  const OxDbObjectId surface = addSurface(L"Existing Ground");
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, surface)), 1);
  EXPECT_EQ(readAttribute(part, name), 1);
  EXPECT_EQ(name.text(), L"Existing Ground");

  // An alignment named as the surface is not a surface.
  const OxDbObjectId alignment = addAlignment(L"Centreline");
  // The write returns 1 even for an object of the wrong type. The type matters only when the name
  // is read: the alignment's id is held as the surface reference, yet the surface name read then
  // answers 0.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, alignment)), 1);
  EXPECT_EQ(readAttribute(part, name), 0);
  // The same object under the alignment reference does give a name, so the 0 above came from the
  // mismatch between object and reference, not from the alignment itself.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceAlignment, alignment)), 1);
  PnAttribute alignmentName = textAttribute(Attr::kReferenceAlignmentName);
  EXPECT_EQ(readAttribute(part, alignmentName), 1);
  EXPECT_EQ(alignmentName.text(), L"Centreline");
}

TEST_F(NetworkPartAttributeTest, SettingAReferenceCachesItsNameAndTheNullIdKeepsIt) {
  const OxDbObjectId part = addPart();
  const OxDbObjectId surface = addSurface(L"Finished Grade");
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, surface)), 1);
  {
    // Opened in its own block so that the object is closed again before the next write to the
    // part.
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    EXPECT_EQ(opened->getReferenceSurfaceName(), L"Finished Grade");
  }
  // Clears the reference but not the cached name. The read below still returns 1, with a null id,
  // so a caller has to test the id to learn that nothing is referenced.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, OxDbObjectId::kNull)), 1);
  PnAttribute reference(Attr::kReferenceSurface);
  EXPECT_EQ(readAttribute(part, reference), 1);
  EXPECT_TRUE(reference.objectIdValue().isNull());
  // Opened for read on purpose: the setter's status then shows whether it wanted to change
  // anything. An equal name returns before write access is needed, a different one fails.
  PnOpenedObject<Part> opened(part, OxDb::kForRead);
  EXPECT_EQ(opened->getReferenceSurfaceName(), L"Finished Grade");
  // The name already held asks for no write access; another one does.
  EXPECT_EQ(opened->setReferenceSurfaceName(L"Finished Grade"), Oxad::eOk);
  EXPECT_EQ(opened->setReferenceSurfaceName(L"Other"), Oxad::eNotOpenForWrite);
}

TEST_F(NetworkPartAttributeTest, PartDataReadsComeFromTheOwnRecordThenTheDefinition) {
  // Both values exist only in the definition at first, so the first two reads can succeed only by
  // falling back to it. The diameter is kept in millimetres and answered in metres: 450 mm becomes
  // 0.45.
  const OxDbObjectId definition = addDefinition(L"Concrete 450", {pntest::makeReal(L"PipeInnerDiameter", 0, 450, L"mm"),
                                                                  pntest::textField(L"Catalog_PartSizeName", L"450 mm")});
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {50, 0, 9}, definition);
  PnAttribute diameter(partDataId(PnContextId::ePipeInnerDiameter, 0, PnDataType::eDouble));
  EXPECT_EQ(readAttribute(pipe, diameter), 1);
  EXPECT_DOUBLE_EQ(diameter.realValue(), 0.45) << "in the drawing's metres";
  // The size name has an attribute id of its own, yet its text comes from the definition's
  // Catalog_PartSizeName field.
  PnAttribute sizeName = textAttribute(Attr::kSizeName);
  EXPECT_EQ(readAttribute(pipe, sizeName), 1);
  EXPECT_EQ(sizeName.text(), L"450 mm");

  // The own record now holds the same context and index as the definition. It is searched first,
  // so the answer moves from 0.45 to 0.6 while the definition stays as it was.
  imp(pipe)->getPartDataRecord()->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 600, L"mm"));
  EXPECT_EQ(readAttribute(pipe, diameter), 1);
  EXPECT_DOUBLE_EQ(diameter.realValue(), 0.6);
}

TEST_F(NetworkPartAttributeTest, PartDataWritesGoWhereThePartReadsThem) {
  // Puts the clearance field into the catalog definition only. Neither the structure's own record
  // nor its part definition gets it, so the first write has no existing field to update.
  pntest::ensureCatalogDefinition(pntest::makeReal(L"StructVertPipeClearance", 0, 0.0, L"m"));
  const OxDbObjectId definition = addDefinition(L"Manhole 1200", {pntest::makeReal(L"StructDiameter", 0, 1.2, L"m")});
  const OxDbObjectId structure = addStructure({0, 0, 0}, 0, 100, 95, definition);
  // The pointer is kept through all the writes below, so the checks look at the record inside the
  // part and not at values read back through attributes.
  PnNetworkPartRecord* own = imp(structure)->getPartDataRecord();
  own->addDataField(pntest::makeReal(L"WallThickness", 0, 0.1, L"m"));
  const int ownCount = own->getFieldCount();

  // A context neither record holds: a new field appended at run time, then updated.
  const std::uint32_t clearance = partDataId(530, 0, PnDataType::eDouble);
  // The first pass, 0.25, appends a field; the second, 0.5, has to find and update it. The count
  // is ownCount + 1 in both passes, so a second append would be noticed.
  for (const double value : {0.25, 0.5}) {
    PnAttribute attribute(clearance);
    attribute.setRealValue(value);
    ASSERT_EQ(writeAttribute(structure, attribute), 1);
    EXPECT_EQ(own->getFieldCount(), ownCount + 1);
    const PnNetworkPartDataField* appended = own->getFieldAt(own->findField(530, 0));
    ASSERT_NE(appended, nullptr);
    // The data source marks the field as added at run time, which sets it apart from fields that
    // came with the part.
    EXPECT_EQ(appended->getDataField()->getHeader()->getDataSource(), PnDataSource::eRuntimeAppend);
    EXPECT_DOUBLE_EQ(appended->getDataField()->getDoubleValue(), value);
  }

  // Only the own record holds it: written there.
  PnAttribute wall(partDataId(PnContextId::eWallThickness, 0, PnDataType::eDouble));
  wall.setRealValue(0.15);
  ASSERT_EQ(writeAttribute(structure, wall), 1);
  EXPECT_DOUBLE_EQ(own->getFieldAt(own->findField(PnContextId::eWallThickness, 0))->getDataField()->getDoubleValue(),
                   0.15);

  // The cached definition record in step with the definition takes it and goes stale;
  // the definition itself keeps its value.
  imp(structure)->updatePartDef();
  PnAttribute diameter(partDataId(PnContextId::eStructDiameter, 0, PnDataType::eDouble));
  diameter.setRealValue(1.5);
  ASSERT_EQ(writeAttribute(structure, diameter), 1);
  EXPECT_TRUE(imp(structure)->isPartDefRecordStale());
  PnDataField* cached = nullptr;
  // Looks in the part's cached copy, where the 1.5 must have gone. The check on the definition
  // itself below still expects 1.2.
  ASSERT_TRUE(imp(structure)->getPartDefRecordCache().findFieldByTypeAndIndex(PnContextId::eStructDiameter, 0, cached));
  EXPECT_DOUBLE_EQ(cached->getDoubleValue(), 1.5);
  EvReadScope<PnDbNetworkPartDef> def(definition);
  EXPECT_DOUBLE_EQ(
      def->getPartRecord()->getFieldAt(def->getPartRecord()->findField(PnContextId::eStructDiameter, 0))
          ->getDataField()->getDoubleValue(),
      1.2);
}

TEST_F(NetworkPartAttributeTest, APartDataIdOfAnIndexAboveZeroIsAStoredValue) {
  const OxDbObjectId structure = addStructure({0, 0, 0}, 0, 100, 95);
  PnNetworkPartRecord* own = imp(structure)->getPartDataRecord();
  // The field has the very index the id names, so the write would find it if ids above index zero
  // were led to the record.
  own->addDataField(pntest::makeReal(L"WallThickness", 1, 0.1, L"m"));
  PnAttribute numbered(partDataId(PnContextId::eWallThickness, 1, PnDataType::eDouble));
  numbered.setRealValue(0.3);
  // The write succeeds but does not reach the record: the field keeps 0.1 while 0.3 is held as a
  // stored value under the attribute's id.
  ASSERT_EQ(writeAttribute(structure, numbered), 1);
  EXPECT_DOUBLE_EQ(own->getFieldAt(own->findField(PnContextId::eWallThickness, 1))->getDataField()->getDoubleValue(),
                   0.1);
  // A fresh attribute with the same id, so that the 0.3 has to come from the part and not from the
  // attribute that was written.
  PnAttribute read(numbered.id());
  EXPECT_EQ(readAttribute(structure, read), 1);
  EXPECT_DOUBLE_EQ(read.realValue(), 0.3);
}

TEST_F(NetworkPartAttributeTest, TypeInformationFollowsWhereTheFieldsValueComesFrom) {
  struct Case {
    const wchar_t* context;
    std::uint32_t dataSource;
    int entryMode;
    // Where this is true the entry mode is not compared, so the 0 in those rows is only a filler.
    bool readOnly;
  };
  // The data source alone does not decide the answer. A basic table value is a writable list for
  // PipeInnerDiameter but read-only for WallThickness, and a range list differs in the same way
  // between StructDiameter and StructRimToSumpHeight. When changing the rules, keep both the
  // source and the context in view.
  const Case cases[] = {
      {L"PipeInnerDiameter", PnDataSource::eBasicTable, 2, false},
      {L"WallThickness", PnDataSource::eBasicTable, 0, true},
      {L"StructRimToSumpHeight", PnDataSource::eRangeList, 0, true},
      {L"StructDiameter", PnDataSource::eRangeList, 1, false},
      {L"StructHeight", PnDataSource::eFixedList, 2, false},
      {L"StructLength", PnDataSource::eConstant, 0, true},
      {L"StructWidth", PnDataSource::eUndefined, 0, false},
      {L"PipeInnerHeight", 8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.context) + L" " + std::to_wstring(c.dataSource));
    const PnDataField field = pntest::withSource(pntest::makeReal(c.context, 0, 1.0, L"m"), c.dataSource);
    int status = 0;
    PnNetworkUtils::registerFieldAttribute(status, &field);
    const std::uint32_t id = partDataId(field.getContextId(), 0, PnDataType::eDouble);
    // The registry's own entry mode is not what a part answers.
    PnvAttributeRegistry::instance().getTypeInfoForEdit(id)->setEntryMode(3);
    // Each case gets a new structure, so its record is not left with the fields of earlier rows.
    const OxDbObjectId part = addStructure({0, 0, 0}, 0, 1, 0);
    imp(part)->getPartDataRecord()->addDataField(field);
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    // The caller owns the returned object. It is the part's own answer, separate from the
    // registry's entry, which the registry hands out as a plain pointer.
    const std::unique_ptr<PnAttributeTypeInfo> info = opened->getAttributeTypeInfo(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->isReadOnly(), c.readOnly);
    if (!c.readOnly) {
      EXPECT_EQ(info->entryMode(), c.entryMode);
    }
  }
}

TEST_F(NetworkPartAttributeTest, AContextWithoutFieldIsOfferedWhenTheCatalogDefinitionHasIt) {
  const PnDataField clearance = pntest::makeReal(L"StructVertPipeClearance", 0, 0.0, L"m");
  // The field goes into the catalog definition but is never added to the part. The part can
  // therefore offer the attribute only by looking at the catalog definition.
  pntest::ensureCatalogDefinition(clearance);
  int status = 0;
  PnNetworkUtils::registerFieldAttribute(status, &clearance);
  const std::uint32_t id = partDataId(530, 0, PnDataType::eDouble);
  const OxDbObjectId part = addStructure({0, 0, 0}, 0, 1, 0);
  PnOpenedObject<Part> opened(part, OxDb::kForRead);
  // With no field there is no data source to judge by, so the answer is typed entry and not a
  // list.
  EXPECT_EQ(opened->getAttributeTypeInfo(id)->entryMode(), PnAttributeTypeInfo::kEntryTyped);
  // A context the definition lacks is left as the registry has it.
  EXPECT_EQ(opened->getAttributeTypeInfo(Attr::kPipeTypeFilter)->entryMode(), PnAttributeTypeInfo::kEntryList);
  // An id without type information gives null, not a default object, so callers have to check
  // before they use the result.
  EXPECT_EQ(opened->getAttributeTypeInfo(0x7F123456), nullptr);
}

TEST_F(NetworkPartAttributeTest, AReferenceLockedPartOffersOnlyItsReferencesForEditing) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  // Registers the entry only if no one has done so yet, which lets the test run alone or after
  // others that set up the schema.
  if (registry.getTypeInfo(Attr::kReferenceSurface) == nullptr)
    registry.registerTypeInfo(Attr::kReferenceSurface, PnAttributeTypeInfo::makeObjectId());
  // The registry's entry read-only for this test (the network schema registers it writable).
  PnAttributeTypeInfo* surfaceInfo = registry.getTypeInfoForEdit(Attr::kReferenceSurface);
  // The registry is shared by the whole process, so the old setting is kept here and put back at
  // the end of the test.
  const bool wasReadOnly = surfaceInfo->isReadOnly();
  surfaceInfo->setReadOnly(true);
  // A StructHeight from a fixed list is writable on an unlocked part, so a read-only answer later
  // on can only come from the lock.
  const PnDataField list = pntest::withSource(pntest::makeReal(L"StructHeight", 0, 1.0, L"m"), PnDataSource::eFixedList);
  int status = 0;
  PnNetworkUtils::registerFieldAttribute(status, &list);
  const std::uint32_t partData = partDataId(list.getContextId(), 0, PnDataType::eDouble);
  const OxDbObjectId part = addStructure({0, 0, 0}, 0, 1, 0);
  imp(part)->getPartDataRecord()->addDataField(list);

  PnOpenedObject<Part> opened(part, OxDb::kForRead);
  // These two checks before locking are the baseline: without them, read-only answers afterwards
  // would prove nothing.
  EXPECT_FALSE(opened->getAttributeTypeInfo(partData)->isReadOnly());
  EXPECT_FALSE(opened->getAttributeTypeInfo(Attr::kPipeTypeFilter)->isReadOnly());
  // The part stays open across the change, and the same object answers differently afterwards. The
  // lock is therefore looked up at each call and not remembered from the time of opening.
  ASSERT_TRUE(PnvReferenceLock::setLocked(part, true));
  EXPECT_TRUE(opened->getAttributeTypeInfo(partData)->isReadOnly());
  EXPECT_TRUE(opened->getAttributeTypeInfo(Attr::kPipeTypeFilter)->isReadOnly());
  EXPECT_TRUE(opened->getAttributeTypeInfo(Attr::kPipeNetworkName)->isReadOnly());
  // The registry says read-only here, so false shows that a locked part actively opens its
  // references for editing and does not just leave them alone.
  EXPECT_FALSE(opened->getAttributeTypeInfo(Attr::kReferenceSurface)->isReadOnly());
  // The registry's own entry is not touched by the lock.
  EXPECT_TRUE(registry.getTypeInfo(Attr::kReferenceSurface)->isReadOnly());
  surfaceInfo->setReadOnly(wasReadOnly);
}

TEST_F(NetworkPartAttributeTest, StoredValuesGoWithThePartIntoDrawingFilesAndUndo) {
  const OxDbObjectId surface = addSurface(L"Existing Ground");
  const OxDbObjectId part = addPart();
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, surface)), 1);
  // An edit undone restores the reference.
  db.transactionManager()->startTransaction();
  // Done inside the transaction, so that aborting it has a stored value to take back. The
  // reference must return to the surface, not stay null.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kReferenceSurface, OxDbObjectId::kNull)), 1);
  db.transactionManager()->abortTransaction();
  PnAttribute reference(Attr::kReferenceSurface);
  EXPECT_EQ(readAttribute(part, reference), 1);
  EXPECT_EQ(reference.objectIdValue(), surface);

  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "references.oxd"), Oxad::eOk);
  OxDbDatabase loaded(false);
  ASSERT_EQ(loaded.readVexFile(tmp.path() / "references.oxd"), Oxad::eOk);
  OxDbObjectId loadedPart;
  // Object ids belong to one database, while handles are kept in the file. The loaded part
  // therefore has to be found by the handle of the original.
  ASSERT_EQ(loaded.getOxDbObjectId(loadedPart, false, part.handle()), Oxad::eOk);
  PnAttribute name = textAttribute(Attr::kReferenceSurfaceName);
  // Answered through the loaded reference: the name can be given only if the id was translated to
  // the surface in the new database.
  EXPECT_EQ(readAttribute(loadedPart, name), 1);
  EXPECT_EQ(name.text(), L"Existing Ground");
  // The dependency came along with the surface's record: a rename reaches the part.
  OxDbObjectId loadedSurface;
  ASSERT_EQ(loaded.getOxDbObjectId(loadedSurface, false, surface.handle()), Oxad::eOk);
  {
    // The block closes the surface after the rename, before the part is opened to look at its
    // cached name.
    PnOpenedObject<PnDbSurface> opened(loadedSurface, OxDb::kForWrite);
    ASSERT_EQ(opened->setName(L"EG renamed"), Oxad::eOk);
  }
  PnOpenedObject<Part> opened(loadedPart, OxDb::kForRead);
  // Nothing wrote to the loaded part, so the new name can have reached its cache only through the
  // dependency on the surface.
  EXPECT_EQ(opened->getReferenceSurfaceName(), L"EG renamed");
}

TEST_F(NetworkPartAttributeTest, NewAttributesLeaveThePartWithoutANetwork) {
  const OxDbObjectId part = addPart();
  // Gives the part a network first, since otherwise the null id at the end would prove nothing.
  ASSERT_EQ(writeAttribute(part, idAttribute(Attr::kOwningNetwork, addNetwork(L"Old"))), 1);
  {
    PnOpenedObject<Part> opened(part, OxDb::kForRead);
    // Refused on an object open for read, and without a partial effect: the network is still set
    // afterwards.
    EXPECT_EQ(opened->initAttributes(), Oxad::eNotOpenForWrite);
    EXPECT_FALSE(opened->getNetworkId().isNull());
  }
  PnOpenedObject<Part> opened(part, OxDb::kForWrite);
  EXPECT_EQ(opened->initAttributes(), Oxad::eOk);
  EXPECT_TRUE(opened->getNetworkId().isNull());
}

TEST_F(NetworkPartAttributeTest, ANewDescriptionIsDescribedToTheFrameworkOnlyWhenItDiffers) {
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0});
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
  // The first text differs from what the new pipe holds, so it is stored and one change is
  // described.
  ASSERT_EQ(opened->setDescriptionText(L"Outfall line"), Oxad::eOk);
  EXPECT_EQ(imp(pipe)->description(), L"Outfall line");
  EXPECT_EQ(opened->describedChangeCount(), 1u);
  EXPECT_EQ(opened->lastDescribedChange().code, 10);
  EXPECT_EQ(opened->lastDescribedChange().kind, 2);
  // An equal text still returns eOk, but the count stays at 1: success does not mean that a change
  // was described.
  ASSERT_EQ(opened->setDescriptionText(L"Outfall line"), Oxad::eOk);
  EXPECT_EQ(opened->describedChangeCount(), 1u);
}
