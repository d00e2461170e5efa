// PnBuiltinRules.cpp — the standard rule classes the managed-code bridge runs: cover and slope,
// length check, sump depth and structure drop.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "network/PnDbNetworkState.h"
#include "ox/OxDbHostApplicationServices.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnRuntimeParams.h"
#include "pnv/PnMessageService.h"
#include "pnv/PnRuleParameter.h"
#include "pnv/PnRuleParameterSet.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnRuleContext.h"
#include "siblings/PnDotNetUtils.h"
#include "structure/PnDbStructure.h"
#include "win/WinNumberText.h"

namespace {

constexpr int kRealKind = 3;
constexpr int kStartSlot = 1;
constexpr int kEndSlot = 2;
constexpr int kInformationMessage = 1;
// A structure's sump control that keeps the sump elevation given.
constexpr std::uint32_t kSumpByElevation = 1;

// What a rule script sees while it runs: the state, the rule's class, the part.
struct RuleRun {
  PnDbNetworkState* state = nullptr;
  std::wstring className;
  PnDbNetworkPart* part = nullptr;

  // The part's own value of the rule's parameter wins over the rule's.
  bool real(const std::wstring& key, double& value) const {
    if (const IPnRuntimeParams* own = part->getRuntimeParams())
      if (const PnRuleParameter* found = own->findParameter(PnDbNetworkRule::makeParameterKey(className, key), kRealKind)) {
        value = found->realValue();
        return true;
      }
    const PnRuleParameterSet* input = state->getParameters();
    const PnRuleParameter* found = input != nullptr ? input->findParameter(key, kRealKind) : nullptr;
    if (found == nullptr) return false;
    value = found->realValue();
    return true;
  }
  std::wstring partName() const { return std::wstring(part->getName()); }
};

// The running pass's part, when the state's current part is that part.
bool beginRun(RuleRun& run) {
  OxDbDatabase* db = oxdbHostApplicationServices()->workingDatabase();
  run.state = PnDbNetworkState::getNetworkState(db);
  run.part = PnRuleContext::currentPart();
  if (run.state == nullptr || run.part == nullptr || run.state->getCurrentPart() != run.part->objectId()) return false;
  run.className = run.state->getRuleKey();
  return true;
}

// The run's part as the rule's kind of part; null outside a pass or for another kind.
template <class Part>
Part* partOfRun(RuleRun& run) {
  return beginRun(run) ? Part::cast(run.part) : nullptr;
}

void tell(const std::wstring& title, const std::wstring& text) {
  PnMessageService::show(kInformationMessage, title, text);
}

std::wstring number(double value) { return winFixedWText(value, 3); }

// --- Cover and slope: the start invert stays, the end comes into the slope range, and an
// end with too little cover under the reference surface is lowered to the minimum cover. ---

// Whether the pipe lies under a reference surface (the end covers answer 0 without one):
// under a surface every cover sample lies below an unbounded limit.
bool hasSurface(const PnDbPipe& pipe) {
  std::vector<OxGePoint3d> points;
  std::vector<double> differences;
  std::vector<double> parameters;
  return pipe.getMinimumCoverViolations(std::numeric_limits<double>::max(), points, differences, parameters);
}

// Slopes in percent, falling from start to end.
double slopeOf(double startZ, double endZ, double run2d) { return (startZ - endZ) / run2d * 100.0; }

// The rule's slope range (106 to 107; the minimum alone without a maximum), low first.
bool slopeRange(const RuleRun& run, double& low, double& high) {
  double minimum = 0.0;
  double maximum = 0.0;
  if (!run.real(L"106", minimum)) return false;
  if (!run.real(L"107", maximum)) maximum = minimum;
  low = std::min(minimum, maximum);
  high = std::max(minimum, maximum);
  return true;
}

// The pipe's end points and its plan length between them.
double pipeEnds(const PnDbPipe& pipe, OxGePoint3d& start, OxGePoint3d& end) {
  pipe.getStartPoint(start);
  pipe.getEndPoint(end);
  return std::hypot(end.x - start.x, end.y - start.y);
}

bool coverSlopeApply() {
  RuleRun run;
  auto* pipe = partOfRun<PnDbPipe>(run);
  if (pipe == nullptr) return false;
  double low = 0.0;
  double high = 0.0;
  if (!slopeRange(run, low, high)) return false;
  OxGePoint3d start;
  OxGePoint3d end;
  const double run2d = pipeEnds(*pipe, start, end);
  if (run2d <= 0.0) return true;
  const OxGePoint3d startBefore = start;
  const OxGePoint3d endBefore = end;
  double minimumCover = 0.0;
  const bool covered = run.real(L"111", minimumCover) && hasSurface(*pipe);
  // Cover changes one for one with the elevation: lowering by the shortfall reaches the minimum.
  if (covered) {
    const double shortfall = minimumCover - pipe->getStartCover();
    if (shortfall > 0.0) start.z -= shortfall;
  }
  const double slope = slopeOf(start.z, end.z, run2d);
  const double wanted = std::clamp(slope, low, high);
  if (wanted != slope) end.z = start.z - wanted / 100.0 * run2d;
  if (covered) {
    const double endCover = pipe->getEndCover() + (endBefore.z - end.z);
    if (endCover < minimumCover) end.z -= minimumCover - endCover;
  }
  if (start.z != startBefore.z) {
    if (pipe->setStartPoint(start) != Oxad::eOk) return false;
    tell(L"Cover and Slope", run.partName() + L" start elevation " + number(startBefore.z) + L" -> " + number(start.z));
  }
  if (end.z != endBefore.z) {
    if (pipe->setEndPoint(end) != Oxad::eOk) return false;
    tell(L"Cover and Slope", run.partName() + L" end elevation " + number(endBefore.z) + L" -> " + number(end.z));
  }
  return true;
}

// Tells a slope outside the range and an end cover outside the cover range.
bool coverSlopeValidate() {
  RuleRun run;
  const auto* pipe = partOfRun<PnDbPipe>(run);
  if (pipe == nullptr) return false;
  OxGePoint3d start;
  OxGePoint3d end;
  const double run2d = pipeEnds(*pipe, start, end);
  double low = 0.0;
  double high = 0.0;
  if (run2d > 0.0 && slopeRange(run, low, high)) {
    const double slope = slopeOf(start.z, end.z, run2d);
    if (slope < low - 1e-9 || slope > high + 1e-9)
      tell(L"Cover and Slope", run.partName() + L" slope " + number(slope) + L" % lies outside " + number(low) +
                                   L" to " + number(high) + L" %");
  }
  if (!hasSurface(*pipe)) return true;
  double minimumCover = 0.0;
  double maximumCover = 0.0;
  const bool hasMinimum = run.real(L"111", minimumCover);
  const bool hasMaximum = run.real(L"112", maximumCover);
  for (const auto& [where, cover] : {std::pair{L"start", pipe->getStartCover()}, std::pair{L"end", pipe->getEndCover()}}) {
    if (hasMinimum && cover < minimumCover - 1e-9)
      tell(L"Cover and Slope", run.partName() + L" " + where + L" cover " + number(cover) + L" is below the minimum " +
                                   number(minimumCover));
    if (hasMaximum && cover > maximumCover + 1e-9)
      tell(L"Cover and Slope", run.partName() + L" " + where + L" cover " + number(cover) + L" exceeds the maximum " +
                                   number(maximumCover));
  }
  return true;
}

// --- Length check: a pipe's length against the limits. ---------------------------------------

bool lengthCheckValidate() {
  RuleRun run;
  const auto* pipe = partOfRun<PnDbPipe>(run);
  if (pipe == nullptr) return false;
  double length = 0.0;
  if (pipe->get2dLengthCenterToCenter(length) != Oxad::eOk) return false;
  double maximum = 0.0;
  double minimum = 0.0;
  if (run.real(L"120", maximum) && length > maximum)
    tell(L"Length Check", run.partName() + L" length " + number(length) + L" exceeds the maximum " + number(maximum));
  if (run.real(L"121", minimum) && length < minimum)
    tell(L"Length Check", run.partName() + L" length " + number(length) + L" is below the minimum " + number(minimum));
  return true;
}

bool nothingToApply() { return true; }

// The pipes at a structure: (pipe id, slot of the pipe end at the structure).
std::vector<std::pair<OxDbObjectId, int>> pipesAt(const PnDbStructure& structure) {
  std::vector<OxDbObjectId> ids;
  structure.getConnectedPartIds(ids);
  std::vector<std::pair<OxDbObjectId, int>> pipes;
  for (const OxDbObjectId& id : ids) {
    EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    if (pipe->getConnectedPartAt(kStartSlot) == structure.objectId()) pipes.emplace_back(id, kStartSlot);
    if (pipe->getConnectedPartAt(kEndSlot) == structure.objectId()) pipes.emplace_back(id, kEndSlot);
  }
  return pipes;
}

// The invert of a pipe end: its centre less half the inner height.
double invertAt(const OxDbObjectId& pipeId, int slot) {
  EvReadScope<PnDbPipe> pipe(pipeId);
  OxGePoint3d point;
  if (slot == kStartSlot)
    pipe->getStartPoint(point);
  else
    pipe->getEndPoint(point);
  return point.z - pipe->getInnerDiameterOrWidth() / 2.0;
}

// --- Sump depth: the sump lies the depth below the lowest invert. ----------------------------

bool sumpDepthApply() {
  RuleRun run;
  auto* structure = partOfRun<PnDbStructure>(run);
  if (structure == nullptr) return false;
  double depth = 0.0;
  if (!run.real(L"142", depth)) return false;
  const auto pipes = pipesAt(*structure);
  if (pipes.empty()) return true;
  double lowest = invertAt(pipes.front().first, pipes.front().second);
  for (const auto& [id, slot] : pipes) lowest = std::min(lowest, invertAt(id, slot));
  const double before = structure->getSumpElevation();
  const double sump = lowest - depth;
  if (std::abs(before - sump) < 1e-9) return true;
  // The rule sets the sump by its elevation, which the structure then keeps.
  if (structure->setControlSumpBy(kSumpByElevation) != Oxad::eOk || structure->setSumpElevation(sump) != Oxad::eOk)
    return false;
  tell(L"Sump Depth", run.partName() + L" sump elevation " + number(before) + L" -> " + number(sump));
  return true;
}

// --- Structure drop: the outflow pipes start the drop below the lowest inflow invert. --------

bool structureDropApply() {
  RuleRun run;
  auto* structure = partOfRun<PnDbStructure>(run);
  if (structure == nullptr) return false;
  double drop = 0.0;
  double maximum = 0.0;
  if (!run.real(L"132", drop)) return false;
  const bool limited = run.real(L"133", maximum);
  const auto pipes = pipesAt(*structure);
  bool anyInflow = false;
  double lowestIn = 0.0;
  for (const auto& [id, slot] : pipes)
    if (slot == kEndSlot) {
      const double invert = invertAt(id, slot);
      lowestIn = anyInflow ? std::min(lowestIn, invert) : invert;
      anyInflow = true;
    }
  if (!anyInflow) return true;
  for (const auto& [id, slot] : pipes) {
    if (slot != kStartSlot) continue;
    const double invert = invertAt(id, slot);
    double wanted = invert;
    if (lowestIn - invert < drop) wanted = lowestIn - drop;
    if (limited && lowestIn - invert > maximum) wanted = lowestIn - maximum;
    if (std::abs(wanted - invert) < 1e-9) continue;
    EvWriteScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    OxGePoint3d start;
    pipe->getStartPoint(start);
    const double before = start.z;
    start.z += wanted - invert;
    if (pipe->setStartPoint(start) != Oxad::eOk) continue;
    tell(L"Structure Drop", std::wstring(pipe->getName()) + L" start elevation " + number(before) + L" -> " +
                                number(start.z));
  }
  return true;
}

bool noParameters() { return true; }

void registerRule(const std::wstring& word, PnDotNetUtils::Method apply, PnDotNetUtils::Method validate) {
  PnDotNetUtils::registerClass(PnDbNetworkRule::kClassPrefix + word, {{L"ApplyRule", std::move(apply)},
                                                                      {L"ValidateRule", std::move(validate)},
                                                                      {L"GetInputParameters", &noParameters},
                                                                      {L"SetInputParameters", &noParameters},
                                                                      {L"GetOutputParameters", &noParameters}});
}

const bool g_registered = [] {
  registerRule(L"CoverSlope", &coverSlopeApply, &coverSlopeValidate);
  registerRule(L"LengthCheck", &nothingToApply, &lengthCheckValidate);
  registerRule(L"SumpDepth", &sumpDepthApply, &nothingToApply);
  registerRule(L"StructureDrop", &structureDropApply, &nothingToApply);
  return true;
}();

}  // namespace
