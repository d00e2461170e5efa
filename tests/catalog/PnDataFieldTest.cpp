// Catalog fields and their shared headers: defaults, sharing, copies, texts, comparisons.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "PnCatalogTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "frame/PnResourceModule.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartDataIds.h"

namespace {

// Checks catalog fields, the headers they share and the records that hold them. A field keeps its
// values itself but takes its type, code and context from a reference-counted header, so a change
// made through one field shows in every field on that header. The tests follow this through the
// ways of copying, then check how the header's type decides the text and the comparison of values.
// SetUp fills the vocabularies first, because copying a header looks up its context id by name.
class PnDataFieldTest : public ::testing::Test {
protected:
  void SetUp() override { catalogtest::fillVocabularies(); }
};

// A header on its own has a reference count of 0; the count rises only as fields take it.
TEST_F(PnDataFieldTest, NewHeaderHasDefaultsAndNoSortInfoUntilAnOrderIsSet) {
  PnDataFieldHeader header;
  EXPECT_EQ(header.getSortGroup(), L"Not Set");
  EXPECT_EQ(header.getContextId(), -1);
  EXPECT_EQ(header.getSystem(), 1u);
  EXPECT_TRUE(header.isVisible());
  EXPECT_EQ(header.getDataType(), 0u);
  EXPECT_EQ(header.getRefCount(), 0u);
  EXPECT_EQ(header.getMatchIndex(), -1);
  EXPECT_EQ(header.getSourceIndex(), -1);

  // The outputs start with values that differ from the defaults, which proves that getSortInfo
  // writes all three even when it answers false.
  int order = -5;
  EvRmCString group;
  bool byContext = true;
  EXPECT_FALSE(header.getSortInfo(order, group, byContext));
  EXPECT_EQ(order, 0);
  EXPECT_EQ(group, L"Not Set");
  EXPECT_FALSE(byContext);

  // An order alone is enough while the group still reads "Not Set".
  header.setSortInfo(1, PnDataFieldHeader::kNotSet, false);
  EXPECT_TRUE(header.getSortInfo(order, group, byContext));
  header.setSortInfo(3, L"", true);
  // An order of 3 is not enough here because the group is empty. "Not Set" counts as a group, an
  // empty text does not.
  EXPECT_FALSE(header.getSortInfo(order, group, byContext));
}

// The copy constructor and a record's copyTo leave both fields on one header, while a field's
// copyTo fills the destination's own header. Code that wants to change a copy's header alone must
// use the field's copyTo.
TEST_F(PnDataFieldTest, CopyConstructionAndRecordCopiesShareTheHeaderWhileCopyToDoesNot) {
  PnDataField first;
  first.getHeader()->setCode(L"PrtSN");
  first.getHeader()->setDataType(PnDataType::eString);
  first.setStringValue(L"12 inch");

  PnDataField shared(first);
  EXPECT_EQ(shared.getHeader(), first.getHeader());
  // One reference for first and one for shared.
  EXPECT_EQ(first.getHeader()->getRefCount(), 2u);
  EXPECT_EQ(shared.getStringValue(), L"12 inch");
  shared.getHeader()->setCode(L"Changed");
  EXPECT_EQ(first.getHeader()->getCode(), L"Changed");

  PnDataField deep;
  first.copyTo(&deep);
  EXPECT_NE(deep.getHeader(), first.getHeader());
  EXPECT_EQ(deep.getHeader()->getRefCount(), 1u);
  EXPECT_EQ(deep.getStringValue(), L"12 inch");
  deep.getHeader()->setCode(L"Deep");
  // Still "Changed", the code set through shared: setting "Deep" on the separate header did not
  // reach this one.
  EXPECT_EQ(first.getHeader()->getCode(), L"Changed");

  PnDataRecord source, target;
  source.appendField(new PnDataField(first));
  source.copyTo(&target);
  ASSERT_EQ(target.getFieldCount(), 1);
  EXPECT_EQ(target.getFieldAt(0)->getHeader(), first.getHeader());
  target.getFieldAt(0)->getHeader()->setCode(L"FromRecord");
  EXPECT_EQ(first.getHeader()->getCode(), L"FromRecord");
}

TEST_F(PnDataFieldTest, HeaderCopyTakesTheContextIdFromTheVocabularyByName) {
  PnDataFieldHeader source;
  source.setContextName(L"catalog_partsizename");
  // The number deliberately doesn't match the name. The copy gets 204, looked up from the name, so
  // 777 is lost; a name the vocabulary doesn't know gives -100.
  source.setContextId(777);
  source.setSortInfo(4, L"Group", true);
  PnDataFieldHeader known;
  source.copyTo(&known);
  EXPECT_EQ(known.getContextId(), 204);
  // Sort data stays the destination's own.
  EXPECT_EQ(known.getSortOrder(), 0);
  EXPECT_EQ(known.getSortGroup(), L"Not Set");

  source.setContextName(L"NoSuchContextName");
  PnDataFieldHeader unknown;
  source.copyTo(&unknown);
  EXPECT_EQ(unknown.getContextId(), -100);
}

TEST_F(PnDataFieldTest, LastFieldToLetGoDeletesTheHeader) {
  // Run under the address sanitizer: a leaked or doubly deleted header fails the run.
  auto* first = new PnDataField;
  auto* second = new PnDataField(*first);
  auto* third = new PnDataField(first->getHeader());
  PnDataFieldHeader* header = first->getHeader();
  // One reference for each of the three fields: second joined through the copy constructor, third
  // through the constructor that takes a header.
  EXPECT_EQ(header->getRefCount(), 3u);
  delete first;
  delete second;
  // Reading through the saved pointer is still valid because third holds the last reference. After
  // reset() the test goes through third->getHeader() instead, since the old header may be gone by
  // then.
  EXPECT_EQ(header->getRefCount(), 1u);
  third->reset();
  EXPECT_NE(third->getHeader(), nullptr);
  // A reset field has context 0 with its vocabulary name, unlike a bare new header, whose context
  // id is -1.
  EXPECT_EQ(third->getHeader()->getContextId(), 0);
  EXPECT_EQ(third->getHeader()->getContextName(), L"Undefined_Context");
  delete third;
}

// One field is retyped step by step. It has a separate value for each type, and the header's type
// decides which one is turned into text.
TEST_F(PnDataFieldTest, ValueStringsFollowTheDataType) {
  PnDataField field;
  EvRmCString text = L"unchanged";
  field.getValueString(text);
  EXPECT_EQ(text, L"unchanged");  // type 0 leaves the text alone

  field.getHeader()->setDataType(PnDataType::eDouble);
  field.setDoubleValue(2.5);
  field.getValueString(text);
  EXPECT_EQ(text, L"2.500000");
  field.getValueString(text, L"%.2lf");
  EXPECT_EQ(text, L"2.50");

  field.getHeader()->setDataType(PnDataType::eInteger);
  field.setIntValue(-42);
  field.getValueString(text);
  EXPECT_EQ(text, L"-42");

  field.getHeader()->setDataType(PnDataType::eString);
  field.setStringValue(L"100% %s %n");
  // The format is ignored for a string, and the percent signs inside the value are not taken as
  // conversions either.
  field.getValueString(text, L"%d");
  EXPECT_EQ(text, L"100% %s %n");  // a string is handed back as it is

  field.getHeader()->setDataType(PnDataType::eBoolean);
  field.setBoolValue(true);
  field.getValueString(text);
  EXPECT_EQ(text, loadModuleString(PnDataField::kTrueTextId));
  // If the module's strings were missing, both sides of the comparison above could be empty and
  // still match; this check rules that out.
  EXPECT_FALSE(text.isEmpty());
  EXPECT_NE(text, L"1");
  field.setBoolValue(false);
  field.getValueString(text);
  EXPECT_EQ(text, loadModuleString(PnDataField::kFalseTextId));
  EXPECT_NE(text, L"0");
}

// Without a format a number reads as "%f" and "%d" print it, rounding and sign included.
TEST_F(PnDataFieldTest, DefaultValueStringsAreWhatPrintfPrints) {
  PnDataField field;
  field.getHeader()->setDataType(PnDataType::eDouble);
  // Values where a hand-written conversion easily goes wrong: the sign of -0.0, numbers on the
  // edge of rounding at the sixth decimal, 999999.9999995 close to gaining a digit, and infinities
  // and NaN. 1e300 needs 308 characters, 301 digits before the point and seven after, so a short
  // fixed buffer would not do.
  const double values[] = {0.0,    -0.0,        0.1234565, 2.5e-7,  -1234567.8905, 1e20,
                           1e300, 0.0000005, 999999.9999995, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    field.setDoubleValue(value);
    EvRmCString text;
    field.getValueString(text);
    EXPECT_EQ(text, EvRmCString::format(L"%f", value)) << value;
  }
  field.getHeader()->setDataType(PnDataType::eInteger);
  // The smallest int has no positive counterpart, so a conversion that negates first would
  // overflow.
  for (const int value : {0, 7, -42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    field.setIntValue(value);
    EvRmCString text;
    field.getValueString(text);
    EXPECT_EQ(text, EvRmCString::format(L"%d", value)) << value;
  }
}

// A format is used only if it has exactly one conversion and that one fits the value's type;
// otherwise the default text is given. This matters because printf trusts its format: %s or %n
// would take the number for a pointer, a second %f or the * would read an argument that was not
// passed, and %Lf expects a long double.
TEST_F(PnDataFieldTest, FormatsThatDoNotFitTheValueFallBackToTheDefault) {
  PnDataField field;
  field.getHeader()->setDataType(PnDataType::eDouble);
  field.setDoubleValue(1.25);
  struct Case {
    const wchar_t* format;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"%s", L"1.250000"},          {L"%d", L"1.250000"},       {L"%f %f", L"1.250000"},
      {L"%*f", L"1.250000"},         {L"no conversion", L"1.250000"}, {L"%n", L"1.250000"},
      {L"%Lf", L"1.250000"},         {L"%8.3f in", L"   1.250 in"}, {L"100%% %g", L"100% 1.25"},
  };
  // The last two formats are accepted. %8.3f pads 1.250 to eight characters, giving three blanks
  // in front, and the text after it stays; %% prints a percent sign and doesn't count as a
  // conversion.
  for (const Case& c : cases) {
    EvRmCString text;
    field.getValueString(text, c.format);
    EXPECT_EQ(text, c.expected) << "format " << EvRmCString(c.format).toUtf8();
  }
  field.getHeader()->setDataType(PnDataType::eInteger);
  field.setIntValue(7);
  EvRmCString text;
  field.getValueString(text, L"%f");
  EXPECT_EQ(text, L"7");
  field.getValueString(text, L"%03d");
  EXPECT_EQ(text, L"007");
}

// Doubles are equal within the geometry tolerance, strings without regard to case, integers and
// booleans exactly. Fields of different types are never the same, even with 12.0 against 12, and
// neither are two fields of type 0.
TEST_F(PnDataFieldTest, SameValueComparesByTypeRule) {
  // Taken from the library's global tolerance, so the cases keep their meaning if it changes: half
  // of it must match, ten times it must not.
  const double tol = OxGeContext::gTol.equalPoint();
  struct Case {
    const char* what;
    unsigned typeA;
    unsigned typeB;
    double dA, dB;
    int iA, iB;
    bool bA, bB;
    const wchar_t* sA;
    const wchar_t* sB;
    bool same;
  };
  const Case cases[] = {
      {"doubles within tolerance", 1, 1, 3.0, 3.0 + tol / 2, 0, 0, false, false, L"", L"", true},
      {"doubles beyond tolerance", 1, 1, 3.0, 3.0 + tol * 10, 0, 0, false, false, L"", L"", false},
      {"strings without case", 4, 4, 0, 0, 0, 0, false, false, L"Concrete", L"CONCRETE", true},
      {"different strings", 4, 4, 0, 0, 0, 0, false, false, L"Concrete", L"Concret", false},
      {"equal integers", 2, 2, 0, 0, 12, 12, false, false, L"", L"", true},
      {"different integers", 2, 2, 0, 0, 12, 13, false, false, L"", L"", false},
      {"equal booleans", 3, 3, 0, 0, 0, 0, true, true, L"", L"", true},
      {"different booleans", 3, 3, 0, 0, 0, 0, true, false, L"", L"", false},
      {"mixed types", 1, 2, 12.0, 0, 12, 12, false, false, L"", L"", false},
      {"string against integer text", 4, 2, 0, 0, 0, 5, false, false, L"5", L"", false},
      {"undefined types", 0, 0, 0, 0, 0, 0, false, false, L"", L"", false},
  };
  for (const Case& c : cases) {
    PnDataField a, b;
    a.getHeader()->setDataType(c.typeA);
    // All four values are set whatever the type, so a comparison that looked at a slot of the
    // wrong type would give itself away.
    b.getHeader()->setDataType(c.typeB);
    a.setDoubleValue(c.dA);
    b.setDoubleValue(c.dB);
    a.setIntValue(c.iA);
    b.setIntValue(c.iB);
    a.setBoolValue(c.bA);
    b.setBoolValue(c.bB);
    a.setStringValue(c.sA);
    b.setStringValue(c.sB);
    EXPECT_EQ(a.isSameValue(&b), c.same) << c.what;
  }
  PnDataField a;
  EXPECT_FALSE(a.isSameValue(nullptr));
}

// Both fields hold 12.0 throughout, so an answer of false can only come from the context id or the
// index.
TEST_F(PnDataFieldTest, SameFieldNeedsTheSameContextAndIndex) {
  std::unique_ptr<PnDataField> a(catalogtest::makeField(401, 1, PnDataType::eDouble));
  std::unique_ptr<PnDataField> b(catalogtest::makeField(401, 1, PnDataType::eDouble));
  a->setDoubleValue(12.0);
  b->setDoubleValue(12.0);
  EXPECT_TRUE(a->isSameField(b.get()));
  b->getHeader()->setIndex(2);
  EXPECT_FALSE(a->isSameField(b.get()));
  // The index is put back first, so that the context id is the only difference in the next check.
  b->getHeader()->setIndex(1);
  b->getHeader()->setContextId(402);
  EXPECT_FALSE(a->isSameField(b.get()));
  EXPECT_FALSE(a->isSameField(nullptr));
}

// The value takes its type along: the destination was a double and becomes a string, and the type
// of the calculated result is carried over too.
TEST_F(PnDataFieldTest, CopyValueRetypesTheDestinationHeaderAndCarriesCalculatedTypes) {
  PnDataField calculated;
  calculated.getHeader()->setDataType(PnDataType::eString);
  calculated.getHeader()->setDataSource(PnDataSource::eCalculated);
  calculated.getHeader()->setCalcValueType(PnDataType::eBoolean);
  calculated.setStringValue(L"PID > 12");

  PnDataField destination;
  destination.getHeader()->setDataType(PnDataType::eDouble);
  destination.getHeader()->setDataSource(PnDataSource::eCalculated);
  // Joined before the copy, so it shows that the shared header is retyped in place and not
  // replaced by a new one.
  PnDataField sharer(destination);
  calculated.copyValueTo(&destination);
  EXPECT_EQ(destination.getStringValue(), L"PID > 12");
  EXPECT_EQ(destination.getHeader()->getDataType(), PnDataType::eString);
  EXPECT_EQ(destination.getHeader()->getCalcValueType(), PnDataType::eBoolean);
  // Every field sharing the header sees the new type.
  EXPECT_EQ(sharer.getHeader()->getDataType(), PnDataType::eString);

  // A source of type 0 leaves the destination's type as it was, here still string.
  PnDataField untyped;
  untyped.copyValueTo(&destination);
  EXPECT_EQ(destination.getHeader()->getDataType(), PnDataType::eString);
  // A null destination is accepted and ignored by both copies.
  calculated.copyValueTo(nullptr);
  calculated.copyTo(nullptr);
}

}  // namespace
