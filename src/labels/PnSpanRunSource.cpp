// PnSpanRunSource.cpp — the run values of a spanning label, read through its entry reader.
#include "labels/PnSpanRunSource.h"

#include "labels/PnSpanEntryReader.h"
#include "labels/PnSpanRunValues.h"

// Answers each run question with a PnSpanRunValues made for that one call, over a new entry reader
// and the run's drawing, both supplied by the implementing label. No result is kept here between
// calls.
Oxad::ErrorStatus PnSpanRunSource::spanReal(PnSpanValue value, double& out) const {
  // PnSpanRunValues keeps only a reference to the reader, and the temporary that owns the reader
  // dies at the end of this statement, so the calculation has to finish within it.
  return PnSpanRunValues(*entryReader(), runDatabase()).real(value, out);
}

Oxad::ErrorStatus PnSpanRunSource::spanText(PnSpanValue value, std::wstring& out) const {
  return PnSpanRunValues(*entryReader(), runDatabase()).text(value, out);
}

Oxad::ErrorStatus PnSpanRunSource::spanStation(PnSpanValue value, const OxDbObjectId& alignmentId,
                                               double& out) const {
  return PnSpanRunValues(*entryReader(), runDatabase()).station(value, alignmentId, out);
}

Oxad::ErrorStatus PnSpanRunSource::getCommonReferenceAlignment(OxDbObjectId& out) const {
  return PnSpanRunValues(*entryReader(), runDatabase()).commonReferenceAlignment(out);
}

bool PnSpanRunSource::getRunEndConnection(int& side, bool atRunStart) const {
  return PnSpanRunValues(*entryReader(), runDatabase()).getRunEndConnection(side, atRunStart);
}
