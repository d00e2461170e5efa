// PnSpanRunSource.h — the run of a spanning label as its values and its attribute bin read it.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "labels/PnSpanValue.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class PnSpanEntryReader;

// Both spanning labels (plan and profile) compute their run values alike over their own
// entries (the plan label's pipes, the profile label's view parts): each implementation
// offers its run through this interface (the number of its entries, a reader of them, the
// drawing whose formatter turns values into texts, the ids of the pipes it spans), and
// the values are computed here once (PnSpanRunValues).
class PnSpanRunSource {
public:
  virtual ~PnSpanRunSource() = default;
  virtual std::size_t spannedPartCount() const = 0;
  // The pipes of the run that can be read, in run order (for the agreement test).
  virtual std::vector<OxDbObjectId> spannedPipeIds() const = 0;
  // A reader of the run's entries as they are now.
  virtual std::unique_ptr<PnSpanEntryReader> entryReader() const = 0;
  virtual const OxDbDatabase* runDatabase() const = 0;

  Oxad::ErrorStatus spanReal(PnSpanValue value, double& out) const;
  Oxad::ErrorStatus spanText(PnSpanValue value, std::wstring& out) const;
  // Along the alignment; null: each pipe's own reference alignment.
  Oxad::ErrorStatus spanStation(PnSpanValue value, const OxDbObjectId& alignmentId, double& out) const;
  Oxad::ErrorStatus getCommonReferenceAlignment(OxDbObjectId& out) const;
  // The end test over the run's pipes (PnSpanRunValues::getRunEndConnection).
  bool getRunEndConnection(int& side, bool atRunStart) const;

  // One member per run value, under the name of its exported getter.
#define PN_SPAN_SOURCE_REAL_MEMBER(name) \
  Oxad::ErrorStatus get##name(double& out) const { return spanReal(PnSpanValue::e##name, out); }
#define PN_SPAN_SOURCE_TEXT_MEMBER(name) \
  Oxad::ErrorStatus get##name(std::wstring& out) const { return spanText(PnSpanValue::e##name, out); }
#define PN_SPAN_SOURCE_STATION_MEMBER(name)                                         \
  Oxad::ErrorStatus get##name(const OxDbObjectId& alignmentId, double& out) const { \
    return spanStation(PnSpanValue::e##name, alignmentId, out);                     \
  }
  PN_SPAN_REAL_VALUES(PN_SPAN_SOURCE_REAL_MEMBER)
  PN_SPAN_TEXT_VALUES(PN_SPAN_SOURCE_TEXT_MEMBER)
  PN_SPAN_STATION_VALUES(PN_SPAN_SOURCE_STATION_MEMBER)
#undef PN_SPAN_SOURCE_REAL_MEMBER
#undef PN_SPAN_SOURCE_TEXT_MEMBER
#undef PN_SPAN_SOURCE_STATION_MEMBER
};
