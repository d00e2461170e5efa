// Rule parameter sets and their typed maps: lookups by key and kind, category clearing, copies and filing.
#include <gtest/gtest.h>

#include "ox/OxDbUndoFiler.h"
#include "pnv/PnCorvelScriptParamStringMap.h"
#include "pnv/PnRuleParameterSet.h"

namespace {

namespace Kind = PnRuleParameterKind;

// Exercises a rule parameter set as one store of entries addressed by key and kind together, and
// checks what category operations, copies and filing do to those entries. The helper below makes
// or fetches an entry through addParameter and sets its category, so a test can chain the value
// setter that suits the kind. Filing goes through an undo filer: dwgOutFields writes, reset
// rewinds, dwgInFields reads. The last tests pin a set that has no maps yet and map pointers that
// a caller keeps across assignments.
PnRuleParameter& add(PnRuleParameterSet& set, const wchar_t* key, int kind, int category) {
  PnRuleParameter* parameter = set.addParameter(key, kind);
  EXPECT_NE(parameter, nullptr);
  parameter->setCategory(category);
  return *parameter;
}

}  // namespace

TEST(RuleParameterSetTest, ParametersAreFoundByKeyAndKind) {
  PnRuleParameterSet set;
  add(set, L"Pipe.Drop", Kind::eReal, 1).setRealValue(0.05);
  // The same key under another kind is a separate entry: this integer neither replaces the real
  // 0.05 nor turns up in the lookup for a text.
  add(set, L"Pipe.Drop", Kind::eInteger, 1).setIntValue(7);
  ASSERT_NE(set.findParameter(L"Pipe.Drop", Kind::eReal), nullptr);
  EXPECT_DOUBLE_EQ(set.findParameter(L"Pipe.Drop", Kind::eReal)->realValue(), 0.05);
  EXPECT_EQ(set.findParameter(L"Pipe.Drop", Kind::eInteger)->intValue(), 7);
  EXPECT_EQ(set.findParameter(L"Pipe.Drop", Kind::eText), nullptr);
  EXPECT_EQ(set.findParameter(L"pipe.drop", Kind::eReal), nullptr);  // keys compare exactly
  // Adding an existing key hands out the entry it has; a new entry is named and typed.
  EXPECT_DOUBLE_EQ(set.addParameter(L"Pipe.Drop", Kind::eReal)->realValue(), 0.05);
  const PnRuleParameter* made = set.addParameter(L"Pipe.Cover", Kind::eBoolean);
  EXPECT_EQ(made->key(), L"Pipe.Cover");
  EXPECT_EQ(made->kind(), Kind::eBoolean);
  EXPECT_EQ(set.count(), 3u);
  // Values just outside both ends of the eight kinds, and a negative one. The key exists under
  // valid kinds, yet every call must refuse instead of falling back to one of those.
  for (const int kind : {0, 9, -1}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(set.addParameter(L"Pipe.Drop", kind), nullptr);
    EXPECT_EQ(set.findParameterForWrite(L"Pipe.Drop", kind), nullptr);
    PnCorvelScriptParamMap out(Kind::eReal);
    EXPECT_FALSE(set.getParameterMap(kind, out));
  }
  // Built without naming a kind; after the call it has the kind that was asked for. It gets one
  // entry, because Pipe.Cover is a boolean and the other Pipe.Drop an integer.
  PnCorvelScriptParamMap reals;
  EXPECT_TRUE(set.getParameterMap(Kind::eReal, reals));
  EXPECT_EQ(reals.kind(), Kind::eReal);
  EXPECT_EQ(reals.size(), 1u);
}

TEST(RuleParameterSetTest, ClearingACategoryLeavesTheOthers) {
  PnRuleParameterSet set;
  add(set, L"a", Kind::eReal, 3);
  add(set, L"b", Kind::eText, 3);
  add(set, L"c", Kind::eText, 1);
  add(set, L"d", Kind::eKind8, 3);
  // The result counts removed entries over all kinds: a is a real, b a text and d of the eighth
  // kind, which makes 3. Only c, in category 1, stays.
  EXPECT_EQ(set.clearCategory(3), 3u);
  EXPECT_EQ(set.count(), 1u);
  EXPECT_NE(set.findParameter(L"c", Kind::eText), nullptr);
  EXPECT_EQ(set.clearCategory(3), 0u);

  // Copying a category brings over that category's entries only, replacing same keys.
  PnRuleParameterSet other;
  add(other, L"c", Kind::eText, 3).setText(L"from other");
  add(other, L"e", Kind::eInteger, 2);
  // The set already has a text c in category 1, so the incoming c overwrites it and the count
  // stays 1. The entry e is in category 2 and stays behind.
  set.copyCategory(other, 3);
  EXPECT_EQ(set.count(), 1u);
  EXPECT_EQ(set.findParameter(L"c", Kind::eText)->text(), L"from other");
  EXPECT_EQ(set.findParameter(L"e", Kind::eInteger), nullptr);
}

TEST(RuleParameterSetTest, TextMapStoresOnlyOnExistingEntriesUnlessAsked) {
  PnCorvelScriptParamStringMap texts;
  EXPECT_EQ(texts.kind(), Kind::eText);
  // setText reports false for a missing key and makes no entry; addText is the call that creates
  // one.
  EXPECT_FALSE(texts.setText(L"Rule.Note", L"x"));
  EXPECT_TRUE(texts.isEmpty());
  texts.addText(L"Rule.Note", L"first", 3);
  EXPECT_TRUE(texts.setText(L"Rule.Note", L"second"));
  ASSERT_NE(texts.getText(L"Rule.Note"), nullptr);
  EXPECT_EQ(*texts.getText(L"Rule.Note"), L"second");
  EXPECT_EQ(texts.find(L"Rule.Note")->category(), 3);
  texts.addText(L"Rule.Note", L"third", 1);  // an existing entry keeps its category
  EXPECT_EQ(texts.find(L"Rule.Note")->category(), 3);
  EXPECT_EQ(texts.getText(L"Rule.Other"), nullptr);
}

TEST(RuleParameterSetTest, SetsFileEveryKindAndValueSlot) {
  PnRuleParameterSet set;
  PnRuleParameter& point = add(set, L"p", Kind::ePoint, 2);
  point.setPoint({1, 2, 3});
  // An entry files its other value slots whatever its kind, so a point has to bring its 64-bit
  // value back too. The value needs more than 32 bits: filing only the lower half would read back
  // 0.
  point.setInt64Value(1LL << 40);
  point.setDisplayName(L"Point");
  point.setDescription(L"a point");
  add(set, L"t", Kind::eText, 3).setText(L"text");
  add(set, L"b", Kind::eBoolean, 0).setBoolValue(true);
  add(set, L"x", Kind::eKind7, 5).setRealValue(-2.5);
  OxDbUndoFiler filer;
  ASSERT_EQ(set.dwgOutFields(&filer, 1214), Oxad::eOk);
  filer.reset();
  PnRuleParameterSet read;
  // Put in before the read so that the equality check also shows that reading replaces the old
  // contents and does not merge with them.
  add(read, L"stale", Kind::eReal, 0);
  ASSERT_EQ(read.dwgInFields(&filer, 1214), Oxad::eOk);
  // The read has to use up exactly what was written; a field too few or too many would shift
  // whatever follows in a longer record.
  EXPECT_TRUE(filer.atEnd());
  EXPECT_EQ(read, set);
  EXPECT_EQ(read.findParameter(L"p", Kind::ePoint)->int64Value(), 1LL << 40);
}

TEST(RuleParameterSetTest, ADamagedCountFailsAndKeepsWhatTheSetHeld) {
  PnRuleParameterSet set;
  add(set, L"kept", Kind::eReal, 0).setRealValue(4.0);
  OxDbUndoFiler filer;
  filer.writeUInt32(0);            // booleans
  filer.writeUInt32(0x7FFFFFFF);   // integers: far more than the record holds
  filer.writeString(L"one");
  filer.reset();
  // The count promises entries that the record cannot deliver, so the read fails partway. The old
  // entry must survive, which means the set may take over new contents only after a complete read.
  EXPECT_EQ(set.dwgInFields(&filer, 1214), Oxad::eFilerError);
  ASSERT_NE(set.findParameter(L"kept", Kind::eReal), nullptr);
  EXPECT_EQ(set.count(), 1u);
}

TEST(RuleParameterSetTest, ASetWithoutParametersAnswersEveryKindAndFilesAsAFilledOneCleared) {
  // A set keeps no maps until its first parameter; it answers as eight empty maps of
  // their kinds, equals a set emptied again, and both file the same bytes.
  PnRuleParameterSet fresh;
  EXPECT_TRUE(fresh.isEmpty());
  EXPECT_EQ(fresh.findParameter(L"a", Kind::eReal), nullptr);
  for (int kind = Kind::kFirst; kind < Kind::kFirst + Kind::kCount; ++kind) {
    // The cast asks through a const set, as a plain reader would, so the answer cannot depend on
    // making maps on demand.
    ASSERT_NE(static_cast<const PnRuleParameterSet&>(fresh).map(kind), nullptr);
    EXPECT_EQ(static_cast<const PnRuleParameterSet&>(fresh).map(kind)->kind(), kind);
  }
  EXPECT_EQ(fresh.kind8Parameters().kind(), Kind::eKind8);
  EXPECT_EQ(fresh.clearCategory(1), 0u);
  PnRuleParameterSet emptied;
  add(emptied, L"a", Kind::eReal, 1);
  emptied.clear();
  EXPECT_EQ(fresh, emptied);
  OxDbUndoFiler a;
  OxDbUndoFiler b;
  ASSERT_EQ(fresh.dwgOutFields(&a, 1214), Oxad::eOk);
  ASSERT_EQ(emptied.dwgOutFields(&b, 1214), Oxad::eOk);
  EXPECT_EQ(a.buffer(), b.buffer());
  a.reset();
  PnRuleParameterSet read;
  ASSERT_EQ(read.dwgInFields(&a, 1214), Oxad::eOk);
  EXPECT_EQ(read, fresh);
  // Copies and categories from a set without maps change nothing.
  PnRuleParameterSet copy(fresh);
  copy.copyCategory(fresh, 1);
  EXPECT_EQ(copy, fresh);
}

TEST(RuleParameterSetTest, AMapFoundEarlierStaysTheSetsMapThroughAssignments) {
  PnRuleParameterSet set;
  add(set, L"mine", Kind::eReal, 1);
  PnCorvelScriptParamMap* reals = set.map(Kind::eReal);
  ASSERT_NE(reals, nullptr);
  PnRuleParameterSet other;
  add(other, L"theirs", Kind::eReal, 2);
  // A caller may hold on to a map pointer, so assignment has to refill the existing map. Swapping
  // in another one would leave reals pointing at a map the set no longer uses.
  set = other;
  EXPECT_EQ(set.map(Kind::eReal), reals);
  EXPECT_NE(reals->find(L"theirs"), nullptr);
  // The source here has no maps at all; the target's map must be emptied in place, not dropped.
  set = PnRuleParameterSet();
  EXPECT_EQ(set.map(Kind::eReal), reals);
  EXPECT_TRUE(reals->isEmpty());
  PnRuleParameterSet moved;
  add(moved, L"moved", Kind::eReal, 3);
  // Even a move may not hand over the source's map object: the entries have to arrive in the map
  // that reals points to.
  set = std::move(moved);
  EXPECT_EQ(set.map(Kind::eReal), reals);
  EXPECT_NE(reals->find(L"moved"), nullptr);
}
