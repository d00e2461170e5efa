// Part data fields: filing by record version, dynamic contexts, copies and attribute values.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "PnPartsTestSupport.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"
#include "support/PnModuleEnvironment.h"

namespace {

using pntest::makeInteger;
using pntest::makeReal;

// The fixture keeps no state of its own; its round-trip helper is static and builds a new filer
// and a new field each time.
class PartDataFieldTest : public ::testing::Test {
protected:
  // Context names are turned into ids through the vocabularies, so they must be filled before a
  // test builds its first field.
  void SetUp() override { pntest::fillVocabularies(); }

  // Writes the field at a version and reads it back into a new field at the same one.
  static std::unique_ptr<PnNetworkPartDataField> roundTrip(const PnNetworkPartDataField& field, std::int16_t version,
                                          std::size_t* streamSize = nullptr) {
    OxDbMemoryFiler filer;
    // EXPECT is used throughout because the ASSERT macros need a function that returns void.
    EXPECT_EQ(field.vexOutFields(&filer, version), Oxad::eOk);
    // The size has to be taken before the filer is rewound for reading.
    if (streamSize) *streamSize = filer.buffer().size();
    filer.reset();
    auto back = std::make_unique<PnNetworkPartDataField>();
    EXPECT_EQ(back->vexInFields(&filer, version), Oxad::eOk);
    // Reading must use up exactly what was written. A writer and a reader that disagree on an item
    // at the end would otherwise pass unnoticed.
    EXPECT_TRUE(filer.atEnd());
    return back;
  }
};

// Every member the record carries.
void expectSameField(const PnDataField& a, const PnDataField& b, bool hasValue = true) {
  // The system code is left out of this comparison, since records below version 1024 do not carry
  // it; tests that care about it check it separately.
  const PnDataFieldHeader& x = *a.getHeader();
  const PnDataFieldHeader& y = *b.getHeader();
  EXPECT_EQ(x.getCode(), y.getCode());
  EXPECT_EQ(x.getDescription(), y.getDescription());
  EXPECT_EQ(x.getContextName(), y.getContextName());
  EXPECT_EQ(x.getContextId(), y.getContextId());
  EXPECT_EQ(x.getIndex(), y.getIndex());
  EXPECT_EQ(x.getUsage(), y.getUsage());
  EXPECT_EQ(x.getUnits(), y.getUnits());
  EXPECT_EQ(x.isVisible(), y.isVisible());
  EXPECT_EQ(x.getDataSource(), y.getDataSource());
  EXPECT_EQ(x.getDataType(), y.getDataType());
  // A field of undefined type has no value to compare, so its caller turns this check off.
  if (hasValue) {
    EXPECT_TRUE(a.isSameField(&b));
  }
}

TEST_F(PartDataFieldTest, FiledAtVersion1024ComesBackEqualWithItsSystemCode) {
  PnDataField source = makeReal(L"PipeInnerDiameter", 0, 0.3, L"mm");
  ASSERT_EQ(source.getContextId(), 401);
  // Pressure is chosen with care: gravity is what a record without a system code reads as, so a
  // lost code could not pass for a stored one.
  source.getHeader()->setSystem(PnSystem::ePressure);
  source.getHeader()->setVisible(false);
  const PnNetworkPartDataField field(source);
  const auto back = roundTrip(field, 1024);
  expectSameField(*field.getDataField(), *back->getDataField());
  EXPECT_DOUBLE_EQ(back->getDataField()->getDoubleValue(), 0.3);
  EXPECT_EQ(back->getDataField()->getHeader()->getSystem(), PnSystem::ePressure);
}

TEST_F(PartDataFieldTest, BelowVersion1024TheRecordHasNoSystemCodeAndReadsSystemOne) {
  PnDataField source = makeReal(L"PipeInnerDiameter", 0, 0.3);
  source.getHeader()->setSystem(PnSystem::ePressure);
  const PnNetworkPartDataField field(source);
  std::size_t oldSize = 0;
  std::size_t newSize = 0;
  const auto back = roundTrip(field, 1000, &oldSize);
  // Only the stream size of this second trip is wanted, so the field it returns is dropped.
  roundTrip(field, 1024, &newSize);
  // The later record is longer by exactly one Int16 item (kind byte and two bytes).
  EXPECT_EQ(newSize - oldSize, 3u);
  expectSameField(*field.getDataField(), *back->getDataField());
  // The field was set to pressure, but version 1000 has nowhere to store it, so it comes back as
  // gravity.
  EXPECT_EQ(back->getDataField()->getHeader()->getSystem(), PnSystem::eGravity);
}

TEST_F(PartDataFieldTest, UnknownContextNameAddsOneDynamicContextThatTheFieldCarries) {
  const wchar_t* name = L"TestOnlyContextFromAnotherDrawing";
  // The name must still be unknown at this point. Dynamic contexts stay in the vocabulary for the
  // rest of the process, so no other test in it should use this name.
  ASSERT_EQ(PnNetworkPartEnumMapMgr::getContextId(name), PnNetworkPartDataMap::kUnknownId);
  PnDataField source = makeReal(name, 0, 1.5);
  const PnNetworkPartDataField field(source);
  // Counted after the field is built, so the one new entry is due to the reading alone.
  const int before = PnNetworkPartEnumMapMgr::contextMap().getCount();
  const auto first = roundTrip(field, 1214);
  EXPECT_EQ(PnNetworkPartEnumMapMgr::contextMap().getCount(), before + 1);
  const int id = PnNetworkPartEnumMapMgr::getContextId(name);
  // The new id comes from the range of dynamic contexts, and the field read back carries that id.
  EXPECT_GE(id, PnNetworkPartExtensibleDataMgr::kFirstDynamicContextId);
  EXPECT_EQ(first->getDataField()->getContextId(), id);
  EXPECT_EQ(PnNetworkPartEnumMapMgr::getContextDisplayName(id), name);
  // A second reading finds the context it added.
  const auto second = roundTrip(field, 1214);
  EXPECT_EQ(PnNetworkPartEnumMapMgr::contextMap().getCount(), before + 1);
  EXPECT_EQ(second->getDataField()->getContextId(), id);
}

TEST_F(PartDataFieldTest, IntegersAreThirtyTwoBitsFromVersion1214AndSixteenBefore) {
  // Version 1213 is the last with 16-bit integers. 32767 is the largest value that fits, and -5
  // keeps its sign. 70000 is 65536 + 4464, so its low 16 bits read back as 4464, without any
  // error.
  const struct {
    int value;
    std::int16_t version;
    int expected;
  } cases[] = {
      {70000, 1214, 70000}, {-70000, 1214, -70000}, {-5, 1213, -5}, {32767, 1213, 32767},
      {70000, 1213, 4464},  // the low 16 bits of older records
  };
  for (const auto& c : cases) {
    const PnNetworkPartDataField field(makeInteger(L"WallThickness", 0, c.value));
    const auto back = roundTrip(field, c.version);
    EXPECT_EQ(back->getDataField()->getIntValue(), c.expected) << c.value << " at " << c.version;
  }
}

TEST_F(PartDataFieldTest, EveryValueTypeAndAFieldWithoutTypeRoundTrip) {
  PnDataField text = pntest::makeField(L"SweptShape", 0, PnDataType::eString);
  text.setStringValue(L"SweptShape_Circular");
  // The indices 2 and 3 differ from the usual 0, so the round trip also covers an index that is
  // not the default.
  PnDataField flag = pntest::makeField(L"WallThickness", 2, PnDataType::eBoolean);
  flag.setBoolValue(true);
  PnDataField none = pntest::makeField(L"WallThickness", 3, PnDataType::eUndefined);
  // The list holds pointers to the fields, which lets the loop recognise the one without a type by
  // its address.
  for (const PnDataField* source : {&text, &flag, &none}) {
    const PnNetworkPartDataField field(*source);
    const auto back = roundTrip(field, 1214);
    expectSameField(*field.getDataField(), *back->getDataField(), source != &none);
  }
  EXPECT_EQ(text.getStringValue(), L"SweptShape_Circular");
}

TEST_F(PartDataFieldTest, DamagedRecordFailsAndKeepsTheField) {
  const PnNetworkPartDataField field(makeReal(L"PipeInnerDiameter", 0, 0.3));
  OxDbMemoryFiler filer;
  field.vexOutFields(&filer, 1214);
  // Four bytes are cut from the end, so the first items of the record still read well and the
  // failure comes late.
  std::vector<std::uint8_t> cut(filer.buffer().begin(), filer.buffer().end() - 4);
  OxDbMemoryFiler reader;
  reader.setInput(cut.data(), cut.size());
  // The target starts with another context and value than the record. A reader that stored items
  // as it went would leave a mixture; both the context 301 and the value 9.0 must survive, so
  // nothing may be taken over until the whole record has been read.
  PnNetworkPartDataField back(makeReal(L"WallThickness", 0, 9.0));
  EXPECT_NE(back.vexInFields(&reader, 1214), Oxad::eOk);
  EXPECT_EQ(back.getDataField()->getContextId(), 301);
  EXPECT_DOUBLE_EQ(back.getDataField()->getDoubleValue(), 9.0);
}

TEST_F(PartDataFieldTest, CopiesTakeAHeaderOfTheirOwnAndOtherClassesAreRefused) {
  const PnNetworkPartDataField field(makeReal(L"PipeInnerDiameter", 0, 0.3));
  PnNetworkPartDataField copy;
  ASSERT_EQ(copy.copyFrom(&field), Oxad::eOk);
  // The copy owns a separate header with equal content, so a later change to one field's header
  // does not show in the other.
  EXPECT_NE(copy.getDataField()->getHeader(), field.getDataField()->getHeader());
  EXPECT_TRUE(copy.getDataField()->isSameField(field.getDataField()));
  PnNetworkPartRecord record;
  // An object of another class and a null pointer are refused with the same status.
  EXPECT_EQ(copy.copyFrom(&record), Oxad::eInvalidInput);
  EXPECT_EQ(copy.copyFrom(nullptr), Oxad::eInvalidInput);
}

TEST_F(PartDataFieldTest, ExchangeFormIsTheSubclassMarkerAlone) {
  const PnNetworkPartDataField field(makeReal(L"PipeInnerDiameter", 0, 0.3));
  OxDbDxfBagFiler bag;
  ASSERT_EQ(field.zexOutFields(&bag, 1214), Oxad::eOk);
  // One item, the marker, is all that is written: neither the context nor the value of the field
  // travels in this form.
  ASSERT_EQ(bag.items().size(), 1u);
  bag.reset();
  PnNetworkPartDataField back;
  EXPECT_EQ(back.zexInFields(&bag, 1214), Oxad::eOk);
  OxDbDxfBagFiler other;
  // The marker is checked by name, and a foreign one is reported as a sequence error.
  other.writeSubclassMarker(L"SomethingElse");
  other.reset();
  EXPECT_EQ(back.zexInFields(&other, 1214), Oxad::eBadDxfSequence);
}

TEST_F(PartDataFieldTest, AttributeIdRegistersTheAttributeOnceAndIsCached) {
  PnDataField field = makeReal(L"PipeInnerDiameter", 0, 0.3);
  // The id is made up of the context id (401 for PipeInnerDiameter), the index and the data type.
  const std::uint32_t expected = PnNetworkUtils::makePartDataAttributeId(401, 0, PnDataType::eDouble);
  EXPECT_EQ(field.getAttributeId(), expected);
  // Asking the field stored the id in its header, and asking also registered a name for the
  // attribute, as the next check shows.
  EXPECT_EQ(field.getHeader()->getAttributeId(), expected);
  EXPECT_TRUE(PnNetworkUtils::hasAttributeName(expected));
  // A text field of a calculated real is a real attribute.
  PnDataField calculated = pntest::makeField(L"PipeInnerHeight", 0, PnDataType::eString);
  // The calculated type takes precedence over the field's own string type when the id is made.
  calculated.getHeader()->setCalcValueType(PnDataType::eDouble);
  EXPECT_EQ(calculated.getAttributeId(), PnNetworkUtils::makePartDataAttributeId(402, 0, PnDataType::eDouble));
  // Without a data type no id can be made, and 0 stands for none.
  EXPECT_EQ(pntest::makeField(L"PipeInnerHeight", 0, PnDataType::eUndefined).getAttributeId(), 0u);
}

TEST_F(PartDataFieldTest, ToAttributeScalesRealsAndShowsShapesByDisplayName) {
  // A field of a definition's record in a drawing in metres converts from its catalog unit.
  OxDbDatabase db;
  // In metres, the 300 mm set below have to come out as 0.3.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
  PnDictNetworkPartDef dictionary(&db);
  OxDbObjectId id;
  ASSERT_EQ(dictionary.findOrCreatePartDef(L"Concrete 300", id), Oxad::eOk);
  PnDbNetworkPartDef* definition = nullptr;
  ASSERT_EQ(oxdbOpenObject(definition, id, OxDb::kForWrite), Oxad::eOk);
  // The record must be asked for in its writable form, which is why the definition was opened for
  // write.
  PnNetworkPartRecord* record = definition->getPartRecordForWrite();
  record->addDataField(makeReal(L"PipeInnerDiameter", 0, 300.0, L"mm"));
  const PnNetworkPartDataField& real = *record->getFieldAt(0);
  PnAttribute value;
  ASSERT_TRUE(real.toAttribute(value));
  // The attribute started without an id and received the one that belongs to the field.
  EXPECT_EQ(value.id(), PnNetworkUtils::makePartDataAttributeId(401, 0, PnDataType::eDouble));
  EXPECT_NEAR(value.realValue(), 0.3, 1e-12);
  // Without a linear unit the value stays as the catalog gives it.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eUnitless);
  // The attribute now has the id of this very field, so it can be filled again, and the conversion
  // follows the drawing's present unit.
  ASSERT_TRUE(real.toAttribute(value));
  EXPECT_DOUBLE_EQ(value.realValue(), 300.0);
  definition->close();

  // An attribute that already has the id of something else is refused, instead of being given a
  // new id.
  PnAttribute wrongId(0x02000042);
  EXPECT_FALSE(real.toAttribute(wrongId));

  PnDataField shape = pntest::makeField(L"SweptShape", 0, PnDataType::eString);
  // The usage marks the string as a key of an enumeration. The attribute therefore shows the
  // display name of the circular shape and not the stored key "SweptShape_Circular".
  shape.getHeader()->setUsage(PnUsage::eStringEnumKey);
  shape.setStringValue(L"SweptShape_Circular");
  const PnNetworkPartDataField text(shape);
  PnAttribute shown;
  ASSERT_TRUE(text.toAttribute(shown));
  EXPECT_EQ(shown.text(), PnNetworkPartEnumMapMgr::getSweptShapeDisplayName(PnSweptShape::eCircular));

  // Integers go into integer and enumeration kinds; a real attribute is left as it is.
  const PnNetworkPartDataField integer(makeInteger(L"WallThickness", 0, 12));
  PnAttribute asInteger;
  ASSERT_TRUE(integer.toAttribute(asInteger));
  EXPECT_EQ(asInteger.intValue(), 12);
}

}  // namespace
