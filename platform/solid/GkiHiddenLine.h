// GkiHiddenLine.h — the hidden-line object: which edges of bodies are seen, and which hidden, along a view.
#pragma once
#include <chrono>
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiHiddenLineResult.h"
#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// Set up, give it bodies, compute, read the results. The computation is the modeler's
// exact hidden-line removal under a parallel projection: sharp edges and outlines
// (silhouettes) come out as curves in world coordinates, lying in the plane through the
// view's target normal to the view, each with one segment (its parameters and its
// visibility code). With smooth edges left out, edges where faces meet at less than the
// smooth angle do not come out at all.
// Damaged bodies are refused when given (the modeler never sees them). The modeler's
// hidden-line engine cannot be interrupted from inside, so the work is cut into steps
// (the projection, the hiding of each group of solids by itself and by each other group,
// the reading of each output edge) and the time limit is checked between steps.
class GkiHiddenLine {
public:
  // Solids hidden together in one step. Larger groups mean fewer steps and so a
  // coarser time bound; smaller ones more pairs of groups to hide.
  static constexpr int kSolidsPerStep = 32;

  // Whether the backend is built in, and whether the host has switched it off.
  // Process-wide; the default is on.
  static bool isBackendPresent();
  static bool isSwitchedOff();
  static void setSwitchedOff(bool off);

  // Off: every edge is visible (nothing hides anything). On by default.
  void setOcclusion(bool on) { m_occlusion = on; }
  // Edges where faces meet at an angle below `radians` are smooth; with `leaveOut`,
  // they are left out (marked on a copy of each body: bodies are shared).
  void setSmoothAngle(double radians, bool leaveOut);
  double smoothAngle() const { return m_smoothAngle; }
  // Seen from `eye` towards `target` (parallel projection). kModelerFailure, leaving the
  // view unset, when the two coincide.
  GkiStatus setParallelView(const GkiVector& eye, const GkiVector& target);

  // Forgets the bodies and the results; the view and settings stay.
  void clear();
  // kNullBody for the null body, kDamagedBody for a damaged one; neither is kept.
  GkiStatus addBody(const GkiBody& body);
  std::size_t bodyCount() const { return m_bodies.size(); }

  // Computes the results of the bodies given. kNullBody without bodies,
  // kModelerFailure without a view or when the modeler fails, kTimeLimit when the limit
  // passed; the results are then empty.
  GkiStatus compute(std::chrono::milliseconds timeLimit = GkiBody::kDefaultTimeLimit);
  const GkiHiddenLineResult& results() const { return m_results; }

private:
  bool m_occlusion = true;
  double m_smoothAngle = 0.0;
  bool m_leaveOutSmooth = false;
  bool m_hasView = false;
  GkiVector m_eye;
  GkiVector m_target;
  std::vector<GkiBody> m_bodies;
  GkiHiddenLineResult m_results;
};
