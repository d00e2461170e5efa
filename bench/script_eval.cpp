// Cost of evaluating short calculated-column texts, with and without the parse cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "com/ComScriptEvaluator.h"
#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"

namespace {

// Texts as the catalog prepares them: values substituted, one trailing blank.
const std::vector<std::wstring>& texts() {
  static const std::vector<std::wstring> t = {
      L"2.000000*25.400000+3 ",
      L"(150.000000/2)^2*3.14159 ",
      L"Round(12.345678*2, 3) ",
      L"0.017453292*45.000000 ",
      L"300.000000 > 250.000000 And 12 <> 0 ",
      L"CStr(Round(600.000000/25.4, 0)) & \" in\" ",
  };
  return t;
}

// The Time column is the figure: microseconds per evaluation. The label names the text.
void reportPerEvaluation(benchmark::State& state) {
  state.SetLabel(std::string(texts()[state.range(0)].begin(), texts()[state.range(0)].end()));
}

void evaluateWith(benchmark::State& state, std::size_t cacheCapacity) {
  ComScriptEvaluator evaluator(cacheCapacity);
  const std::wstring& text = texts()[state.range(0)];
  ComVariant result;
  for (auto _ : state) {
    ComScriptError error = evaluator.evaluate(text, result);
    benchmark::DoNotOptimize(error);
    benchmark::DoNotOptimize(result);
  }
  reportPerEvaluation(state);
}

void BM_EvaluateParsingEveryTime(benchmark::State& state) { evaluateWith(state, 0); }
void BM_EvaluateFromParseCache(benchmark::State& state) {
  evaluateWith(state, ComScriptEvaluator::kDefaultCacheCapacity);
}

// The whole path a catalog takes: the host's evaluate on a host from the factory.
void BM_HostEvaluate(benchmark::State& state) {
  std::unique_ptr<ComScriptHost> host;
  ComScriptHostFactory::create(host);
  host->setLanguage(L"VBScript");
  host->setOptions(0);
  const std::wstring& text = texts()[state.range(0)];
  ComVariant result;
  for (auto _ : state) {
    ComScriptStatus status = host->evaluate(text, result);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(result);
  }
  reportPerEvaluation(state);
}

void allTexts(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < texts().size(); ++i)
    b->Arg(static_cast<long>(i));
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_EvaluateParsingEveryTime)->Apply(allTexts);
BENCHMARK(BM_EvaluateFromParseCache)->Apply(allTexts);
BENCHMARK(BM_HostEvaluate)->Apply(allTexts);

BENCHMARK_MAIN();
