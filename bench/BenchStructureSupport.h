// BenchStructureSupport.h — drawings of structures joined to pipes, shared by the structure benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "structure/PnDbStructure.h"

namespace pnbench {

inline OxDbObjectId addStructureAt(OxDbDatabase& db, const OxGePoint3d& at) {
  auto* structure = new PnDbStructure;
  // The rim is the location's z.
  structure->setLocation(at);
  structure->setSumpElevation(at.z - 0.3);
  OxDbObjectId id;
  oxdbAppendToModelSpace(&db, structure, id);
  return id;
}

// A straight pipe from `from` to `to`, its start joined to `start` and its end to `end`
// (either may be null).
inline OxDbObjectId addJoinedPipe(OxDbDatabase& db, const OxGePoint3d& from, const OxGePoint3d& to,
                                  const OxDbObjectId& start, const OxDbObjectId& end) {
  auto* pipe = new PnDbPipe;
  pipe->setEntityType(PnPipeBaseHelper::kStraightPipe);
  pipe->setLinePt1Pt2(from, to);
  OxDbObjectId id;
  oxdbAppendToModelSpace(&db, pipe, id);
  PnOpenedObject<PnDbPipe> opened(id, OxDb::kForWrite);
  if (start.isValid()) opened->connectTo(1, PnPartSlot{start, 0});
  if (end.isValid()) opened->connectTo(2, PnPartSlot{end, 0});
  return id;
}

// A structure part definition of the name and part type (domain and part type fields only).
inline OxDbObjectId structureDefinition(OxDbDatabase& db, const wchar_t* name, const wchar_t* partType) {
  PnNetworkPartEnumMapMgr::initFixedMaps();
  PnNetworkPartEnumMapMgr::initExtensibleMaps();
  OxDbObjectId id;
  PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id);
  PnOpenedObject<PnDbNetworkPartDef> definition(id, OxDb::kForWrite);
  for (const auto& [context, value] : {std::pair{L"Catalog_Domain", L"Structure_Domain"},
                                       std::pair{L"Catalog_PartType", partType}}) {
    PnDataField field;
    field.getHeader()->setContextName(context);
    field.getHeader()->setContextId(PnNetworkPartEnumMapMgr::getContextId(context));
    field.getHeader()->setDataType(PnDataType::eString);
    field.setStringValue(value);
    definition->getPartRecordForWrite()->addDataField(field);
  }
  return id;
}

// A part definition of null structures.
inline OxDbObjectId nullStructureDefinition(OxDbDatabase& db) {
  return structureDefinition(db, L"Null structure", L"Struct_Null");
}

// A row of `count` structures, each joined to the next by a pipe falling towards it.
inline std::vector<OxDbObjectId> addChain(OxDbDatabase& db, long count, std::vector<OxDbObjectId>* pipes = nullptr,
                                          const OxDbObjectId& definition = {}) {
  std::vector<OxDbObjectId> structures;
  structures.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const OxGePoint3d at(40.0 * static_cast<double>(i % 500), 30.0 * static_cast<double>(i / 500),
                         100.0 - 0.01 * static_cast<double>(i % 500));
    structures.push_back(addStructureAt(db, at));
    if (definition.isValid()) {
      PnOpenedObject<PnDbStructure> structure(structures.back(), OxDb::kForWrite);
      structure->setPartDefinition(definition);
    }
    if (i % 500 == 0) continue;
    const OxGePoint3d from(at.x - 40.0, at.y, at.z + 0.01);
    const OxDbObjectId pipe = addJoinedPipe(db, from, at, structures[structures.size() - 2], structures.back());
    if (pipes != nullptr) pipes->push_back(pipe);
  }
  return structures;
}

// A structure at (0, 0, 100) with `n` pipes around it, each starting at the structure at
// `startZ` and falling or rising towards a far end 40 away.
struct StarOfPipes {
  OxDbDatabase db;
  OxDbObjectId structure;
  std::vector<OxDbObjectId> pipes;
  StarOfPipes(long n, double startZ, double farZ) {
    structure = addStructureAt(db, {0, 0, 100});
    for (long i = 0; i < n; ++i) {
      const double angle = 6.283185307 * static_cast<double>(i) / static_cast<double>(n);
      pipes.push_back(addJoinedPipe(db, {0, 0, startZ},
                                    {40 * std::cos(angle), 40 * std::sin(angle), farZ + static_cast<double>(i % 3)},
                                    structure, OxDbObjectId::kNull));
    }
  }
  // Opens every pipe once for read: the baseline of the per-slot queries.
  void openEachPipe() const {
    for (const OxDbObjectId& id : pipes) {
      PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
      benchmark::DoNotOptimize(pipe.get());
    }
  }
};

// Runs the query on a star of `state.range(0)` pipes around a structure open for read.
template <class Star, class Query>
void runOnStar(benchmark::State& state, Query query) {
  Star star(state.range(0));
  PnOpenedObject<PnDbStructure> structure(star.structure, OxDb::kForRead);
  for (auto _ : state) query(*structure, star);
}

}  // namespace pnbench
