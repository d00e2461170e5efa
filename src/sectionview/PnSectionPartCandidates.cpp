// PnSectionPartCandidates.cpp — per-network R-trees of part plan boxes, kept while their drawing lives.
#include "sectionview/PnSectionPartCandidates.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "land/PnDbSampleLine.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObject.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;

int g_builds = 0;

// The state of a part and of the list: its identity and its revision, folded together.
std::uint64_t signatureOf(const std::vector<OxDbObjectId>& partIds) {
  std::uint64_t hash = 1469598103934665603ULL ^ partIds.size();
  for (const OxDbObjectId& id : partIds) {
    const OxDbObject* object = id.stub() != nullptr ? id.stub()->object : nullptr;
    const std::uint64_t values[2] = {reinterpret_cast<std::uintptr_t>(id.stub()),
                                     object != nullptr ? object->revision() + (object->isErased() ? 1ULL << 63 : 0) : 0};
    for (const std::uint64_t value : values) hash = (hash ^ value) * 1099511628211ULL;
  }
  return hash;
}

// What the index knows of a part before the exact test.
enum class Reach { kBox, kNever, kUnknown };

// The box the cut test of the part uses, in plan: a structure's body block placed at its
// location and turned by its rotation (a structure without one is never cut), the plan
// box of a pipe's centreline, which its crossings lie on (a part of another class stays
// a candidate).
Reach planBoxOf(const OxDbObjectId& id, Box& box) {
  OxGeExtents3d extents;
  if (const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
    if (pipe->getPlanExtents(extents) != Oxad::eOk) return Reach::kUnknown;
  } else if (const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead,
                                                           PnOpenedObject<PnDbStructure>::Typed{});
             structure) {
    const OxDbObjectId blockId = structure->getPartBodyBlockId();
    if (blockId.isNull()) return Reach::kNever;
    OxDbBlockReference reference(structure->getLocation(), blockId);
    reference.setRotation(structure->getRotation());
    if (reference.getGeomExtents(extents) != Oxad::eOk) return Reach::kNever;
  } else {
    return Reach::kUnknown;
  }
  const double tol = OxGeContext::gTol.equalPoint();
  box = Box(Point(extents.minPoint().x - tol, extents.minPoint().y - tol),
            Point(extents.maxPoint().x + tol, extents.maxPoint().y + tol));
  return Reach::kBox;
}

struct NetworkIndex {
  std::uint64_t signature = 0;
  std::vector<OxDbObjectId> ids;
  std::vector<std::size_t> unboxed;  // indices of parts without a box: always candidates
  bgi::rtree<Entry, bgi::rstar<16>> tree;
};

// The indexes of the drawings, one per network, each drawing's dropped when it goes away.
class IndexCache : public OxDbDatabaseReactor {
public:
  ~IndexCache() override {
    for (auto& [db, networks] : m_drawings) const_cast<OxDbDatabase*>(db)->removeReactor(this);
  }
  std::map<OxDbObjectId, NetworkIndex>& of(OxDbDatabase* db) {
    auto [it, made] = m_drawings.try_emplace(db);
    if (made) db->addReactor(this);
    return it->second;
  }
  void goodbye(const OxDbDatabase* db) override { m_drawings.erase(db); }

private:
  std::map<const OxDbDatabase*, std::map<OxDbObjectId, NetworkIndex>> m_drawings;
};

IndexCache& indexCache() {
  static IndexCache cache;
  return cache;
}

NetworkIndex* indexFor(OxDbDatabase* db, const OxDbObjectId& networkId, const std::vector<OxDbObjectId>& partIds) {
  if (db == nullptr) return nullptr;
  NetworkIndex& index = indexCache().of(db)[networkId];
  const std::uint64_t signature = signatureOf(partIds);
  if (index.signature == signature && index.ids == partIds) return &index;
  ++g_builds;
  index = NetworkIndex();
  index.signature = signature;
  index.ids = partIds;
  std::vector<Entry> entries;
  entries.reserve(partIds.size());
  for (std::size_t i = 0; i < partIds.size(); ++i) {
    Box box;
    const Reach reach = planBoxOf(partIds[i], box);
    if (reach == Reach::kBox) entries.emplace_back(box, i);
    else if (reach == Reach::kUnknown) index.unboxed.push_back(i);
  }
  index.tree = bgi::rtree<Entry, bgi::rstar<16>>(entries.begin(), entries.end());
  return &index;
}

}  // namespace

std::vector<OxDbObjectId> PnSectionPartCandidates::filter(OxDbDatabase* db, const OxDbObjectId& networkId,
                                                          const std::vector<OxDbObjectId>& partIds,
                                                          const PnDbSampleLine& sampleLine) {
  NetworkIndex* index = indexFor(db, networkId, partIds);
  std::vector<OxGePoint3d> vertices;
  std::vector<int> tags;
  if (index == nullptr || sampleLine.getPolyline(vertices, tags) != Oxad::eOk || vertices.size() < 2) return partIds;
  std::vector<std::size_t> hits = index->unboxed;
  std::vector<Entry> found;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const Box segment(Point(std::min(vertices[i].x, vertices[i + 1].x), std::min(vertices[i].y, vertices[i + 1].y)),
                      Point(std::max(vertices[i].x, vertices[i + 1].x), std::max(vertices[i].y, vertices[i + 1].y)));
    found.clear();
    index->tree.query(bgi::intersects(segment), std::back_inserter(found));
    for (const Entry& entry : found) hits.push_back(entry.second);
  }
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  std::vector<OxDbObjectId> candidates;
  candidates.reserve(hits.size());
  for (const std::size_t i : hits) candidates.push_back(index->ids[i]);
  return candidates;
}

int PnSectionPartCandidates::buildCount() { return g_builds; }
