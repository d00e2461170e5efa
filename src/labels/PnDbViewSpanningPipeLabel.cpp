// PnDbViewSpanningPipeLabel.cpp — registration of PnDbViewSpanningPipeLabel.
#include "labels/PnDbViewSpanningPipeLabel.h"

#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "pipe/PnDbPipe.h"

// Draws the label through the labeling base, then adds a temporary arc or line for each spanned
// pipe that can be opened. The added centrelines do not affect draw's answer; drawSpannedPipes
// reports their count to its caller.
PN_DEFINE_DB_CLASS(PnDbViewSpanningPipeLabel, PnDbViewLabeling, L"PN_DISP_REP_SPANNING_PIPE_LABELING", PnProxy::kNone, 25, 2164, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewSpanningPipeLabel, PnDbSpanningPipeLabel)

namespace {
// The entity type that selects an arc; every other type is drawn as a line.
constexpr std::uint32_t kCurvedPipe = 258;
constexpr std::int16_t kSpannedPipeColour = 2;
}  // namespace

bool PnDbViewSpanningPipeLabel::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const bool drawn = PnDbViewLabeling::draw(stream, data);
  if (const auto* label = PnDbFeatureLabel::cast(stream.entity())) drawSpannedPipes(*label, stream);
  return drawn;
}

int PnDbViewSpanningPipeLabel::drawSpannedPipes(const PnDbFeatureLabel& entity, EvStreamOxad& stream) {
  const auto* label = PnDbSpanningPipeLabel::cast(&entity);
  // Both another kind of label and one with the option off draw nothing and count 0.
  if (label == nullptr || !label->showSpannedPipes()) return 0;
  std::vector<OxDbObjectId> pipes;
  label->getPipes(pipes);
  int drawn = 0;
  for (const OxDbObjectId& id : pipes) {
    const EvReadScope<PnDbPipe> pipe(id);
    if (!pipe.isOpen()) continue;
    // A temporary entity in no drawing, drawn once and destroyed.
    std::unique_ptr<OxDbEntity> centreline;
    if (pipe->getEntityType() == kCurvedPipe) {
      auto arc = std::make_unique<OxDbArc>();
      // A pipe without an arc is skipped, and the loop goes on to the next.
      if (pipe->getDbArc(*arc) != Oxad::eOk) continue;
      centreline = std::move(arc);
    } else {
      OxGePoint3d start;
      OxGePoint3d end;
      pipe->getStartPoint(start);
      pipe->getEndPoint(end);
      centreline = std::make_unique<OxDbLine>(start, end);
    }
    centreline->setColorIndex(kSpannedPipeColour);
    // Counts only accepted entities: three pipes, one of them not open, give at most 2.
    if (stream.drawEntity(*centreline, true)) ++drawn;
  }
  return drawn;
}
