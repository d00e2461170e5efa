// Records and list columns: searches, ownership, cursors, selection and ranges.
#include <gtest/gtest.h>

#include "PnCatalogTestSupport.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRecord.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnPartDataIds.h"

namespace {

using catalogtest::makeField;

TEST(PnDataRecord, FindsTheFirstFieldOfAContextAndLeavesTheOutputOnAMiss) {
  PnDataRecord record;
  PnDataField* first = makeField(401, 0, PnDataType::eDouble);
  PnDataField* second = makeField(401, 1, PnDataType::eDouble);
  record.appendField(makeField(204, 0, PnDataType::eString));
  record.appendField(first);
  // A null entry takes a place of its own, so the four appends fill indices 0 to 3 and `second`
  // sits at 3.
  record.appendField(nullptr);
  record.appendField(second);

  PnDataField* found = nullptr;
  ASSERT_TRUE(record.findFieldByType(401, found));
  EXPECT_EQ(found, first);
  ASSERT_TRUE(record.findFieldByTypeAndIndex(401, 1, found));
  EXPECT_EQ(found, second);
  // Starts non-null so that a miss which wrote null to the output would show.
  PnDataField* untouched = first;
  EXPECT_FALSE(record.findFieldByType(999, untouched));
  EXPECT_EQ(untouched, first);
  EXPECT_THROW(record.getFieldAt(4), PnInvalidArgException);
}

TEST(PnDataRecord, ClearDeletesTheFieldsAndResetsTheTags) {
  // With no fields to delete, the tags must still be reset, so clearing cannot stop early on an
  // empty record.
  PnDataRecord empty;
  empty.setTagIndex(5);
  empty.setTagFlag(true);
  empty.setShapeTag(3);
  empty.clear();
  EXPECT_EQ(empty.getTagIndex(), -1);
  EXPECT_FALSE(empty.getTagFlag());
  EXPECT_EQ(empty.getShapeTag(), 0u);

  PnDataRecord record;
  record.appendField(makeField(401, 0, PnDataType::eDouble));
  record.setTagIndex(2);
  record.clear();
  EXPECT_EQ(record.getFieldCount(), 0);
  EXPECT_EQ(record.getTagIndex(), -1);
}

TEST(PnDataRecord, CopyAppendsHeaderSharingCopiesAfterExistingFields) {
  PnDataRecord source, target;
  PnDataField* value = makeField(401, 0, PnDataType::eDouble);
  value->setDoubleValue(12.0);
  value->setParameterKind(PnDataField::eRequiredParameter);
  source.appendField(value);
  // The null counts as an entry of the source but is not copied: the target ends with its own
  // field plus one copy, 2 in all.
  source.appendField(nullptr);
  target.appendField(makeField(204, 0, PnDataType::eString));
  EXPECT_TRUE(source.copyTo(&target));
  ASSERT_EQ(target.getFieldCount(), 2);
  // Compares pointers: both fields use one header object, so a header change made through either
  // shows in both, while the value belongs to each field.
  EXPECT_EQ(target.getFieldAt(1)->getHeader(), value->getHeader());
  EXPECT_DOUBLE_EQ(target.getFieldAt(1)->getDoubleValue(), 12.0);
  EXPECT_EQ(target.getFieldAt(1)->getParameterKind(), PnDataField::eRequiredParameter);
  EXPECT_FALSE(source.copyTo(nullptr));

  // Copying into itself doubles the fields once and ends.
  EXPECT_TRUE(source.copyTo(&source));
  // Two entries, the value and the null, gain one copy of the value: 2 + 1 = 3. The copy just
  // appended is not copied in turn.
  EXPECT_EQ(source.getFieldCount(), 3);
}

TEST(PnDataRecordDfExt, PlainArrayLeavesItsFieldsAlive) {
  PnDataRecord owner;
  owner.appendField(makeField(401, 0, PnDataType::eDouble));
  {
    // Lives in an inner scope so that its destructor runs before the owner is read again.
    PnDataRecordDfExt view;
    view.appendField(owner.getFieldAt(0));
    view.removeAll();
    EXPECT_EQ(view.getFieldCount(), 0);
    // Refilled after removeAll so that the destructor also meets a pointer it must not delete;
    // otherwise only removeAll would be tested.
    view.appendField(owner.getFieldAt(0));
  }
  EXPECT_EQ(owner.getFieldAt(0)->getContextId(), 401);
}

class PnDataListTest : public ::testing::Test {
protected:
  // Appends to what the list already holds, and the values restart at 6 on each call: fill(3) adds
  // 6, 12 and 18.
  void fill(int count) {
    for (int i = 0; i < count; ++i) {
      PnDataField* field = makeField(401, 0, PnDataType::eDouble);
      field->setDoubleValue(6.0 * (i + 1));
      list.appendElement(field);
    }
  }
  PnDataList list;
};

TEST_F(PnDataListTest, CursorFallsBackToTheFirstElementAndIsUnsetOnAnEmptyList) {
  list.setCursor(0);
  EXPECT_EQ(list.getCursor(), -1);
  PnDataField stranger;
  list.setCursorToElement(&stranger);
  EXPECT_EQ(list.getCursor(), -1);

  fill(3);
  // Three elements allow 0 to 2, so 3 is the first index out of range.
  list.setCursor(3);
  EXPECT_EQ(list.getCursor(), 0);
  list.setCursor(2);
  EXPECT_EQ(list.getCursor(), 2);
  // The cursor stands at 2 here, so the 0 that follows shows that an unknown element moves it to
  // the start instead of leaving it alone.
  list.setCursorToElement(&stranger);
  EXPECT_EQ(list.getCursor(), 0);
  list.setCursorToElement(list.getElementAt(1));
  EXPECT_EQ(list.getCursor(), 1);
}

TEST_F(PnDataListTest, SelectionOutOfRangeIsStoredBackAsTheFirstElement) {
  EXPECT_EQ(list.getSelected(), -1);
  list.setSelected(2);
  EXPECT_EQ(list.getSelected(), -1);
  fill(3);
  list.setSelected(7);
  EXPECT_EQ(list.getSelected(), 0);
  list.setSelected(2);
  EXPECT_EQ(list.getSelected(), 2);
}

TEST_F(PnDataListTest, StoredSelectionOfSevenInThreeElementsIsStoredAndAnsweredAsZero) {
  // Eight elements make 7 a valid selection when it is set; removing five from the end then leaves
  // it out of range without another setSelected call.
  fill(8);
  list.setSelected(7);
  for (int i = 0; i < 5; ++i) list.removeElementAt(list.getElementCount() - 1);
  ASSERT_EQ(list.getElementCount(), 3);
  EXPECT_EQ(list.getSelected(), 0);
  // The repair was stored: growing the list again keeps 0.
  fill(5);
  // With 3 + 5 = 8 elements, index 7 would be valid again, so a selection that was only corrected
  // in the answer would come back as 7 here.
  EXPECT_EQ(list.getSelected(), 0);
}

TEST_F(PnDataListTest, ContainsValueAndContextNameComeFromTheElements) {
  EXPECT_EQ(list.getContextName(), L"");
  fill(2);
  list.getElementAt(0)->getHeader()->setContextName(L"PipeInnerDiameter");
  EXPECT_EQ(list.getContextName(), L"PipeInnerDiameter");
  PnDataField probe;
  probe.getHeader()->setDataType(PnDataType::eDouble);
  // Equals the second element, 6.0 * 2. The probe is a separate object with its own header, so the
  // match rests on content and not on the pointer.
  probe.setDoubleValue(12.0);
  EXPECT_TRUE(list.containsValue(&probe));
  probe.setDoubleValue(13.0);
  EXPECT_FALSE(list.containsValue(&probe));
}

TEST_F(PnDataListTest, InitRangeMakesThreeCopiesOnlyWhileNoRangeFieldExists) {
  PnDataField* given = makeField(401, 0, PnDataType::eDouble);
  given->setDoubleValue(24.0);
  list.initRange(given);
  ASSERT_NE(list.getMinField(), nullptr);
  // Unlike a record copy, the range copy gets its own header, so later changes to the given
  // field's header do not reach the range.
  EXPECT_NE(list.getMinField()->getHeader(), given->getHeader());
  EXPECT_DOUBLE_EQ(list.getMaxField()->getDoubleValue(), 24.0);
  EXPECT_DOUBLE_EQ(list.getDefaultField()->getDoubleValue(), 24.0);

  PnDataList onlyDefault;
  PnDataField* stored = makeField(401, 0, PnDataType::eDouble);
  // A default alone counts as an existing range field, so initRange adds neither a minimum nor a
  // maximum and keeps this very pointer.
  onlyDefault.setDefaultField(stored);
  onlyDefault.initRange(given);
  EXPECT_EQ(onlyDefault.getMinField(), nullptr);
  EXPECT_EQ(onlyDefault.getMaxField(), nullptr);
  EXPECT_EQ(onlyDefault.getDefaultField(), stored);
  list.initRange(nullptr);
  // The list kept only copies, so the given field is still the test's to delete.
  delete given;
}

TEST_F(PnDataListTest, SettingTheStoredPointerAgainDeletesNothing) {
  PnDataField* stored = makeField(401, 0, PnDataType::eDouble);
  list.setDefaultField(stored);
  // A setter that deleted the old field before storing the new one would be left holding a
  // dangling pointer here.
  list.setDefaultField(stored);
  // Still usable: the sanitizer reports a use after free if it had been deleted.
  EXPECT_EQ(list.getDefaultField()->getContextId(), 401);
  list.setDefaultField(makeField(402, 0, PnDataType::eDouble));
  EXPECT_EQ(list.getDefaultField()->getContextId(), 402);
}

}  // namespace
