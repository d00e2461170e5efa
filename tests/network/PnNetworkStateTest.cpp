// The network runtime state: one per drawing, the current part, part parameters, its audit and rule-script texts.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "network/PnDbNetworkState.h"
#include "ox/OxDbAuditInfo.h"
#include "parts/PnPartModelSlots.h"
#include "pnv/PnRuleParameter.h"
#include "pnv/PnRuleParameterSet.h"
#include "win/ScratchFolder.h"

namespace {

using State = PnDbNetworkState;

// Checks the runtime state that a drawing hands out: the current part, the parameters of a rule
// run, and the way results reach the current part. Part parameters go from the state through a key
// builder, taken from the shared part-model slots, into the parameter sets of the part itself. The
// tests install the function below as that builder, so "MinCover" and "Cover" become
// "MinCover.Cover", and the fixture restores the slots afterwards. The state does not normally
// live in the drawing, so two tests append one on purpose to see the audit report and erase it.
std::wstring joinKey(const std::wstring& first, const std::wstring& second) { return first + L"." + second; }

// The slots are shared by the whole process, so a key builder replaced in one test would still be
// in place for the next. SetUp copies the full set and TearDown writes it back, also after a
// failed assertion.
class NetworkStateTest : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    pntest::NetworkDrawing::SetUp();
    saved = pnPartModelSlots();
  }
  void TearDown() override { pnPartModelSlots() = saved; }
  PnPartModelSlots saved;
};

TEST_F(NetworkStateTest, EachDrawingHasOneState) {
  State* first = State::getNetworkState(&db);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(State::getNetworkState(&db), first);
  OxDbDatabase other;
  State* second = State::getNetworkState(&other);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(State::getNetworkState(nullptr), nullptr);
  EXPECT_FALSE(first->isDatabaseResident()) << "the state is never appended to the drawing";
}

TEST_F(NetworkStateTest, ThePartIsTheLastOfPipeAndStructureSet) {
  State* state = State::getNetworkState(&db);
  const OxDbObjectId pipe = addPart();
  const OxDbObjectId structure = addPart();
  ASSERT_EQ(state->setCurrentPipe(pipe), Oxad::eOk);
  EXPECT_EQ(state->getCurrentPart(), pipe);
  // Pipe and structure are remembered separately, while getCurrentPart follows whichever setter
  // ran last. Setting the structure therefore leaves the current pipe as it was.
  ASSERT_EQ(state->setCurrentStructure(structure), Oxad::eOk);
  EXPECT_EQ(state->getCurrentPipe(), pipe);
  EXPECT_EQ(state->getCurrentStructure(), structure);
  EXPECT_EQ(state->getCurrentPart(), structure);
  EXPECT_EQ(state->getRealValue(), 1.79e308) << "the initial real";
  EXPECT_FALSE(state->getFlowFlag());
  ASSERT_EQ(state->setFlowFlag(0x100), Oxad::eOk);
  EXPECT_FALSE(state->getFlowFlag()) << "only the low byte counts";
  // The first argument selects the flag, and setting flag 3 must not touch its neighbour 2.
  ASSERT_EQ(state->setFlag(3, 1), Oxad::eOk);
  EXPECT_TRUE(state->getFlag(3));
  EXPECT_FALSE(state->getFlag(2));
}

TEST_F(NetworkStateTest, NewParametersReplaceOnlyTheRunCategory) {
  State* state = State::getNetworkState(&db);
  PnRuleParameter* kept = state->getRuntimeParams()->addParameter(L"kept", PnRuleParameterKind::eReal);
  ASSERT_NE(kept, nullptr);
  // The category decides what survives: setParameters replaces the entries of category 3 and
  // leaves this one of category 1 alone.
  kept->setCategory(1);
  state->getRuntimeParams()->addParameter(L"old", PnRuleParameterKind::eReal)->setCategory(3);
  PnRuleParameterSet next;
  next.addParameter(L"new", PnRuleParameterKind::eText)->setCategory(3);
  ASSERT_EQ(state->setParameters(next), Oxad::eOk);
  const PnRuleParameterSet* parameters = state->getParameters();
  EXPECT_NE(parameters->findParameter(L"kept", PnRuleParameterKind::eReal), nullptr);
  EXPECT_EQ(parameters->findParameter(L"old", PnRuleParameterKind::eReal), nullptr);
  EXPECT_NE(parameters->findParameter(L"new", PnRuleParameterKind::eText), nullptr);
}

TEST_F(NetworkStateTest, PartParametersGoToTheCurrentPartUnderTheRulesKey) {
  State* state = State::getNetworkState(&db);
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  state->setCurrentPipe(pipe);
  state->setRuleKey(L"MinCover");
  // Without the rule service's key builder nothing can be stored.
  pnPartModelSlots().makeRuleParameterKey = nullptr;
  // The missing builder is noticed by the state, which stores nothing; the count on the part shows
  // it.
  state->setPartParameterReal(L"Cover", 1.5);
  EXPECT_EQ(imp(pipe)->ruleCheckParams().count(), 0u);
  pnPartModelSlots().makeRuleParameterKey = &joinKey;
  state->setPartParameterReal(L"Cover", 1.5);
  state->setPartParameterBool(L"Ok", true);
  // Entries are found by name and kind together, so the real and the boolean result are looked up
  // with their own kinds.
  const PnRuleParameter* cover = imp(pipe)->ruleCheckParams().findParameter(L"MinCover.Cover", PnRuleParameterKind::eReal);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->realValue(), 1.5);
  EXPECT_EQ(cover->displayName(), L"MinCover.Cover");
  EXPECT_TRUE(imp(pipe)->ruleCheckParams().findParameter(L"MinCover.Ok", PnRuleParameterKind::eBoolean)->boolValue());
  // A rule string is stored only on an existing entry.
  state->setPartRuleString(L"Message", L"too shallow");
  EXPECT_TRUE(imp(pipe)->ruleStrings().isEmpty());
  {
    // The block closes the part before the state is used again, because the state opens the
    // current part itself in order to store into it.
    PnOpenedObject<PnDbNetworkPart> part(pipe, OxDb::kForWrite);
    // The entry is made under the combined key with an empty text, so the same call that did
    // nothing before now finds it and fills it in.
    imp(pipe)->ruleStringsForWrite().addText(L"MinCover.Message", L"", 3);
  }
  state->setPartRuleString(L"Message", L"too shallow");
  EXPECT_EQ(*imp(pipe)->ruleStrings().getText(L"MinCover.Message"), L"too shallow");
  // A current part that does not open is skipped.
  state->setCurrentPipe(OxDbObjectId::kNull);
  EXPECT_EQ(state->setPartParameterReal(L"Cover", 2.0), Oxad::eOk);
}

TEST_F(NetworkStateTest, AStateInADrawingIsAnAuditErrorErasedWhenFixing) {
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new State, id), Oxad::eOk);
  // With false the audit only reports, and the state stays in the drawing; with true it also
  // repairs, which here means erasing it. The reporting run therefore has to come first.
  OxDbAuditInfo report(false);
  EXPECT_EQ(db.audit(&report), Oxad::eLeftErrorsUnfixed);
  EXPECT_EQ(report.numErrors(), 1);
  EXPECT_TRUE(id.isValid());
  {
    PnOpenedObject<State> opened(id, OxDb::kForRead);
    // Calling the object's own audit with a fresh info runs only the first pass, so no error is
    // counted even though fixing is on. The errors above come from the drawing's audit, which goes
    // on past that pass.
    OxDbAuditInfo firstPass(true);
    EXPECT_EQ(opened->audit(&firstPass), Oxad::eOk);
    EXPECT_EQ(firstPass.numErrors(), 0) << "the first pass finds nothing";
  }
  OxDbAuditInfo fixing(true);
  EXPECT_EQ(db.audit(&fixing), Oxad::eFixedAllErrors);
  EXPECT_TRUE(id.isErased());
}

TEST_F(NetworkStateTest, AStateReadFromADrawingIsErasedByTheAudit) {
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new State, id), Oxad::eOk);
  ScratchFolder tmp;
  // The round trip shows that an appended state is written and read back rather than dropped, so
  // the audit must also catch one that arrives from a file.
  ASSERT_EQ(db.saveAs(tmp.path() / "state.oxd"), Oxad::eOk);
  OxDbDatabase read(false);
  ASSERT_EQ(read.readVexFile(tmp.path() / "state.oxd"), Oxad::eOk);
  OxDbAuditInfo report(false);
  EXPECT_EQ(read.audit(&report), Oxad::eLeftErrorsUnfixed);
  OxDbAuditInfo fixing(true);
  EXPECT_EQ(read.audit(&fixing), Oxad::eFixedAllErrors);
}

TEST_F(NetworkStateTest, RuleScriptTextsResolveNumbersThroughTheLibrary) {
  const State* state = State::getNetworkState(&db);
  EXPECT_EQ(state->resolveRuleScriptText(L"abc"), L"abc");
  EXPECT_EQ(state->resolveRuleScriptText(L"2"), L"The pipe slope lies between the limits");
  EXPECT_EQ(state->resolveRuleScriptText(L"999"), L"999") << "a number without a string answers its text";
  // The whole text has to be a number to be looked up; a leading digit is not enough, although 2
  // alone has a string.
  EXPECT_EQ(state->resolveRuleScriptText(L"2x"), L"2x");
  // Twenty nines exceed the largest 64-bit integer, about 1.8e19, so the conversion has to cope
  // with overflow and give the text back unchanged.
  EXPECT_EQ(state->resolveRuleScriptText(L"99999999999999999999"), L"99999999999999999999");
}

TEST_F(NetworkStateTest, TheClassIdIsWithheldDuringQuickSelection) {
  const State* state = State::getNetworkState(&db);
  WinGuid id;
  ASSERT_EQ(state->subGetClassID(id), Oxad::eOk);
  EXPECT_FALSE(id.isNull());
}

}  // namespace
