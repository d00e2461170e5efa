// A part's design rules: which apply, their running order and status, private copies and rule texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/LayerUnlockGuard.h"
#include "parts/PnImpNetworkPart.h"
#include "pnv/PnvLayerNames.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"
#include "pnv/PnMessageService.h"
#include "siblings/PnDotNetUtils.h"

namespace {

// A pipe whose rule set holds the rules A, B and C: A and C managed classes of the tests that
// note their call (and whether the part says its rules are running), B a VBA rule, which
// is refused with 2.
class PartRules : public ::testing::Test {
protected:
  // The order matters: the rules are made first, then listed in the set, and the pipe comes last
  // and is pointed at the set. ruleIds keeps the order A, B, C, which the tests compare with.
  void SetUp() override {
    auto* set = new PnDbPipeRules;
    ASSERT_EQ(oxdbAddToNamedObjects(&db, L"RULES_UNDER_TEST", set, ruleSetId), Oxad::eOk);
    const OxDbObjectId root = PnDbNetworkRule::getRulesRootId(&db, true);
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
      EvWriteScope<PnDbTreeNode> node(root);
      auto* rule = new PnDbNetworkRule;
      const std::wstring noted = name;
      if (noted == L"B")
        rule->setScript(L"/p/rules.dvb", L"B");
      else
        rule->setScript(L"%PNCONTENT_DIR%/TRNPipeNetworkRules.dll", L"PipeNetworkRule.Test" + noted);
      rule->setName(name);
      OxDbObjectId id;
      ASSERT_EQ(node->addChild(id, rule), Oxad::eOk);
      ruleIds.push_back(id);
      // The inner function holds the name and the entry by value, as it outlives this round of the
      // loop. It reads pipeId only when it is called, because the pipe does not exist yet at this
      // point.
      const auto note = [this, noted](const wchar_t* entry) {
        return [this, noted, entry] {
          EvReadScope<PnDbPipe> part(pipeId);
          // A plus sign at the end means that the pipe reported its rules as running during the
          // call, for example "A:ApplyRule+".
          ran.push_back(noted + L":" + entry + (part.isOpen() && part->getRulesRunning() ? L"+" : L""));
          return true;
        };
      };
      PnDotNetUtils::registerClass(L"PipeNetworkRule.Test" + noted,
                                   {{L"ApplyRule", note(L"ApplyRule")}, {L"ValidateRule", note(L"ValidateRule")}});
    }
    {
      // The rules are the set's through their ids (the set keeps these, not copies).
      EvWriteScope<PnDbPipeRules> rules(ruleSetId);
      for (const OxDbObjectId& id : ruleIds) ASSERT_TRUE(rules->addRule(id));
      // Replaces the collected ids by those the set gives back, so later comparisons use what the
      // set really holds.
      rules->getRuleIds(ruleIds);
    }
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2({0, 0, 1}, {10, 0, 0});
    ASSERT_EQ(oxdbAppendToModelSpace(&db, pipe, pipeId), Oxad::eOk);
    EvWriteScope<PnDbPipe> opened(pipeId);
    opened->setRuleSetId(ruleSetId);
  }
  void TearDown() override {
    for (const wchar_t* name : {L"A", L"C"}) PnDotNetUtils::unregisterClass(std::wstring(L"PipeNetworkRule.Test") + name);
  }

  OxDbDatabase db;
  OxDbObjectId ruleSetId;
  std::vector<OxDbObjectId> ruleIds;
  OxDbObjectId pipeId;
  std::vector<std::wstring> ran;
};

TEST_F(PartRules, ApplyingRunsTheSetBackwardsAndAnswersTheLastNonZeroResult) {
  // The messages are shared by the whole process, so they are cleared for the count of one below.
  PnMessageService::clear();
  EvWriteScope<PnDbPipe> pipe(pipeId);
  // A succeeds after B was refused, and its 0 must not hide the 2. A refused rule also does not
  // stop the ones after it.
  EXPECT_EQ(pipe->applyRules(), static_cast<Oxad::ErrorStatus>(2)) << "C, then B refused (2), then A";
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"C:ApplyRule+", L"A:ApplyRule+"}));
  ASSERT_EQ(PnMessageService::messages().size(), 1u);
  // The message names the refused call as script, exclamation mark, rule name, underscore and
  // entry.
  EXPECT_NE(PnMessageService::messages()[0].text.find(L"/p/rules.dvb!B_ApplyRule"), std::wstring::npos);
  EXPECT_FALSE(pipe->getRulesRunning());
  ran.clear();
  EXPECT_EQ(pipe->validateRules(), static_cast<Oxad::ErrorStatus>(2));
  // The missing plus signs show that validating, unlike applying, does not set the running flag.
  // The order is backwards in both.
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"C:ValidateRule", L"A:ValidateRule"}));
}

TEST_F(PartRules, ApplyingUnlocksALockedLayerForTheRunAndLocksItAgain) {
  OxDbObjectId layerId;
  ASSERT_EQ(PnvLayerNames::getOrCreate(&db, L"RULED", L"", layerId), Oxad::eOk);
  {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    ASSERT_EQ(pipe->setLayer(layerId), Oxad::eOk);
  }
  // The layer is closed again when the function returns, so applyRules finds it free to open.
  const auto lockLayer = [&](bool locked) {
    EvWriteScope<OxDbLayerTableRecord> layer(layerId);
    layer->setIsLocked(locked);
  };
  std::vector<bool> lockedDuringRun;
  // Replaces the noting class of rule A by one that looks at the layer in the middle of the run.
  // Rule C keeps the one from SetUp.
  PnDotNetUtils::registerClass(L"PipeNetworkRule.TestA", {{L"ApplyRule", [&] {
                                                             EvReadScope<OxDbLayerTableRecord> layer(layerId);
                                                             lockedDuringRun.push_back(layer->isLocked());
                                                             return true;
                                                           }}});
  lockLayer(true);
  EvWriteScope<PnDbPipe> pipe(pipeId);
  pipe->applyRules();
  // Exactly one entry is expected: A ran once, and the layer was unlocked at that moment.
  EXPECT_EQ(lockedDuringRun, std::vector<bool>{false});
  {
    EvReadScope<OxDbLayerTableRecord> layer(layerId);
    EXPECT_TRUE(layer->isLocked()) << "locked again after the run";
  }
  // An unlocked layer stays unlocked.
  lockLayer(false);
  pipe->applyRules();
  EvReadScope<OxDbLayerTableRecord> layer(layerId);
  EXPECT_FALSE(layer->isLocked());
}

TEST_F(PartRules, TheGuardUnlocksOnlyALockedLayerAndTheLockIsFiled) {
  OxDbObjectId layerId;
  ASSERT_EQ(PnvLayerNames::getOrCreate(&db, L"LOCKED", L"", layerId), Oxad::eOk);
  {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    ASSERT_EQ(pipe->setLayer(layerId), Oxad::eOk);
  }
  const auto isLocked = [&] {
    EvReadScope<OxDbLayerTableRecord> layer(layerId);
    return layer->isLocked();
  };
  {
    EvWriteScope<OxDbLayerTableRecord> layer(layerId);
    layer->setIsLocked(true);
    // Files the locked layer twice, with the first version that knows the lock and with 0, which
    // lies before it.
    for (const std::int16_t version : {OxDbLayerTableRecord::kLockedVersion, std::int16_t{0}}) {
      OxDbMemoryFiler filer;
      filer.setObjectVersion(version);
      ASSERT_EQ(layer->dwgOutFields(&filer), Oxad::eOk);
      filer.reset();
      // The version decides whether the lock is part of the record, so reading must be set to the
      // same one as writing.
      filer.setObjectVersion(version);
      OxDbLayerTableRecord read;
      ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
      EXPECT_EQ(read.isLocked(), version >= OxDbLayerTableRecord::kLockedVersion) << "records before it read unlocked";
    }
  }
  {
    // The guard unlocks when it is made and locks again when it goes out of scope. The block
    // therefore sets exactly how long the layer is open to changes.
    const LayerUnlockGuard guard(pipeId);
    EXPECT_EQ(guard.status(), Oxad::eOk);
    EXPECT_TRUE(guard.wasLocked());
    EXPECT_FALSE(isLocked());
  }
  EXPECT_TRUE(isLocked()) << "locked again";
  {
    EvWriteScope<OxDbLayerTableRecord> layer(layerId);
    layer->setIsLocked(false);
  }
  {
    // The guard remembers whether it found the layer locked. Here it did not, so its end must not
    // lock it.
    const LayerUnlockGuard guard(pipeId);
    EXPECT_FALSE(guard.wasLocked());
  }
  EXPECT_FALSE(isLocked()) << "an unlocked layer stays unlocked";
  // The constructor cannot return a status, so a caller has to ask the guard whether the layer
  // could be reached.
  EXPECT_EQ(LayerUnlockGuard(OxDbObjectId::kNull).status(), Oxad::eNullObjectId);
  EXPECT_EQ(LayerUnlockGuard(ruleSetId).status(), Oxad::eNotThatKindOfClass) << "a rule set is no entity";
}

TEST_F(PartRules, TheRunningFlagIsClearedAlsoWhenNoRuleSetCanBeHad) {
  {
    EvWriteScope<PnDbPipeRules> rules(ruleSetId);
    // The pipe keeps the id of the erased set, so the next run starts from a reference that no
    // longer opens.
    rules->erase(true);
  }
  EvWriteScope<PnDbPipe> pipe(pipeId);
  EXPECT_EQ(pipe->applyRules(), Oxad::eOk) << "the standard structure rules do nothing to a pipe";
  EXPECT_FALSE(pipe->getRulesRunning());
  const OxDbObjectId taken = pipe->getRuleSetId();
  // Running the rules has replaced the dead reference in the pipe for good, not just for this run.
  EXPECT_NE(taken, ruleSetId);
  // A pipe without part data has no domain yet: it takes the standard structure set.
  EXPECT_EQ(taken, PnDbStructureRules::getDefaultRulesId(&db, false)) << "the standard set was taken";
  // None of the noting rules ran, so the rules of the erased set are no longer reached.
  EXPECT_TRUE(ran.empty());
}

TEST_F(PartRules, OwnRulesArePrivateCopiesThatGoWhenSwitchedOff) {
  EvWriteScope<PnDbPipe> pipe(pipeId);
  ASSERT_EQ(pipe->setUseOwnRules(true), Oxad::eOk);
  std::vector<OxDbObjectId> own;
  ASSERT_EQ(pipe->getRuleIds(own, false), Oxad::eOk);
  ASSERT_EQ(own.size(), 3u);
  // The copies come in the same order as the rules of the set, so they can be compared one by one.
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_NE(own[i], ruleIds[i]);
    EvReadScope<PnDbNetworkRule> copy(own[i]);
    ASSERT_TRUE(copy.isOpen());
    EXPECT_EQ(copy->className(), EvReadScope<PnDbNetworkRule>(ruleIds[i])->className());
    // A GUID in text form has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(copy->getKeyText().size(), 36u) << "a fresh GUID";
  }
  EXPECT_EQ(pipe->applyRules(), static_cast<Oxad::ErrorStatus>(2)) << "the copies run the same scripts";
  ASSERT_EQ(pipe->setUseOwnRules(false), Oxad::eOk);
  for (const OxDbObjectId& id : own) EXPECT_FALSE(EvReadScope<PnDbNetworkRule>(id).isOpen()) << "erased";
  std::vector<OxDbObjectId> shared;
  ASSERT_EQ(pipe->getRuleIds(shared, false), Oxad::eOk);
  // Switching off erases the copies alone; the pipe is back on the shared set, whose rules are
  // unchanged.
  EXPECT_EQ(shared, ruleIds);
}

TEST_F(PartRules, ARuleTextOfAnAbsentKeyIsNotStored) {
  EvWriteScope<PnDbPipe> pipe(pipeId);
  // Setting a text only changes an existing entry. For an unknown key it answers false and adds
  // nothing.
  EXPECT_FALSE(pipe->setRuleString(L"Cover", L"Minimum", L"too shallow"));
  EXPECT_TRUE(pipe->hasNoRuleStrings());
}

// What running rules left on a part is read back through the part by the same two key
// parts the rule scripts use, without write access.
TEST_F(PartRules, RuleTextsAndCheckParametersAreReadByTheirTwoKeyParts) {
  {
    // The write scope ends before the pipe is opened for reading below, so the values are read
    // back from the stored part.
    EvWriteScope<PnDbPipe> pipe(pipeId);
    PnRuleParameter* minimum = pipe->findOrAddRuleCheckParam(L"PipeNetworkRule.CoverSlope", L"Minimum", PnRuleParameterKind::eReal);
    ASSERT_NE(minimum, nullptr);
    minimum->setRealValue(1.25);
    // The texts are added through the implementation, since setRuleString on the part does not
    // create new keys.
    auto* imp = PnImpNetworkPart::cast(pipe->implementation());
    imp->ruleStringsForWrite().addText(PnDbNetworkRule::makeParameterKey(L"PipeNetworkRule.CoverSlope", L"Cover"), L"first",
                                       PnImpNetworkPart::kRunParameterCategory);
    imp->ruleStringsForWrite().addText(PnDbNetworkRule::makeParameterKey(L"PipeNetworkRule.CoverSlope", L"Slope"), L"second",
                                       PnImpNetworkPart::kRunParameterCategory);
  }
  EvReadScope<PnDbPipe> pipe(pipeId);
  const PnRuleParameter* read = pipe->getRuleCheckParam(L"PipeNetworkRule.CoverSlope", L"Minimum", PnRuleParameterKind::eReal);
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->realValue(), 1.25);
  // The kind belongs to the lookup: the parameter exists as a real value, but asking for an
  // integer gives null and no conversion.
  EXPECT_EQ(pipe->getRuleCheckParam(L"PipeNetworkRule.CoverSlope", L"Minimum", PnRuleParameterKind::eInteger), nullptr)
      << "another kind";
  EXPECT_EQ(pipe->getRuleCheckParam(L"PipeNetworkRule.CoverSlope", L"Maximum", PnRuleParameterKind::eReal), nullptr);
  EXPECT_EQ(pipe->getRuleString(L"PipeNetworkRule.CoverSlope", L"Slope"), L"second");
  // An absent text reads as empty, while an absent parameter reads as null.
  EXPECT_EQ(pipe->getRuleString(L"PipeNetworkRule.CoverSlope", L"Depth"), L"");
  // The texts are joined in the order they were added, with a line break between them and none at
  // the end.
  EXPECT_EQ(pipe->getRuleStringText(), L"first\nsecond");
  EXPECT_EQ(pipe->listRuleStrings(), (std::vector<std::wstring>{L"first", L"second"}));
}

}  // namespace
