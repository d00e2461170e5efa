// PnDbPipeLabel.h — the plan label of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbFeatureLabel.h"

// Labels a pipe in plan. It checks access and forwards to PnImpPipeLabel, which holds
// its data and files it. Stored in drawings as "PN_PIPE_LABEL".
class PnDbPipeLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeLabel() override = default;
  // Makes a pipe plan label with the style for the pipe at the parameter along it,
  // appends it to the drawing's model space and hands it back open for write; null for a
  // null style or pipe id or a drawing it cannot be appended to. The anchor record and
  // the two flags are the framework's creation options; none of them applies here.
  static PnDbPipeLabel* create(bool flag, const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                               const void* anchorRecord, double parameter, OxDbDatabase* db, bool secondFlag);
  // Stores the reference alignment of a pipe or structure plan label open for write:
  // eNullObjectId without a label, else the label's answer.
  static Oxad::ErrorStatus setReferenceAlignment(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId);

protected:
  PnImpObj* newImplementation() const override;
};
