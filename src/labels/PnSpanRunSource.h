// PnSpanRunSource.h — what the attribute bin of a spanning label asks of the label's run.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "labels/PnSpanValue.h"
#include "ox/OxDbObjectId.h"

// Both spanning labels (plan and profile) answer their bins alike over their runs; each
// implementation offers its run through this interface: the number of its pipes, the run
// values (PnSpanRunValues over its own entries) and the ids of the pipes it spans.
class PnSpanRunSource {
public:
  virtual ~PnSpanRunSource() = default;
  virtual std::size_t spannedPartCount() const = 0;
  virtual Oxad::ErrorStatus spanReal(PnSpanValue value, double& out) const = 0;
  virtual Oxad::ErrorStatus spanText(PnSpanValue value, std::wstring& out) const = 0;
  virtual Oxad::ErrorStatus spanStation(PnSpanValue value, const OxDbObjectId& alignmentId, double& out) const = 0;
  virtual Oxad::ErrorStatus getCommonReferenceAlignment(OxDbObjectId& out) const = 0;
  // The pipes of the run that can be read, in run order (for the agreement test).
  virtual std::vector<OxDbObjectId> spannedPipeIds() const = 0;
};
