// GkiHiddenLine.cpp — exact hidden-line removal on OpenCASCADE, in time-checked steps.
#include "solid/GkiHiddenLine.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <atomic>
#include <cmath>

#include "solid/GkiBodyShape.h"
#include "solid/GkiCurveGeometry.h"
#include "solid/GkiEdgeTopology.h"
#include "solid/GkiGuard.h"

namespace {

std::atomic<bool> g_switchedOff{false};

using Clock = std::chrono::steady_clock;

// The shapes the engine hides step by step: the solids of every body in groups, then
// whatever lies outside solids (faces, free edges) as one more shape.
std::vector<TopoDS_Shape> hidingGroups(const std::vector<GkiBody>& bodies, double smoothAngle) {
  std::vector<TopoDS_Shape> groups;
  BRep_Builder builder;
  TopoDS_Compound group;
  int inGroup = 0;
  TopoDS_Compound rest;
  builder.MakeCompound(rest);
  bool hasRest = false;
  for (const GkiBody& body : bodies) {
    TopoDS_Shape shape = body.shape()->shape;
    if (smoothAngle > 0.0) {
      // The engine leaves out edges marked smooth. Marking changes the edges, and a
      // body's shape is shared: the marks go on a copy.
      shape = BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape();
      BRepLib::EncodeRegularity(shape, smoothAngle);
    }
    for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
      if (inGroup == 0) builder.MakeCompound(group);
      builder.Add(group, it.Current());
      if (++inGroup == GkiHiddenLine::kSolidsPerStep) {
        groups.push_back(group);
        inGroup = 0;
      }
    }
    for (TopExp_Explorer it(shape, TopAbs_FACE, TopAbs_SOLID); it.More(); it.Next()) {
      builder.Add(rest, it.Current());
      hasRest = true;
    }
    for (TopExp_Explorer it(shape, TopAbs_EDGE, TopAbs_FACE); it.More(); it.Next()) {
      builder.Add(rest, it.Current());
      hasRest = true;
    }
  }
  if (inGroup != 0) groups.push_back(group);
  if (hasRest) groups.push_back(rest);
  return groups;
}

// Reads the edges of one output compound into results, taken back to world coordinates.
// False when the time limit passed.
bool readEdges(const TopoDS_Shape& compound, int code, const gp_Trsf& toWorld, Clock::time_point end,
               GkiHiddenLineResult& results) {
  if (compound.IsNull()) return true;
  for (TopExp_Explorer it(compound, TopAbs_EDGE); it.More(); it.Next()) {
    if (Clock::now() >= end) return false;
    TopoDS_Edge edge = TopoDS::Edge(it.Current());
    edge.Move(TopLoc_Location(toWorld));
    const GkiEdge read = gkiEdgeOf(edge);
    double start = 0.0;
    double finish = 0.0;
    if (!read.range(start, finish)) continue;
    GkiHiddenLineResult::Edge out;
    out.kind = GkiHiddenLineResult::EdgeKind::kCurve;
    // The edge's own orientation does not matter for a drawn piece: the curve runs forward.
    out.curve = read.isReversed() ? read.curve().negated() : read.curve();
    out.segments.push_back({start, finish, code});
    results.edges.push_back(std::move(out));
  }
  return true;
}

}  // namespace

bool GkiHiddenLine::isBackendPresent() { return true; }
bool GkiHiddenLine::isSwitchedOff() { return g_switchedOff.load(); }
void GkiHiddenLine::setSwitchedOff(bool off) { g_switchedOff.store(off); }

void GkiHiddenLine::setSmoothAngle(double radians, bool leaveOut) {
  m_smoothAngle = radians;
  m_leaveOutSmooth = leaveOut;
}

GkiStatus GkiHiddenLine::setParallelView(const GkiVector& eye, const GkiVector& target) {
  const double dx = eye.x - target.x;
  const double dy = eye.y - target.y;
  const double dz = eye.z - target.z;
  if (!(std::sqrt(dx * dx + dy * dy + dz * dz) > gp::Resolution())) return GkiStatus::kModelerFailure;
  m_eye = eye;
  m_target = target;
  m_hasView = true;
  return GkiStatus::kOk;
}

void GkiHiddenLine::clear() {
  m_bodies.clear();
  m_results.edges.clear();
}

GkiStatus GkiHiddenLine::addBody(const GkiBody& body) {
  if (const GkiStatus status = body.status(); status != GkiStatus::kOk) return status;
  m_bodies.push_back(body);
  return GkiStatus::kOk;
}

GkiStatus GkiHiddenLine::compute(std::chrono::milliseconds timeLimit) {
  m_results.edges.clear();
  if (m_bodies.empty()) return GkiStatus::kNullBody;
  if (!m_hasView) return GkiStatus::kModelerFailure;
  const Clock::time_point end = Clock::now() + timeLimit;
  GkiHiddenLineResult results;
  const GkiStatus status = gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The projector looks along -Z of its frame: Z points from the target to the eye.
    const gp_Ax2 frame(gp_Pnt(m_target.x, m_target.y, m_target.z),
                       gp_Dir(m_eye.x - m_target.x, m_eye.y - m_target.y, m_eye.z - m_target.z));
    const HLRAlgo_Projector projector(frame);
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo;
    for (const TopoDS_Shape& group : hidingGroups(m_bodies, m_leaveOutSmooth ? m_smoothAngle : 0.0))
      algo->Add(group);
    algo->Projector(projector);
    algo->Update();
    if (Clock::now() >= end) return GkiStatus::kTimeLimit;
    const int n = algo->NbShapes();
    if (m_occlusion) {
      // The steps of the engine's own full hiding: each group by itself, then by each other.
      for (int i = 1; i <= n; ++i) {
        algo->Hide(i);
        if (Clock::now() >= end) return GkiStatus::kTimeLimit;
      }
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          if (i == j) continue;
          algo->Hide(i, j);
          if (Clock::now() >= end) return GkiStatus::kTimeLimit;
        }
      }
      algo->Select();
    } else {
      algo->ShowAll();
    }
    HLRBRep_HLRToShape shapes(algo);
    const gp_Trsf toWorld = projector.Transformation().Inverted();
    using R = GkiHiddenLineResult;
    bool inTime = readEdges(shapes.VCompound(), R::kVisible, toWorld, end, results) &&
                  readEdges(shapes.OutLineVCompound(), R::kVisible, toWorld, end, results);
    if (!m_leaveOutSmooth) {
      inTime = inTime && readEdges(shapes.Rg1LineVCompound(), R::kVisible, toWorld, end, results) &&
               readEdges(shapes.Rg1LineHCompound(), R::kHidden, toWorld, end, results);
    }
    if (m_occlusion) {
      inTime = inTime && readEdges(shapes.HCompound(), R::kHidden, toWorld, end, results) &&
               readEdges(shapes.OutLineHCompound(), R::kHiddenOutline, toWorld, end, results);
    }
    return inTime ? GkiStatus::kOk : GkiStatus::kTimeLimit;
  });
  if (status == GkiStatus::kOk) m_results = std::move(results);
  return status;
}
