// PnDbViewSpanningPipeProfileLabel.cpp — registration of PnDbViewSpanningPipeProfileLabel.
#include "labels/PnDbViewSpanningPipeProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "ox/OxDbLine.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

// Draws the label through the labeling base, then adds lines for the spanned pipes. Unlike in
// plan, the label's ids are opened as profile network parts, and each part is drawn once per view
// it reports, so the count is of lines and not of pipes.
PN_DEFINE_DB_CLASS(PnDbViewSpanningPipeProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_SPANNING_PIPE_PROFILE_LABELING", PnProxy::kNone, 25, 2166, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewSpanningPipeProfileLabel, PnDbSpanningPipeProfileLabel)

bool PnDbViewSpanningPipeProfileLabel::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  const bool drawn = PnDbViewLabeling::draw(stream, data);
  if (const auto* label = PnDbFeatureLabel::cast(stream.entity())) drawSpannedPipes(*label, stream);
  return drawn;
}

int PnDbViewSpanningPipeProfileLabel::drawSpannedPipes(const PnDbFeatureLabel& entity, EvStreamOxad& stream) {
  constexpr std::int16_t kSpannedPipeColour = 2;
  const auto* label = PnDbSpanningPipeProfileLabel::cast(&entity);
  if (label == nullptr || !label->showSpannedPipes()) return 0;
  std::vector<OxDbObjectId> parts;
  label->getPipes(parts);
  int drawn = 0;
  for (const OxDbObjectId& id : parts) {
    const EvReadScope<PnDbGraphProfileNetworkPart> part(id);
    // Parts that are not pipes are passed over, since only pipes have the end points asked for
    // below.
    if (!part.isOpen() || !part->isPipe()) continue;
    std::vector<OxDbObjectId> views;
    if (part->queryNetworkPart(views) != Oxad::eOk) continue;
    for (const OxDbObjectId& view : views) {
      OxGePoint3d first;
      OxGePoint3d second;
      // Required by the call but not used after it: the line is the same whichever end comes
      // first.
      bool swapped = false;
      // A failure skips this view only: a pipe with three views, one failing, can still add 2.
      if (part->getPipeEndPointsInView(view, first, second, swapped) != Oxad::eOk) continue;
      OxDbLine line(first, second);
      line.setColorIndex(kSpannedPipeColour);
      if (stream.drawEntity(line, true)) ++drawn;
    }
  }
  return drawn;
}
