// The script host and its factory: language, the options call, evaluation, failing creation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"

namespace {

// A host whose evaluations all fail, as a broken script component would.
class BrokenHost : public ComScriptHost {
protected:
  // The base class's evaluate reaches this override once a language is set. The status says only
  // that evaluation failed, so the reason is stored separately through setLastError.
  ComScriptStatus doEvaluate(const std::wstring&, ComVariant& result) override {
    result.setI2(1);  // a value left behind must not reach the caller
    setLastError(ComScriptError::eSyntax);
    return ComScriptStatus::eEvaluationError;
  }
};

class ComScriptHostTest : public ::testing::Test {
protected:
  // The factory's settings and counters are static and outlive a test. Resetting before and after
  // keeps a queued failure or an installed maker from reaching another test.
  void SetUp() override { ComScriptHostFactory::reset(); }
  void TearDown() override { ComScriptHostFactory::reset(); }

  // A host set up the way its callers set it up.
  std::unique_ptr<ComScriptHost> readyHost() {
    // ASSERT macros need a void function, so failures are recorded with EXPECT and a null host is
    // returned. Callers therefore assert the pointer before using it.
    std::unique_ptr<ComScriptHost> host;
    EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
    if (!host)
      return host;
    EXPECT_EQ(host->setLanguage(L"VBScript"), ComScriptStatus::eOk);
    EXPECT_EQ(host->setOptions(0), ComScriptStatus::eOk);
    return host;
  }
};

}  // namespace

TEST_F(ComScriptHostTest, EvaluatesIntoTheCallersVariantAndCountsCalls) {
  std::unique_ptr<ComScriptHost> host = readyHost();
  ASSERT_TRUE(host);
  // The process total also includes evaluations by other tests, so only its growth can be checked.
  const std::size_t processBefore = ComScriptHost::processEvaluateCount();

  ComVariant result;
  EXPECT_EQ(host->evaluate(L"2.0 * 4.0", result), ComScriptStatus::eOk);
  EXPECT_EQ(result, ComVariant::fromR8(8));
  EXPECT_EQ(host->evaluate(L"Round(12.345678*2, 3) ", result), ComScriptStatus::eOk);
  EXPECT_EQ(result, ComVariant::fromR8(24.691));

  // The variant still holds 24.691 from the call before, so the emptiness check shows that a
  // failure clears an old value.
  EXPECT_EQ(host->evaluate(L"1/0", result), ComScriptStatus::eEvaluationError);
  EXPECT_EQ(host->lastError(), ComScriptError::eDivisionByZero);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(host->evaluate(L"CreateObject(\"x\")", result), ComScriptStatus::eEvaluationError);
  EXPECT_EQ(host->lastError(), ComScriptError::eUnknownFunction);
  EXPECT_EQ(host->evaluate(L"Dim a", result), ComScriptStatus::eEvaluationError);
  EXPECT_EQ(host->lastError(), ComScriptError::eSyntax);

  // Two successful and three failing calls make five: failures count as well.
  EXPECT_EQ(host->evaluateCount(), 5u);
  EXPECT_EQ(ComScriptHost::processEvaluateCount() - processBefore, 5u);
  EXPECT_FALSE(comSucceeded(ComScriptStatus::eEvaluationError));
}

TEST_F(ComScriptHostTest, RunsOnlyItsOwnLanguageAndEvaluatesNothingBeforeItIsSet) {
  std::unique_ptr<ComScriptHost> host;
  ASSERT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
  // Holds a value so that the refusal below is seen to clear it, even though nothing is evaluated.
  ComVariant result = ComVariant::fromI2(3);
  EXPECT_EQ(host->evaluate(L"1+1", result), ComScriptStatus::eLanguageNotSet);
  EXPECT_TRUE(result.isEmpty());

  EXPECT_EQ(host->setLanguage(L"JScript"), ComScriptStatus::eUnknownLanguage);
  EXPECT_EQ(host->setLanguage(L""), ComScriptStatus::eUnknownLanguage);
  EXPECT_FALSE(host->languageSet());
  EXPECT_EQ(host->evaluate(L"1+1", result), ComScriptStatus::eLanguageNotSet);

  // The language name is matched without regard to case.
  EXPECT_EQ(host->setLanguage(L"vbscript"), ComScriptStatus::eOk);
  EXPECT_TRUE(host->languageSet());
  EXPECT_EQ(host->evaluate(L"1+1", result), ComScriptStatus::eOk);
  EXPECT_EQ(result, ComVariant::fromI2(2));
  // A later refused language keeps the one already set.
  EXPECT_EQ(host->setLanguage(L"Perl"), ComScriptStatus::eUnknownLanguage);
  EXPECT_EQ(host->evaluate(L"1+1", result), ComScriptStatus::eOk);
}

TEST_F(ComScriptHostTest, QueuedFailuresMakeCreationFailThenItRecovers) {
  ComScriptHostFactory::setFailNext(2);
  // Starts with a live host, so the null checks prove that a failed creation also drops what the
  // caller's pointer held.
  std::unique_ptr<ComScriptHost> host = std::make_unique<ComScriptHost>();
  EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eCannotCreate);
  EXPECT_FALSE(host);
  EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eCannotCreate);
  EXPECT_FALSE(host);
  EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
  EXPECT_TRUE(host);
  // Calls are counted whether they succeed or not, hosts only when one is made: two failures and
  // one success give 3 and 1.
  EXPECT_EQ(ComScriptHostFactory::createCalls(), 3);
  EXPECT_EQ(ComScriptHostFactory::hostsCreated(), 1);

  // A new number replaces the queued one and is not added to it, so after 5 and then 0 the next
  // creation succeeds.
  ComScriptHostFactory::setFailNext(5);
  ComScriptHostFactory::setFailNext(0);
  EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
}

TEST_F(ComScriptHostTest, InstalledMakerSuppliesHostsUntilReset) {
  // A maker that returns null is reported as a failed creation, not as success with an empty
  // pointer.
  ComScriptHostFactory::setFactory([] { return std::unique_ptr<ComScriptHost>(); });
  std::unique_ptr<ComScriptHost> host;
  EXPECT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eCannotCreate);
  EXPECT_FALSE(host);

  ComScriptHostFactory::setFactory([] { return std::make_unique<BrokenHost>(); });
  host = readyHost();
  ASSERT_TRUE(host);
  ComVariant result;
  // The language was set by readyHost, so this status comes from BrokenHost, and the 1 it left
  // behind must not show in result.
  EXPECT_EQ(host->evaluate(L"2.0 * 4.0", result), ComScriptStatus::eEvaluationError);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(host->evaluateCount(), 1u);

  // A null maker brings back the normal hosts without a full reset.
  ComScriptHostFactory::setFactory(nullptr);
  host = readyHost();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->evaluate(L"2.0 * 4.0", result), ComScriptStatus::eOk);
  EXPECT_EQ(result, ComVariant::fromR8(8));
}
