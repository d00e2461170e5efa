// Part data through the part: lookups, typed getters, runtime fields, definitions, writes, and small helpers.
#include <gtest/gtest.h>

#include "PnPlacedPartsTestSupport.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnPartCatalogId.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnNetworkPartCatalogInfo.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataLookups.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

using Part = PnDbNetworkPart;

// Rests on the placed-parts drawing of the test support and adds only a read helper. Each test
// places its own pipes or structures, so no test depends on the parts of another.
class PartDataAccessTest : public pntest::PlacedPartsDrawing {
protected:
  // Opens the part for this one read at index 0, so a test can change the part or the drawing's
  // unit between two calls without holding it open.
  static double partDouble(const OxDbObjectId& part, int contextId) {
    PnOpenedObject<PnDbNetworkPartBase> opened(part, OxDb::kForRead);
    return opened->getPartDataDouble(contextId, 0);
  }
};

}  // namespace

TEST_F(PartDataAccessTest, TheOwnFieldHidesTheDefinitionsAndRealsComeInDrawingUnits) {
  // Both reals are given in millimetres while the drawing is still in metres: 450 mm reads as 0.45
  // and 50 mm as 0.05.
  const OxDbObjectId definition = addDefinition(
      L"Concrete 450", {pntest::makeReal(L"PipeInnerDiameter", 0, 450, L"mm"), pntest::makeReal(L"WallThickness", 0, 50, L"mm")});
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {50, 0, 9}, definition);
  EXPECT_DOUBLE_EQ(partDouble(pipe, PnContextId::ePipeInnerDiameter), 0.45);
  EXPECT_DOUBLE_EQ(partDouble(pipe, PnContextId::eWallThickness), 0.05);
  // The part now has its own WallThickness of 80 mm beside the definition's 50 mm. The getter
  // answers 0.08 and not 0.05, so the part's own record is looked at before the definition's.
  imp(pipe)->getPartDataRecord()->addDataField(pntest::makeReal(L"WallThickness", 0, 80, L"mm"));
  EXPECT_DOUBLE_EQ(imp(pipe)->getWallThickness(), 0.08);
  // The unit changes after the same diameter was already read as 0.45. Reading 450 now shows that
  // the conversion happens at each read; a scaled value kept from before would fail here.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMillimeters);
  EXPECT_DOUBLE_EQ(partDouble(pipe, PnContextId::ePipeInnerDiameter), 450.0);

  // An integer of a real context reads as 0, and so does a context no record holds.
  const OxDbObjectId other = addPipe({0, 0, 0}, {1, 0, 0}, addDefinition(L"Odd", {pntest::makeInteger(L"WallThickness", 0, 3)}));
  EXPECT_DOUBLE_EQ(partDouble(other, PnContextId::eWallThickness), 0.0);
  EXPECT_DOUBLE_EQ(partDouble(other, PnContextId::eStructRimToSumpHeight), 0.0);
}

TEST_F(PartDataAccessTest, TextOfAFieldIsCopiedOnlyFromTextFields) {
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0}, addDefinition(L"Text", {pntest::makeReal(L"WallThickness", 0, 0.1),
                                                                                  pntest::textField(L"Material_Type", L"Concrete")}));
  PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForRead);
  // The preset text tells "found but not text" from "found and copied", which the return value
  // alone does not.
  EvRmCString text = L"untouched";
  // The result says that the field exists, not that the text was written. A real field answers
  // true and leaves the caller's string as it was, so a caller must not take true to mean fresh
  // text.
  EXPECT_TRUE(part->getPartDataValueAsString(PnContextId::eWallThickness, 0, text));
  EXPECT_EQ(text, L"untouched");
  EXPECT_TRUE(part->getPartDataValueAsString(PnContextId::eMaterialType, 0, text));
  EXPECT_EQ(text, L"Concrete");
  // A context that neither record holds is the case that answers false.
  EXPECT_FALSE(part->getPartDataValueAsString(PnContextId::ePartSizeName, 0, text));
}

TEST_F(PartDataAccessTest, RuntimeFieldsReplaceTheirKeyAndOtherFieldsAreRefused) {
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0});
  PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForWrite);
  PnNetworkPartRecord* own = imp(pipe)->getPartDataRecord();
  // Both rounds use the same context and index with different values. The second replaces the
  // first, so the record ends with one field of value 2.0 instead of two fields.
  for (const double value : {1.0, 2.0}) {
    ASSERT_EQ(part->setRuntimePartDataField(pntest::withSource(pntest::makeReal(L"StructVertPipeClearance", 0, value),
                                                               PnDataSource::eRuntimeAppend)),
              Oxad::eOk);
  }
  EXPECT_EQ(own->getFieldCount(), 1);
  EXPECT_DOUBLE_EQ(own->getFieldAt(0)->getDataField()->getDoubleValue(), 2.0);

  // This field lacks the runtime source mark that the loop above puts on its fields, and that is
  // why it is refused below.
  const PnDataField table = pntest::makeReal(L"WallThickness", 0, 0.1);
  // The missing definition is reported before the field's source is judged: the same field gives
  // eNullObjectId here and the catalog's bad-arguments code once any definition is set, even one
  // without fields of its own.
  EXPECT_EQ(part->setRuntimePartDataField(table), Oxad::eNullObjectId) << "without a definition";
  part->setPartDefinition(addDefinition(L"Any", {}));
  // Catalog codes travel in the same return type as the database's own statuses, so the comparison
  // needs a cast.
  EXPECT_EQ(part->setRuntimePartDataField(table), static_cast<Oxad::ErrorStatus>(eCatBadArguments));
  EXPECT_EQ(own->getFieldCount(), 1);
  // 530 is the context id of StructVertPipeClearance, the only field left in the record; fields
  // are removed by context id and index.
  EXPECT_EQ(part->removePartDataField(530, 0), Oxad::eOk);
  EXPECT_EQ(own->getFieldCount(), 0);
}

TEST_F(PartDataAccessTest, TheCurrentDefinitionChangesNothingAndANewOneClearsTheCaches) {
  const OxDbObjectId first = addDefinition(L"First", {pntest::textField(L"Catalog_PartName", L"Old name")});
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0}, first);
  {
    // This read must come before the definition is edited, because it is what leaves "Old name"
    // cached in the part for the later comparison.
    PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForRead);
    EXPECT_EQ(part->getCatalogPartName(), L"Old name");
  }
  {
    // The definition is renamed and erased behind the part's back. If setting the same definition
    // read it again, either "New name" or an erased status would show up below.
    EvWriteScope<PnDbNetworkPartDef> definition(first);
    PnNetworkPartRecord* record = definition->getPartRecordForWrite();
    record->getFieldAt(record->findField(PnContextId::eCatalogPartName, 0))->getDataField()->setStringValue(L"New name");
    // Even an erased current definition is not opened again.
    ASSERT_EQ(definition->erase(), Oxad::eOk);
  }
  PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForWrite);
  // Taken after the part is opened for write, so that only what setPartDefinition does can move
  // the count.
  const std::uint32_t changes = imp(pipe)->changeCount();
  // Setting the definition the part already has is answered with eOk before anything is opened:
  // the cached name stays and no change is counted, although the definition is erased.
  EXPECT_EQ(part->setPartDefinition(first), Oxad::eOk);
  EXPECT_EQ(part->getCatalogPartName(), L"Old name");
  EXPECT_EQ(imp(pipe)->changeCount(), changes);

  const OxDbObjectId second = addDefinition(L"Second", {pntest::textField(L"Catalog_PartName", L"Second name")});
  // A different definition drops the cached name, so the next read fetches "Second name", and the
  // change count goes up.
  EXPECT_EQ(part->setPartDefinition(second), Oxad::eOk);
  EXPECT_EQ(part->getCatalogPartName(), L"Second name");
  EXPECT_GT(imp(pipe)->changeCount(), changes);
  // The first definition is no longer the current one, so now it really is opened and its erasure
  // is reported. The same call succeeded above only because of the shortcut for the current
  // definition.
  EXPECT_EQ(part->setPartDefinition(first), Oxad::eWasErased);
}

TEST_F(PartDataAccessTest, SettingFieldsWritesEveryPresentEntryAndReportsAMissingOne) {
  // The catalog's definition of the clearance holds 0.0, so the 0.3 found later can only come from
  // the field passed in.
  pntest::ensureCatalogDefinition(pntest::makeReal(L"StructVertPipeClearance", 0, 0.0, L"m"));
  const OxDbObjectId definition = addDefinition(L"Manhole", {pntest::makeReal(L"StructDiameter", 0, 1.2)});
  const OxDbObjectId structure = addStructure({0, 0, 0}, 0, 1, 0, definition);
  // The wall thickness already exists on the part and is overwritten in place, while the clearance
  // is on neither record and has to be appended. One call thus takes both paths.
  imp(structure)->getPartDataRecord()->addDataField(pntest::makeReal(L"WallThickness", 0, 0.1));
  const PnDataField wall = pntest::makeReal(L"WallThickness", 0, 0.2);
  const PnDataField clearance = pntest::makeReal(L"StructVertPipeClearance", 0, 0.3);
  PnOpenedObject<Part> part(structure, OxDb::kForWrite);
  EXPECT_TRUE(part->setPartDataFields({}));
  // The null entry makes the result false but does not stop the loop: the wall before it and the
  // clearance after it are both written. False therefore does not mean that the part is unchanged.
  EXPECT_FALSE(part->setPartDataFields({&wall, nullptr, &clearance}));
  EXPECT_DOUBLE_EQ(part->getPartDataDouble(PnContextId::eWallThickness, 0), 0.2);
  // The appended field carries the runtime source, although the field passed in was not marked
  // with it.
  const PnNetworkPartDataField* appended = part->findPartDataField(530, 0);
  ASSERT_NE(appended, nullptr);
  EXPECT_DOUBLE_EQ(appended->getDataField()->getDoubleValue(), 0.3);
  EXPECT_EQ(appended->getDataField()->getHeader()->getDataSource(), PnDataSource::eRuntimeAppend);

  // The definition's record: copied out of the cache, replaced through the part.
  PnDataRecord copy;
  // The record is served from the part's cache only. It stays unavailable until updatePartDef
  // fills the cache, even though the part has a definition.
  EXPECT_FALSE(part->getPartDefRecord(&copy)) << "nothing cached yet";
  ASSERT_EQ(part->updatePartDef(), Oxad::eOk);
  EXPECT_TRUE(part->getPartDefRecord(&copy));
  EXPECT_EQ(copy.getFieldCount(), 1);
  PnDataRecord replacement;
  replacement.appendField(new PnDataField(pntest::makeReal(L"StructHeight", 0, 3.0)));
  // The fields are replaced, not merged: StructDiameter goes and StructHeight is the only one
  // left. Opening the definition itself below shows that the change reached the shared object and
  // not just the part's cached copy.
  EXPECT_EQ(part->setPartDefRecordFields(replacement), Oxad::eOk);
  EvReadScope<PnDbNetworkPartDef> def(definition);
  EXPECT_EQ(def->getPartRecord()->getFieldCount(), 1);
  EXPECT_GE(def->getPartRecord()->findField(PnContextId::eStructHeight, 0), 0);
}

TEST_F(PartDataAccessTest, TheNullStructureAnswersTheFixedPartIdWhateverItsFields) {
  // Both definitions get the same two identifying fields, so any difference in the answers comes
  // from the domain and part type.
  const auto fields = {pntest::textField(L"Catalog_PartID", L"8B0D4A6E-0000-4000-8000-000000000001"),
                       pntest::textField(L"Catalog_ID", L"Own catalog")};
  const OxDbObjectId nullStructure =
      addStructure({0, 0, 0}, 0, 1, 0, addDefinitionOf(L"Null", L"Structure_Domain", L"Struct_Null", fields));
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0}, addDefinitionOf(L"Pipe", L"Pipe_Domain", L"Pipe", fields));
  // The expected catalog id is asked for at run time, so the test holds whatever part catalog is
  // current.
  PnPartCatalogId current;
  getCurrentPartCatalogId(current);
  {
    PnOpenedObject<Part> part(nullStructure, OxDb::kForRead);
    // A null structure ignores its Catalog_PartID and Catalog_ID fields: the part id is a
    // constant, and the catalog id is that of the current structure catalog. The pipe below
    // answers from its fields.
    EXPECT_EQ(part->getCatalogPartId(), L"D45435F0-874A-4754-BF5E-FE9D18BE870F");
    EXPECT_EQ(part->getCatalogId(), current.getStructureCatalogId());
  }
  PnOpenedObject<Part> part(pipe, OxDb::kForRead);
  EXPECT_EQ(part->getCatalogPartId(), L"8B0D4A6E-0000-4000-8000-000000000001");
  EXPECT_EQ(part->getCatalogId(), L"Own catalog");
  // The catalog's questions about the placed pipe.
  const PnNetworkPartCatalogInfo info(*part);
  EXPECT_EQ(info.getPartFamilyId(), L"8B0D4A6E-0000-4000-8000-000000000001");
  ASSERT_NE(info.getCatalogSizeRecord(), nullptr);
  // The count is above the two fields passed in, as addDefinitionOf is also given a domain and a
  // part type.
  EXPECT_EQ(info.getCatalogSizeRecord()->getFieldCount(), 4);
}

TEST(PartDataLookups, AttributeRealsPointAtTheValueTheCacheOrNoValue) {
  PnAttribute real(0x0205D132);
  real.setRealValue(1.5);
  // The pointer leads into the attribute itself, not to a copy, so it must not outlive the
  // attribute.
  EXPECT_EQ(getAttributeDoublePtr(real), real.realValueSlot());
  PnAttribute integer(0x0105D132);
  integer.setIntValue(3);
  // An attribute that holds no real still yields a usable pointer, to its cache slot filled with
  // -1e20. Callers have to test for that value, not for null.
  EXPECT_DOUBLE_EQ(*getAttributeDoublePtr(integer), -1e20);
  EXPECT_EQ(getAttributeDoublePtr(integer), integer.realCacheSlot());
}

TEST(PartDataLookups, NumbersAreAppendedAsDigitsOnlyFromOne) {
  EvRmCString text = L"Pipe %s";
  // Zero and negative numbers are refused and leave the text untouched, without even the space.
  EXPECT_FALSE(appendNumber(text, 0));
  EXPECT_FALSE(appendNumberWithSpace(text, -2));
  EXPECT_EQ(text, L"Pipe %s");
  // The %s in the text is kept literally; the digits are simply added at the end.
  EXPECT_TRUE(appendNumber(text, 3));
  EXPECT_EQ(text, L"Pipe %s3");
  EvRmCString spaced = L"Pipe";
  EXPECT_TRUE(appendNumberWithSpace(spaced, 12));
  EXPECT_EQ(spaced, L"Pipe 12");
}

TEST(PartDataLookups, DomainRecordsAreFoundOnlyInTheirDomains) {
  constexpr int kTag = 9137;
  PnDataRecord record;
  record.setShapeTag(kTag);
  // Starts at 1 so that the 0 checked below must have been set by the call.
  int status = 1;
  PnNetworkUtils::addDomainRecord(status, PnDomain::ePipe, record);
  ASSERT_EQ(status, 0);
  EXPECT_NE(PnNetworkUtils::findDomainRecord(PnDomain::ePipe, kTag), nullptr);
  EXPECT_EQ(PnNetworkUtils::findDomainRecord(PnDomain::eWire, kTag), nullptr);
  EXPECT_EQ(PnNetworkUtils::findPipeOrStructureRecord(PnDomain::eFitting, kTag), nullptr);
  // The result is false here, where the domain has no such record, and again below, where the
  // record does go away. Only the lookup afterwards tells the two apart.
  EXPECT_FALSE(PnNetworkUtils::removeDomainRecord(PnDomain::eWire, kTag));
  EXPECT_NE(PnNetworkUtils::findDomainRecord(PnDomain::ePipe, kTag), nullptr);
  EXPECT_FALSE(PnNetworkUtils::removeDomainRecord(PnDomain::ePipe, kTag));
  EXPECT_EQ(PnNetworkUtils::findDomainRecord(PnDomain::ePipe, kTag), nullptr);
}

TEST(PartDataLookups, ARecordHasAFieldOfAContextByVocabularyName) {
  pntest::fillVocabularies();
  PnDataRecord fields;
  fields.appendField(new PnDataField(pntest::makeReal(L"WallThickness", 0, 1)));
  // The match is by context name without regard to case; the index (2 against 0) and the value
  // play no part.
  EXPECT_TRUE(recordHasFieldOfContext(fields, pntest::makeReal(L"WALLTHICKNESS", 2, 0)));
  EXPECT_FALSE(recordHasFieldOfContext(fields, pntest::makeReal(L"StructHeight", 0, 0)));
  // Only the name in the header is changed after the field was built for WallThickness, so a match
  // by anything but the name would wrongly succeed.
  PnDataField unknown = pntest::makeReal(L"WallThickness", 0, 1);
  unknown.getHeader()->setContextName(L"NoSuchContext");
  EXPECT_FALSE(recordHasFieldOfContext(fields, unknown));
  buildFieldContextDictionary();  // made with the first catalog
  ASSERT_NE(findFieldContextHeader(PnContextId::eWallThickness), nullptr);
  EXPECT_EQ(findFieldContextHeader(PnContextId::eWallThickness)->getContextId(), PnContextId::eWallThickness);
  EXPECT_EQ(findFieldContextHeader(99999), nullptr);
}
