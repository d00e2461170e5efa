// drawing_events.cpp — the drawing-level passes of the frame against the least work each must do.
//
// The purge before a save over 12,500 and 50,000 parts sharing 5,000 definitions (all in
// use, so each run does the whole work), against opening every part for read once and
// reading its definition id: one hash set keeps it O(parts + definitions), so its ratio
// to the baseline must not grow (goal: growth of the ratio at most 1.5). The re-link of
// 1,250 and 5,000 copied structures among 50,000 parts (copies within the drawing, by
// objects), against opening each copy for read and reading its name: names are looked up
// in the drawing's name index, so the time per copy must not grow with their number. The
// upgrade pass over networks of 5,000 and 20,000 parts, with 2,000 surfaces and
// alignments, against opening every part for write and setting both names as they are:
// O((parts + land objects) log land objects). Each figure is the least of five repetitions.
#include "BenchNetworkSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnNetworkModule.h"
#include "frame/PnNetworkServicesImp.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvReferenceState.h"

namespace {

using pnbench::PartsDrawing;

constexpr int kDefinitions = 5000;
constexpr int kCloneDrawingParts = 50000;
constexpr int kLandObjects = 2000;

PnNetworkEventReactor* reactor() {
  return static_cast<PnNetworkServicesImp*>(getNetworkServices())->eventReactor();
}

// Parts (half pipes, half structures) each using one of the definitions in turn.
struct DefinedParts {
  explicit DefinedParts(int count) : drawing(count / 2) {
    PnDictNetworkPartDef dictionary(&drawing.db);
    for (int i = 0; i < kDefinitions; ++i) {
      OxDbObjectId id;
      dictionary.findOrCreatePartDef(L"Definition " + std::to_wstring(i), id);
      definitions.push_back(id);
    }
    std::size_t next = 0;
    for (const auto* list : {&drawing.pipes, &drawing.structures})
      for (const OxDbObjectId& id : *list) {
        PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForWrite);
        part->setPartDefinition(definitions[next++ % definitions.size()]);
        parts.push_back(id);
      }
  }
  PartsDrawing drawing;
  std::vector<OxDbObjectId> definitions;
  std::vector<OxDbObjectId> parts;
};

void purge(benchmark::State& state) {
  DefinedParts& defined = pnbench::cachedDrawing<DefinedParts>(static_cast<int>(state.range(0)));
  for (auto _ : state) reactor()->purgeUnusedPartDefinitions(&defined.drawing.db);
}

void readEveryDefinitionId(benchmark::State& state) {
  DefinedParts& defined = pnbench::cachedDrawing<DefinedParts>(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const OxDbObjectId& id : defined.parts) {
      PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
      benchmark::DoNotOptimize(part->getPartDefId());
    }
}

// Structures of a 50,000-part drawing copied once; the pairs are re-linked again and again
// (their names settle after the first run, as each copy's suffixed name is free).
struct CopiedParts {
  explicit CopiedParts(int copies) : drawing(kCloneDrawingParts / 2) {
    std::vector<OxDbObjectId> sources(drawing.structures.begin(), drawing.structures.begin() + copies);
    drawing.db.deepCloneObjects(sources, drawing.db.modelSpaceId(), cloned);
    map.setDeepCloneContext(OxDb::kDcObjects);
    for (const OxDbObjectId& source : sources) {
      OxDbIdPair pair(source);
      if (!cloned.compute(pair)) continue;
      map.assign(OxDbIdPair(source, pair.value(), true, true));
      clones.push_back(pair.value());
    }
  }
  PartsDrawing drawing;
  OxDbIdMapping cloned;
  OxDbIdMapping map;
  std::vector<OxDbObjectId> clones;
};

void relink(benchmark::State& state) {
  CopiedParts& copied = pnbench::cachedDrawing<CopiedParts>(static_cast<int>(state.range(0)));
  for (auto _ : state) reactor()->relinkClonedParts(copied.map);
}

void readEveryCopysName(benchmark::State& state) {
  CopiedParts& copied = pnbench::cachedDrawing<CopiedParts>(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const OxDbObjectId& id : copied.clones) {
      PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
      benchmark::DoNotOptimize(part->getName().size());
    }
}

// Networks of 1,000 parts each referencing the land objects in turn.
struct OldNetworks {
  explicit OldNetworks(int count) : drawing(count / 2) {
    for (int i = 0; i < kLandObjects / 2; ++i) {
      surfaces.push_back(addLand<PnDbSurface>(L"Surface " + std::to_wstring(i)));
      alignments.push_back(addLand<PnDbAlignment>(L"Alignment " + std::to_wstring(i)));
    }
    OxDbObjectId network;
    std::size_t next = 0;
    for (const auto* list : {&drawing.structures, &drawing.pipes})
      for (const OxDbObjectId& id : *list) {
        if (next % 1000 == 0) network = drawing.addNetwork(L"Old " + std::to_wstring(next / 1000));
        {
          PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
          part->setNetworkId(network);
          PnAttribute surface(0x1005C10C);
          surface.setObjectIdValue(surfaces[next % surfaces.size()]);
          part->setAttribute(surface, nullptr);
          PnAttribute alignment(0x1005C10D);
          alignment.setObjectIdValue(alignments[next % alignments.size()]);
          part->setAttribute(alignment, nullptr);
        }
        PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
        if (list == &drawing.pipes) opened->addPipeId(id);
        else opened->addStructureId(id);
        parts.push_back(id);
        ++next;
      }
  }
  template <class T>
  OxDbObjectId addLand(const std::wstring& name) {
    auto* object = new T;
    object->setName(name);
    OxDbObjectId id;
    oxdbAppendToModelSpace(&drawing.db, object, id);
    return id;
  }
  PartsDrawing drawing;
  std::vector<OxDbObjectId> surfaces;
  std::vector<OxDbObjectId> alignments;
  std::vector<OxDbObjectId> parts;
};

// The last network read at 533: the pass runs.
void readANetworkAt(std::int16_t version) {
  PnImpNetwork source;
  PnImpNetwork read;
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  source.vexOutFields(&filer, version);
  filer.reset();
  read.vexInFields(&filer, version);
}

void upgrade(benchmark::State& state) {
  OldNetworks& old = pnbench::cachedDrawing<OldNetworks>(static_cast<int>(state.range(0)));
  readANetworkAt(533);
  for (auto _ : state) getNetworkApp()->upgradeDrawing(&old.drawing.db);
  readANetworkAt(1214);
}

void writeEveryPartsNames(benchmark::State& state) {
  OldNetworks& old = pnbench::cachedDrawing<OldNetworks>(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const OxDbObjectId& id : old.parts) {
      PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
      part->setReferenceSurfaceName(part->getReferenceSurfaceName());
      part->setReferenceAlignmentName(part->getReferenceAlignmentName());
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  // No stamps: the save's purge alone is measured.
  PnvReferenceState::setState(PnvReferenceState::kIdle);
  const auto add = [](const char* name, void (*fn)(benchmark::State&), int size) {
    benchmark::RegisterBenchmark(name, fn)->Arg(size)->Repetitions(5)->Unit(benchmark::kMillisecond);
  };
  for (const int parts : {12500, 50000}) {
    add("purge", purge, parts);
    add("read every definition id", readEveryDefinitionId, parts);
  }
  for (const int copies : {1250, 5000}) {
    add("relink", relink, copies);
    add("read every copy's name", readEveryCopysName, copies);
  }
  for (const int parts : {5000, 20000}) {
    add("upgrade", upgrade, parts);
    add("write every part's names", writeEveryPartsNames, parts);
  }
  pnbench::TimeRecorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  struct Figure {
    const char* what;
    const char* pass;
    const char* baseline;
    int small;
    int large;
  };
  const Figure figures[] = {
      {"purge, 12,500 and 50,000 parts (5,000 definitions)", "purge", "read every definition id", 12500, 50000},
      {"relink, 1,250 and 5,000 copies in 50,000 parts", "relink", "read every copy's name", 1250, 5000},
      {"upgrade, 5,000 and 20,000 parts (2,000 land objects)", "upgrade", "write every part's names", 5000, 20000},
  };
  std::printf("\nms at both sizes, the ratio to the baseline at both, and the growth of that ratio:\n");
  for (const Figure& f : figures) {
    const double small = recorder.of(f.pass, f.small);
    const double large = recorder.of(f.pass, f.large);
    const double smallRatio = small / recorder.of(f.baseline, f.small);
    const double largeRatio = large / recorder.of(f.baseline, f.large);
    const double drift = pnbench::growth(smallRatio, largeRatio);
    std::printf("  %-55s %9.3f %9.3f  ratios %.2f %.2f  growth %.2f\n", f.what, small * 1e3, large * 1e3, smallRatio,
                largeRatio, drift);
    pnbench::goal(std::string(f.pass) + " ratio to its baseline, larger / smaller size", drift > 0 ? drift : NAN, "<=",
                  1.5);
  }
  PnvReferenceState::setState(PnvReferenceState::kStamping);
  pnbench::dropCachedDrawings<DefinedParts>();
  pnbench::dropCachedDrawings<CopiedParts>();
  pnbench::dropCachedDrawings<OldNetworks>();
  benchmark::Shutdown();
  return pnbench::goalsExitCode();
}
