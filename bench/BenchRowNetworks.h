// BenchRowNetworks.h — the set-up of the benchmarks over networks laid out in rows from the sample parts list.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../host/commands/HostContentWithRecipes.h"
#include "BenchLayoutSupport.h"
#include "BenchNetworkSupport.h"
#include "PnBenchModule.h"
#include "ox/OxDbTransactionManager.h"

namespace pnbench {

// The module loaded the host's way, the sample families' content drawings and one layout
// drawing whose parts list the sample catalog filled; ready() tells whether all three are
// there (a message says which is missing). The drawing goes before the module.
class RowNetworks {
public:
  RowNetworks() : m_module(loadModule()) {
    if (!m_module) return;
    m_content = std::make_unique<HostContentWithRecipes>();
    if (!m_content->ready()) {
      std::fprintf(stderr, "no content drawings for the sample families\n");
      return;
    }
    auto drawing = std::make_unique<LayoutDrawing>();
    if (!drawing->ready) {
      std::fprintf(stderr, "the sample catalog gave no parts list\n");
      return;
    }
    m_drawing = std::move(drawing);
  }
  ~RowNetworks() {
    m_drawing.reset();
    m_content.reset();
  }
  RowNetworks(const RowNetworks&) = delete;
  RowNetworks& operator=(const RowNetworks&) = delete;

  bool ready() const { return m_drawing != nullptr; }
  LayoutDrawing& drawing() { return *m_drawing; }

  // A new network of the drawing with about `parts` parts: a row of structures, each
  // joined to the one before by a pipe, laid out in one transaction.
  OxDbObjectId layOut(const std::wstring& name, int parts) {
    const OxDbObjectId id = m_drawing->addNetwork(name);
    OxDbTransactionManager* transactions = m_drawing->db.transactionManager();
    transactions->startTransaction();
    layOutRow(*m_drawing, id, (parts + 1) / 2);
    transactions->endTransaction();
    return id;
  }

private:
  std::unique_ptr<OxRxModule> m_module;
  std::unique_ptr<HostContentWithRecipes> m_content;
  std::unique_ptr<LayoutDrawing> m_drawing;
};

// Prints the benchmark's time at each size, its ratio to the baseline's and the growth
// from the first size to the last (the baseline's beside it); answers the growth.
inline double printAgainstBaseline(const TimeRecorder& recorder, const std::string& bench,
                                   const std::string& baseline, const std::vector<int>& sizes) {
  for (const int size : sizes) {
    const double t = recorder.of(bench, size);
    const double b = recorder.of(baseline, size);
    std::printf("  %6d parts: %9.2f ms, %6.2f x the baseline\n", size, t * 1e3, b > 0 ? t / b : 0.0);
  }
  const double growth = pnbench::growth(recorder.of(bench, sizes.front()), recorder.of(bench, sizes.back()));
  std::printf("  growth for four times the parts: %.2f (baseline %.2f)\n", growth,
              pnbench::growth(recorder.of(baseline, sizes.front()), recorder.of(baseline, sizes.back())));
  return growth;
}

}  // namespace pnbench
