// PnDbViewSpanningPipeLabel.h — the display of spanning pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws spanning pipe plan labels: as every label, and, when the label asks for it
// (showSpannedPipes), each spanned pipe's centreline over it in colour 2 (an arc for a
// curved pipe, a line otherwise). Stored in drawings as "PN_DISP_REP_SPANNING_PIPE_LABELING".
class PnDbViewSpanningPipeLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewSpanningPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewSpanningPipeLabel() override = default;

  // The labeling base's drawing, then the spanned pipes; the base's answer.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // The spanned pipes of a label as draw adds them; how many were drawn.
  static int drawSpannedPipes(const PnDbFeatureLabel& label, EvStreamOxad& stream);
};
