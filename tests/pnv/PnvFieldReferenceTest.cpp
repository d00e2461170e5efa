// Field references of label texts, the label text form and the drawings' object-type contexts.
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvFieldReference.h"
#include "pnv/PnvObjectTypeContext.h"

namespace {

// A token has the form <[source:0xID]>, with the id padded to eight hexadecimal digits. The source
// is the fixed word dwg for the drawing, or the name the context was created under.
TEST(PnvFieldReference, TokensNameTheirSourceAndIdentifierAndNeedOne) {
  OxDbDatabase db;
  const PnvObjectTypeContext* view = PnvObjectTypeContext::get(&db, L"PnProfileView", true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(PnvFieldReference::forDrawing(0x0405C12A, &db), L"<[dwg:0x0405C12A]>");
  EXPECT_EQ(PnvFieldReference::forContext(0x0200D020, view), L"<[PnProfileView:0x0200D020]>");
  // Without a drawing or context there is no source to name, so the result is an empty string
  // rather than a token with a blank source.
  EXPECT_TRUE(PnvFieldReference::forDrawing(0x0405C12A, nullptr).empty());
  EXPECT_TRUE(PnvFieldReference::forContext(0x0405C12A, nullptr).empty());
}

TEST(PnvFieldReference, TheLabelTextFormEscapesLiteralsAndKeepsTokens) {
  struct Case {
    const wchar_t* text;
    const wchar_t* form;
  };
  // The whole text is wrapped in one pair of braces, and a brace or backslash outside a token gets
  // a backslash in front: a{b}\c becomes {a\{b\}\\c}. A <[ without its ]> does not count as a
  // token, so the brace after it is escaped like other literal text.
  const Case cases[] = {
      {L"", L"{}"},
      {L"Start: <[dwg:0x0205A135]>", L"{Start: <[dwg:0x0205A135]>}"},
      {L"a{b}\\c", L"{a\\{b\\}\\\\c}"},
      {L"<[dwg:0x1]> <[dwg:0x2]>", L"{<[dwg:0x1]> <[dwg:0x2]>}"},
      {L"<[unclosed {", L"{<[unclosed \\{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(PnvFieldReference::toLabelTextForm(c.text), c.form) << c.text;
}

TEST(PnvFieldReference, ReferencedIdsAreReadInOrderFromEitherForm) {
  // The third opener has no closing ]>, so it must add no id and must not disturb the two before
  // it.
  const EvRmCString text = L"<[dwg:0x0205A119]> <[PnProfileView:0x0200D020]> <[broken";
  const std::vector<std::uint32_t> expected{0x0205A119, 0x0200D020};
  EXPECT_EQ(PnvFieldReference::referencedIds(text), expected);
  // The wrapping and escaping of the label form leave tokens untouched, so both forms give the
  // same ids in the same order.
  EXPECT_EQ(PnvFieldReference::referencedIds(PnvFieldReference::toLabelTextForm(text)), expected);
  EXPECT_TRUE(PnvFieldReference::referencedIds(L"no fields").empty());
}

TEST(PnvObjectTypeContext, EachDrawingKeepsItsContextsByName) {
  OxDbDatabase first;
  OxDbDatabase second;
  // With false as the last argument the call only looks up, so a fresh drawing gives null; true
  // creates on first use and afterwards returns the same pointer.
  EXPECT_EQ(PnvObjectTypeContext::get(&first, L"PnProfileView", false), nullptr);
  const PnvObjectTypeContext* made = PnvObjectTypeContext::get(&first, L"PnProfileView", true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->database(), &first);
  EXPECT_EQ(PnvObjectTypeContext::get(&first, L"PnProfileView", false), made);
  EXPECT_EQ(PnvObjectTypeContext::get(&first, L"PnProfileView", true), made);
  EXPECT_EQ(PnvObjectTypeContext::get(&second, L"PnProfileView", false), nullptr);
  EXPECT_NE(PnvObjectTypeContext::get(&first, L"PnSectionView", true), made);
  // A null drawing or an empty name gives null even when creation is asked for.
  EXPECT_EQ(PnvObjectTypeContext::get(nullptr, L"PnProfileView", true), nullptr);
  EXPECT_EQ(PnvObjectTypeContext::get(&first, L"", true), nullptr);
}

TEST(PnvDrawingUnits, TheUnitDependentDefaultIsTheFirstValueUnlessTheDrawingIsImperial) {
  OxDbDatabase metric;
  OxDbDatabase imperial;
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&imperial, PnvLinearUnit::eSurveyFeet));
  // A drawing whose unit was not set counts as metric here, and so does a null one; only the
  // survey-feet drawing takes the second value.
  EXPECT_EQ(PnvDrawingUnits::unitDefault(&metric, 7.5, 0.15), 7.5);
  EXPECT_EQ(PnvDrawingUnits::unitDefault(nullptr, 7.5, 0.15), 7.5);
  EXPECT_EQ(PnvDrawingUnits::unitDefault(&imperial, 7.5, 0.15), 0.15);
}

}  // namespace
