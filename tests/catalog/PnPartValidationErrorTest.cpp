// The validation error catalogue: standard messages, severities, texts kept, reads by position.
#include <gtest/gtest.h>

#include "catalog/PnPartValidationErrorArray.h"
#include "ev/PnInvalidArgException.h"
#include "frame/PnResourceModule.h"

namespace {

// The text expected for a code that has no catalogue entry, as long as its severity has not been
// asked.
constexpr wchar_t kNoMessage[] = L"ERROR: Implementation in Progress -- Error String Not Found";

TEST(PnPartValidationError, ADefaultEntryIsTheSummaryOfAPassedFamily) {
  PnPartValidationError entry;
  EXPECT_EQ(entry.getCode(), 0);
  EXPECT_EQ(entry.getMessage(), loadModuleString(1117));
  // Guards the comparison above, which would also hold if the string resource failed to load and
  // both sides were empty.
  EXPECT_FALSE(loadModuleString(1117).isEmpty());
  EXPECT_EQ(entry.getSeverity(), PnPartValidationError::eNotCounted);
}

TEST(PnPartValidationError, SeveritiesFollowTheCatalogue) {
  struct Case {
    int code;
    int severity;
  };
  // The codes sit close around the gaps in the catalogue: 18 and 21 enclose 19 and 20, 27 and 29
  // enclose 28, 36 and 38 enclose 37, and 41 and 44 enclose 42 and 43. A table shifted by one
  // entry would show here.
  const Case cases[] = {{0, 0}, {1, 0}, {3, 0},  {4, 1},  {7, 1},  {8, 4},  {9, 1},  {18, 1}, {21, 1},
                        {27, 1}, {29, 1}, {33, 1}, {34, 4}, {35, 1}, {36, 1}, {38, 4}, {39, 4}, {40, 2},
                        {41, 4}, {44, 1}};
  for (const Case& c : cases) {
    PnPartValidationError entry(c.code);
    EXPECT_EQ(entry.getSeverity(), c.severity) << "code " << c.code;
    // A code of the catalogue keeps its own message.
    EXPECT_NE(entry.getMessage(), kNoMessage) << "code " << c.code;
  }
}

TEST(PnPartValidationError, CodeFortyFourJoinsTwoTexts) {
  PnPartValidationError entry(PnPartValidationError::eUnknownSweptShape);
  EXPECT_EQ(entry.getMessage(), loadModuleString(1038) + loadModuleString(2237));
}

TEST(PnPartValidationError, CodesWithoutEntryHaveNoMessageAndTheirSeverityTextReplacesIt) {
  // Gaps inside the catalogue, negative codes and codes past its last entry, 44, are expected to
  // behave alike.
  for (int code : {19, 20, 28, 37, 42, 43, -1, -5, 45, 50}) {
    PnPartValidationError fresh(code);
    EXPECT_EQ(fresh.getMessage(), kNoMessage) << "code " << code;
    // A second entry is needed because the order of calls matters: asking the severity stores text
    // 1098 in the entry, so a message read afterwards is no longer the fallback.
    PnPartValidationError asked(code);
    EXPECT_EQ(asked.getSeverity(), 0) << "code " << code;
    EXPECT_EQ(asked.getMessage(), loadModuleString(1098)) << "code " << code;
    // Once filled, the message is the entry's own: asking the severity again keeps 1098.
    EXPECT_EQ(fresh.getSeverity(), 0);
    EXPECT_EQ(fresh.getText(), loadModuleString(1098));
  }
}

TEST(PnPartValidationError, ATextGivenOrFilledOnceStays) {
  PnPartValidationError given(PnPartValidationError::eMissingColumn, L"own text");
  EXPECT_EQ(given.getMessage(), L"own text");
  PnPartValidationError filled(PnPartValidationError::eMissingColumn);
  const EvRmCString message = filled.getMessage();
  // The stored text takes over from the catalogue's message, so a caller can append details such
  // as a column name and read them back.
  filled.setText(message + L"Data Version");
  EXPECT_EQ(filled.getMessage(), loadModuleString(1075) + L"Data Version");
}

TEST(PnPartValidationErrorArray, ReadsByPositionGiveCopiesAndDefaultsPastTheEnd) {
  PnPartValidationErrorArray errors;
  // Code 43 has no catalogue entry, so asking its severity directly would write a text into it.
  // That makes it the entry which can reveal whether the array works on a copy.
  errors.append(PnPartValidationError(43));
  errors.append(PnPartValidationError(PnPartValidationError::eNotText, L"x"));
  EXPECT_EQ(errors.getCodeAt(1), PnPartValidationError::eNotText);
  EXPECT_EQ(errors.getMessageAt(1), L"x");
  // The severity is asked of a copy: the stored entry keeps its empty text.
  EXPECT_EQ(errors.getSeverityAt(0), 0);
  EXPECT_TRUE(errors.entries()[0].getText().isEmpty());

  // The position equal to the count is already past the end and gives a default entry, whose
  // message is the summary text 1117. Only a negative position throws.
  const PnPartValidationError past = errors.getAt(errors.getCount());
  EXPECT_EQ(past.getCode(), 0);
  EXPECT_TRUE(past.getText().isEmpty());
  EXPECT_EQ(errors.getMessageAt(errors.getCount()), loadModuleString(1117));
  EXPECT_EQ(errors.getCodeAt(7), 0);
  EXPECT_THROW(errors.getAt(-1), PnInvalidArgException);

  errors.removeAt(0);
  EXPECT_EQ(errors.getCount(), 1);
  // Removal is stricter than reading: with one entry left, position 1 throws, where a read would
  // return the default.
  EXPECT_THROW(errors.removeAt(1), PnInvalidArgException);
  errors.removeAll();
  EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
