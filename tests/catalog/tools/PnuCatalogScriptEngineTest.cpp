// The catalog's script engine: one shared host, the probe and its message, release with the catalog.
#include <gtest/gtest.h>

#include <memory>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnCatalogScriptSlot.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogId.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"
#include "com/ComVariant.h"

namespace {

using V = ComVariant;

// Runs script texts through PnuCatalogScriptEngine and counts the hosts the factory makes and the
// messages printed. An evaluation takes the host from the slot, or has the factory create one, and
// hands it the text; when that fails, a probe text is evaluated to tell a bad expression from a
// host that does not work. The slot and the factory are shared by the engines and outlive a test,
// so the catalog tests further down release the host and reset the factory on both sides of each
// test.
class ScriptEngineTest : public toolstest::ToolsTest {
protected:
  PnuCatalogScriptEngine engine;
};

TEST_F(ScriptEngineTest, EvaluatesExpressionsAndRefusesWhatIsNoExpression) {
  // The less obvious results follow the script language: -2^2 is -4 because the power binds before
  // the minus sign, -7 Mod 3 is -1 because the remainder takes the sign of the dividend, and Not 0
  // is -1 because every bit is flipped.
  const struct {
    const wchar_t* text;
    V expected;  // Empty: the evaluation fails and callers fall back to the literal
  } cases[] = {
      {L"2.0 * 4.0", V::fromR8(8)},
      {L"7 \\ 2", V::fromI2(3)},
      {L"-7 Mod 3", V::fromI2(-1)},
      {L"-2^2", V::fromR8(-4)},
      {L"1 & 2", V::fromText(L"12")},
      {L"3 > 2", V::fromBool(true)},
      {L"Not 0", V::fromI2(-1)},
      {L"1/0", V()},
      {L"CreateObject(\"x\")", V()},
      {L"Execute(\"x = 1\")", V()},
      {L"Dim x", V()},
      {L"x = 1: y = 2", V()},
  };
  for (const auto& c : cases) {
    V result;
    EXPECT_EQ(engine.evaluate(c.text, result), !c.expected.isEmpty()) << EvRmCString(c.text).toUtf8();
    // A refused text must also leave the result empty. The variable is new in each round, so a
    // value from the case before cannot pass for this one.
    EXPECT_EQ(result, c.expected) << EvRmCString(c.text).toUtf8();
  }
  // A working host makes bad expressions fail silently: the probe succeeds.
  EXPECT_EQ(messagesWith(1227), 0);
  // All twelve texts, the refused ones and their probes included, ran on the same host.
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);
}

TEST_F(ScriptEngineTest, OneHostServesEveryEngineAndIsSetToTheOneLanguage) {
  PnuCatalogScriptEngine other;
  V result;
  ASSERT_TRUE(engine.evaluate(L"1 + 1", result));
  ASSERT_TRUE(other.evaluate(L"2 + 2", result));
  EXPECT_EQ(result, V::fromI2(4));
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);
  ASSERT_NE(PnCatalogScriptSlot::scriptHost(), nullptr);
  EXPECT_TRUE(PnCatalogScriptSlot::scriptHost()->languageSet());
  // The holder keeps the last text handed to the host.
  ASSERT_NE(PnCatalogScriptSlot::value(), nullptr);
  EXPECT_EQ(PnCatalogScriptSlot::value()->text(), L"2 + 2");
}

TEST_F(ScriptEngineTest, AHostThatCannotBeCreatedIsReportedTwicePerFailureAndOnceForTheProbe) {
  ComScriptHostFactory::setFactory([] { return std::unique_ptr<ComScriptHost>(); });
  V result;
  EXPECT_FALSE(engine.evaluate(L"$x + 1", result));
  // The text fails, then the probe fails as well, and each adds one message.
  EXPECT_EQ(messagesWith(1227), 2);
  EXPECT_TRUE(result.isEmpty());

  printed.clear();
  EXPECT_FALSE(engine.evaluate(PnuCatalogScriptEngine::kProbeText, result));
  // The probe text is not probed a second time, so its own failure gives a single message.
  EXPECT_EQ(messagesWith(1227), 1);
  // Every evaluation tries again to create the host.
  EXPECT_EQ(PnCatalogScriptSlot::scriptHost(), nullptr);
  // Two attempts for the first text (itself and its probe) and one for the probe text make three.
  EXPECT_EQ(ComScriptHostFactory::createCalls(), 3);
}

TEST_F(ScriptEngineTest, AFailedCreationIsRetriedByTheNextEvaluation) {
  // Only the first creation fails; the probe's attempt right after it succeeds.
  ComScriptHostFactory::setFailNext(1);
  V result;
  // The probe creates the host, so the failed evaluation is not reported.
  EXPECT_FALSE(engine.evaluate(L"1 + 1", result));
  EXPECT_EQ(messagesWith(1227), 0);
  EXPECT_TRUE(engine.evaluate(L"1 + 1", result));
  // The second evaluation reuses the host that the probe left in the slot.
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);
}

TEST_F(ScriptEngineTest, AnEmptyTextFailsWithoutReachingTheHost) {
  V result = V::fromI2(5);
  const std::size_t before = ComScriptHost::processEvaluateCount();
  EXPECT_FALSE(engine.evaluate(L"", result));
  // The count covers the whole process, so it is compared with an earlier reading, not with zero.
  // Being unchanged, it also shows that no probe ran.
  EXPECT_EQ(ComScriptHost::processEvaluateCount(), before);
  EXPECT_TRUE(printed.empty());
}

// A host whose language cannot be set: it exists, but every evaluation fails.
class LanguageRefusingHost : public ComScriptHost {
protected:
  ComScriptStatus doSetLanguage(const std::wstring&) override { return ComScriptStatus::eUnknownLanguage; }
};

TEST_F(ScriptEngineTest, AHostWithoutItsLanguageIsKeptAndReported) {
  ComScriptHostFactory::setFactory([] { return std::make_unique<LanguageRefusingHost>(); });
  V result;
  EXPECT_FALSE(engine.evaluate(L"1 + 1", result));
  EXPECT_EQ(messagesWith(1227), 2);
  // The text and its probe both failed on this one host: a refused language does not cause another
  // creation.
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);
}

class ScriptEngineCatalogTest : public catalogtest::CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
    useScratchContent();
  }
  void TearDown() override {
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
    CatalogFileFixture::TearDown();
  }
};

TEST_F(ScriptEngineCatalogTest, CatalogsShareTheHostAndTheNextEvaluationAfterOneIsDestroyedMakesANewOne) {
  // Held by pointer so that it can be destroyed while the second catalog is still in use.
  auto first = std::make_unique<PnPartCatalog>(PnPartCatalogId(catalogtest::kStructureId, catalogtest::kPipeId));
  PnPartCatalog second(PnPartCatalogId(catalogtest::kPipeId, catalogtest::kStructureId));
  V result;
  ASSERT_TRUE(first->getScriptEngine().evaluate(L"1 + 1", result));
  ASSERT_TRUE(second.getScriptEngine().evaluate(L"1 + 1", result));
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);

  // Destroying one catalog empties the shared slot even though the other has used the same host.
  // The survivor must not keep a pointer to it; it gets a new host on its next evaluation.
  first.reset();
  EXPECT_EQ(PnCatalogScriptSlot::scriptHost(), nullptr);
  ASSERT_TRUE(second.getScriptEngine().evaluate(L"1 + 1", result));
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 2);

  // The catalog's own release does the same.
  second.releaseScriptHost();
  ASSERT_TRUE(second.getScriptEngine().evaluate(L"1 + 1", result));
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 3);
}

}  // namespace
