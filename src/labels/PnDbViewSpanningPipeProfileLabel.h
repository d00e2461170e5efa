// PnDbViewSpanningPipeProfileLabel.h — the display of spanning pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws spanning pipe profile labels. Stored in drawings as
// "PN_DISP_REP_SPANNING_PIPE_PROFILE_LABELING".
class PnDbViewSpanningPipeProfileLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewSpanningPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewSpanningPipeProfileLabel() override = default;

  // The labeling base's drawing, then the spanned pipes; the base's answer.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // When the label asks for it, a colour-2 line along each spanned pipe in every profile
  // view that shows it, between the pipe's end points in that view; how many were drawn.
  static int drawSpannedPipes(const PnDbFeatureLabel& label, EvStreamOxad& stream);
};
