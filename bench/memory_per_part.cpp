// memory_per_part.cpp — the memory a laid-out network takes per part.
//
// For networks of 4,000 and 16,000 pipes (and a structure at each end: n + 1 structures)
// laid out with the calls a user's layout command makes (addStructure, addPipe, one
// transaction), each in a drawing of its own, it measures the bytes in use before and after
// the layout (the heap's own count and the object storage's, OxDbObjectStorage) and the
// peak resident memory of the layout (reset before it), and lists the drawing's objects by
// class: how many, and the sizes of the database and implementation objects of the part
// classes. A part is a pipe or a structure; the connectors that join them count with the
// parts. The baseline in the same run is the least a network of the same parts must hold:
// the bare objects with nothing but their geometry (structures and pipes appended to model
// space and listed in a network). Goals: at most 8 KB per part at 16,000 pipes, and about
// the same per part at both sizes (linear growth). Arguments: the two pipe counts.
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../host/commands/HostContentWithRecipes.h"
#include "BenchLayoutSupport.h"
#include "PnBenchGoal.h"
#include "PnBenchModule.h"
#include "ox/OxDbObjectStorage.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnImpNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

constexpr double kGoalBytesPerPart = 8 * 1024;

std::size_t heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd + OxDbObjectStorage::bytesInUse();
}
std::size_t objectStorageInUse() { return OxDbObjectStorage::bytesInUse(); }

// The resident memory's high-water mark in bytes (VmHWM), and its reset to the memory
// resident now (0 when the system does not offer it).
std::size_t peakResident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The sizes of the database and implementation objects of the part classes.
struct ObjectSizes {
  std::size_t object = 0;
  std::size_t implementation = 0;
};
const std::map<std::string, ObjectSizes>& partClassSizes() {
  static const std::map<std::string, ObjectSizes> sizes{
      {"PnDbPipe", {sizeof(PnDbPipe), sizeof(PnImpPipe)}},
      {"PnDbStructure", {sizeof(PnDbStructure), sizeof(PnImpStructure)}},
      {"PnDbNetworkPartConnector", {sizeof(PnDbNetworkPartConnector), sizeof(PnImpNetworkPartConnector)}},
  };
  return sizes;
}

// How many objects of each class the drawing has.
std::map<std::string, std::size_t> objectsByClass(OxDbDatabase& db) {
  std::map<std::string, std::size_t> out;
  for (const OxDbObjectId& id : db.objectIds()) ++out[winToUtf8(id.objectClass()->name())];
  return out;
}

struct Figures {
  int pipes = 0;
  int parts = 0;
  double heapPerPart = 0;
  double objectsPerPart = 0;
  double peakPerPart = 0;
  double barePerPart = 0;
  std::map<std::string, std::size_t> before, after;
};

// Lays out `pipes` pipes in a drawing of its own and measures it.
Figures measure(int pipes) {
  Figures f;
  f.pipes = pipes;
  f.parts = 2 * pipes + 1;
  {
    pnbench::LayoutDrawing drawing;
    if (!drawing.ready) return f;
    f.before = objectsByClass(drawing.db);
    const OxDbObjectId networkId = drawing.addNetwork(L"Memory");
    ::malloc_trim(0);
    const std::size_t heap = heapInUse();
    const std::size_t objects = objectStorageInUse();
    resetPeakResident();
    const std::size_t resident = peakResident();
    drawing.db.transactionManager()->startTransaction();
    pnbench::layOutRow(drawing, networkId, pipes + 1);
    drawing.db.transactionManager()->endTransaction();
    f.heapPerPart = static_cast<double>(heapInUse() - heap) / f.parts;
    f.objectsPerPart = static_cast<double>(objectStorageInUse() - objects) / f.parts;
    f.peakPerPart = static_cast<double>(peakResident() - resident) / f.parts;
    f.after = objectsByClass(drawing.db);
  }
  {
    // The baseline: bare objects listed in a network.
    OxDbDatabase db;
    ::malloc_trim(0);
    const std::size_t heap = heapInUse();
    OxDbObjectId networkId;
    PnDbNetwork* created = nullptr;
    if (PnDbNetwork::create(&db, L"Bare", created) == Oxad::eOk) oxdbAppendToModelSpace(&db, created, networkId);
    if (created != nullptr) created->close();
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    for (int i = 0; i <= pipes; ++i) {
      auto* structure = new PnDbStructure;
      structure->setLocation(pnbench::layoutPlaceOf(i));
      OxDbObjectId id;
      oxdbAppendToModelSpace(&db, structure, id);
      if (network) network->addStructureId(id);
      if (i == 0) continue;
      auto* pipe = new PnDbPipe;
      pipe->setLinePt1Pt2(pnbench::layoutPlaceOf(i - 1), pnbench::layoutPlaceOf(i));
      oxdbAppendToModelSpace(&db, pipe, id);
      if (network) network->addPipeId(id);
    }
    f.barePerPart = static_cast<double>(heapInUse() - heap) / f.parts;
  }
  return f;
}

void printClasses(const Figures& f) {
  std::printf("  objects the layout added, by class (%d pipes):\n", f.pipes);
  std::printf("    %-28s %8s %14s %14s\n", "class", "count", "object B", "impl. B");
  for (const auto& [name, after] : f.after) {
    const auto before = f.before.find(name);
    const std::size_t count = after - (before == f.before.end() ? 0 : before->second);
    if (count == 0) continue;
    const auto sizes = partClassSizes().find(name);
    if (sizes == partClassSizes().end()) {
      std::printf("    %-28s %8zu\n", name.c_str(), count);
      continue;
    }
    std::printf("    %-28s %8zu %14zu %14zu\n", name.c_str(), count, sizes->second.object, sizes->second.implementation);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<OxRxModule> module = pnbench::loadModule();
  if (!module) return 1;
  bool held = false;
  {
    const HostContentWithRecipes content;
    if (!content.ready()) {
      std::fprintf(stderr, "no content drawings for the sample families\n");
      return 1;
    }
    // Pipe counts from the arguments that are numbers (scripts/bench passes benchmark flags).
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
      if (argv[i][0] != '-' && std::atoi(argv[i]) > 0) counts.push_back(std::atoi(argv[i]));
    }
    const int small = counts.size() > 0 ? counts[0] : 4000;
    const int large = counts.size() > 1 ? counts[1] : 16000;
    std::vector<Figures> figures;
    for (const int pipes : {small, large}) figures.push_back(measure(pipes));
    std::printf("memory per part of a laid-out network (baseline: bare parts listed in a network)\n");
    for (const Figures& f : figures) {
      std::printf("  %6d pipes, %6d parts: %7.0f B per part (%.0f B of it objects in the object storage; %.1f x the "
                  "baseline %.0f B), peak resident %7.0f B per part\n",
                  f.pipes, f.parts, f.heapPerPart, f.objectsPerPart, f.barePerPart > 0 ? f.heapPerPart / f.barePerPart : 0.0,
                  f.barePerPart, f.peakPerPart);
    }
    printClasses(figures.back());
    const Figures& a = figures.front();
    const Figures& b = figures.back();
    const double growth = a.heapPerPart > 0 ? b.heapPerPart / a.heapPerPart : 0.0;
    pnbench::goal("memory_per_part_bytes_at_" + std::to_string(b.pipes), b.heapPerPart, "<=", kGoalBytesPerPart);
    pnbench::goal("memory_per_part_growth_x" + std::to_string(b.pipes / a.pipes), growth > 0 ? growth : NAN, "<=", 1.25);
    held = pnbench::goalsExitCode() == 0;
  }
  module->unload();
  return held ? 0 : 1;
}
