// BenchTableSupport.h — family tables built in code and the start-up of the table-tool benchmark programs.
#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnFieldContextDictionary.h"
#include "parts/PnNetworkPartEnumMapMgr.h"

namespace benchtables {

// A field with a header of its own: code, data type, context (named as the vocabulary
// names it, so header copies keep the id) and data source.
inline PnDataField* makeField(const EvRmCString& code, unsigned dataType, int contextId, unsigned source) {
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setCode(code);
  header->setDataType(dataType);
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDataSource(source);
  return field;
}

// A table of `rows` rows as the table reader makes them: row 0 holds the fields
// `firstRow` makes, later rows share their headers; `fill` sets the values of row r.
inline std::unique_ptr<PnDataRawTable> makeRowTable(int rows, const std::function<void(PnDataRecord&)>& firstRow,
                                                    const std::function<void(PnDataRecord&, int)>& fill) {
  auto table = std::make_unique<PnDataRawTable>();
  PnDataRecord* first = nullptr;
  for (int r = 0; r < rows; ++r) {
    auto* row = new PnDataRecord;
    if (first == nullptr) {
      firstRow(*row);
      first = row;
    } else {
      first->copyTo(row);
    }
    fill(*row, r);
    table->appendRow(row);
  }
  return table;
}

// One table per size, made on first use and kept for the program's run.
inline const PnDataRawTable& tableOfSize(int size, const std::function<std::unique_ptr<PnDataRawTable>(int)>& make,
                                         std::map<int, std::unique_ptr<PnDataRawTable>>& tables) {
  std::unique_ptr<PnDataRawTable>& made = tables[size];
  if (!made) made = make(size);
  return *made;
}

// The vocabularies and the field-context dictionary the module fills at start-up.
inline void prepareCatalogData() {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  buildFieldContextDictionary();
}

inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchtables
