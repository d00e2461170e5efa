// PnLabelWriteStep.h — a label made writable for one step of a change handler, and its open restored afterwards.
#pragma once
#include "ox/OxadErrorStatus.h"

class PnDbFeatureLabel;

// Change handlers run while the label is open for read or for notify. A step that changes
// the label upgrades an open for read, else opens the label for write as the host allows
// during a notice; the destructor restores the open it found. status() tells how: eOk
// when this step made it writable, eWasOpenForWrite when it already was, else why not.
class PnLabelWriteStep {
public:
  explicit PnLabelWriteStep(PnDbFeatureLabel* label);
  ~PnLabelWriteStep();
  PnLabelWriteStep(const PnLabelWriteStep&) = delete;
  PnLabelWriteStep& operator=(const PnLabelWriteStep&) = delete;

  Oxad::ErrorStatus status() const { return m_status; }
  bool writable() const { return m_status == Oxad::eOk || m_status == Oxad::eWasOpenForWrite; }

private:
  PnDbFeatureLabel* m_label;
  Oxad::ErrorStatus m_status = Oxad::eNotOpenForWrite;
  bool m_upgraded = false;
  bool m_opened = false;
};
