// A part's design rules: which apply, their running order and status, private copies and rule texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"
#include "siblings/PnRuleScriptBridge.h"

namespace {

// A pipe whose rule set holds the rules A, B and C; each rule's script notes its name
// (and whether the part says its rules are running) and answers the status given.
class PartRules : public ::testing::Test {
protected:
  void SetUp() override {
    auto* set = new PnDbPipeRules;
    ASSERT_EQ(oxdbAddToNamedObjects(&db, L"RULES_UNDER_TEST", set, ruleSetId), Oxad::eOk);
    for (const auto& [name, status] : {std::pair{L"A", 0}, std::pair{L"B", 7}, std::pair{L"C", 9}}) {
      EvWriteScope<PnDbPipeRules> rules(ruleSetId);
      auto* rule = new PnDbNetworkRule;
      rule->setName(name);
      rule->setScriptName(std::wstring(L"script ") + name);
      OxDbObjectId id;
      ASSERT_EQ(rules->addChild(id, rule), Oxad::eOk);
      ruleIds.push_back(id);
      const std::wstring noted = name;
      const int answer = status;
      PnRuleScriptBridge::registerScript(std::wstring(L"script ") + name,
                                         [this, noted, answer](const std::wstring& entry, const OxDbObjectId& partId) {
                                           EvReadScope<PnDbPipe> part(partId);
                                           ran.push_back(noted + L":" + entry +
                                                         (part.isOpen() && part->getRulesRunning() ? L"+" : L""));
                                           return answer;
                                         });
    }
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2({0, 0, 1}, {10, 0, 0});
    ASSERT_EQ(oxdbAppendToModelSpace(&db, pipe, pipeId), Oxad::eOk);
    EvWriteScope<PnDbPipe> opened(pipeId);
    opened->setRuleSetId(ruleSetId);
  }
  void TearDown() override {
    for (const wchar_t* name : {L"script A", L"script B", L"script C"}) PnRuleScriptBridge::unregisterScript(name);
  }

  OxDbDatabase db;
  OxDbObjectId ruleSetId;
  std::vector<OxDbObjectId> ruleIds;
  OxDbObjectId pipeId;
  std::vector<std::wstring> ran;
};

TEST_F(PartRules, ApplyingRunsTheSetBackwardsAndAnswersTheLastFailingRule) {
  EvWriteScope<PnDbPipe> pipe(pipeId);
  EXPECT_EQ(pipe->applyRules(), static_cast<Oxad::ErrorStatus>(7)) << "C fails with 9, then B with 7, A succeeds";
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"C:ApplyRule+", L"B:ApplyRule+", L"A:ApplyRule+"}));
  EXPECT_FALSE(pipe->getRulesRunning());
  ran.clear();
  EXPECT_EQ(pipe->validateRules(), static_cast<Oxad::ErrorStatus>(7));
  EXPECT_EQ(ran, (std::vector<std::wstring>{L"C:ValidateRule", L"B:ValidateRule", L"A:ValidateRule"}));
}

TEST_F(PartRules, TheRunningFlagIsClearedAlsoWhenNoRuleSetCanBeHad) {
  {
    EvWriteScope<PnDbPipeRules> rules(ruleSetId);
    rules->erase(true);
  }
  EvWriteScope<PnDbPipe> pipe(pipeId);
  EXPECT_EQ(pipe->applyRules(), Oxad::eOk) << "the standard set, made empty, runs nothing";
  EXPECT_FALSE(pipe->getRulesRunning());
  const OxDbObjectId taken = pipe->getRuleSetId();
  EXPECT_NE(taken, ruleSetId);
  // A pipe without part data has no domain yet: it takes the standard structure set.
  EXPECT_EQ(taken, PnDbStructureRules::getDefaultRulesId(&db, false)) << "the standard set was taken";
  EXPECT_TRUE(ran.empty());
}

TEST_F(PartRules, OwnRulesArePrivateCopiesThatGoWhenSwitchedOff) {
  EvWriteScope<PnDbPipe> pipe(pipeId);
  ASSERT_EQ(pipe->setUseOwnRules(true), Oxad::eOk);
  std::vector<OxDbObjectId> own;
  ASSERT_EQ(pipe->getRuleIds(own, false), Oxad::eOk);
  ASSERT_EQ(own.size(), 3u);
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_NE(own[i], ruleIds[i]);
    EvReadScope<PnDbNetworkRule> copy(own[i]);
    ASSERT_TRUE(copy.isOpen());
    EXPECT_EQ(copy->getScriptName(), EvReadScope<PnDbNetworkRule>(ruleIds[i])->getScriptName());
    EXPECT_EQ(copy->getName().size(), 38u) << "a GUID in braces";
  }
  EXPECT_EQ(pipe->applyRules(), static_cast<Oxad::ErrorStatus>(7)) << "the copies run the same scripts";
  ASSERT_EQ(pipe->setUseOwnRules(false), Oxad::eOk);
  for (const OxDbObjectId& id : own) EXPECT_FALSE(EvReadScope<PnDbNetworkRule>(id).isOpen()) << "erased";
  std::vector<OxDbObjectId> shared;
  ASSERT_EQ(pipe->getRuleIds(shared, false), Oxad::eOk);
  EXPECT_EQ(shared, ruleIds);
}

TEST_F(PartRules, ARuleTextOfAnAbsentKeyIsNotStored) {
  EvWriteScope<PnDbPipe> pipe(pipeId);
  EXPECT_FALSE(pipe->setRuleString(L"Cover", L"Minimum", L"too shallow"));
  EXPECT_TRUE(pipe->hasNoRuleStrings());
}

}  // namespace
