// PnSpanRunValues.h — the values a spanning label shows over its run of pipes.
#pragma once
#include <string>

#include "labels/PnSpanValue.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class PnSpanEntryReader;

// One value over the pipes of a run, read entry by entry through the reader (the plan
// label's pipes, the profile label's view parts) with the pipes' own attribute bins. The
// first entry is the run's start pipe and the last its end pipe; which end of an end pipe
// is the run's outer end tells the end test (getRunEndConnection). Nothing is cached:
// each call reads the run as it is; the pipes are opened for read one at a time.
//
// Every value answers a status (0 computed; 2 the pipes differ, a value was not
// delivered or the station was not found along the alignment; 3 an empty run, a failed
// end test or no readable entry; 11 an unreadable end pipe; kPnSpanValueNotProduced a
// failed computed value), and clears its output first except where its member says.
class PnSpanRunValues {
public:
  // `db` is the drawing whose formatter turns values into texts.
  PnSpanRunValues(const PnSpanEntryReader& reader, const OxDbDatabase* db) : m_reader(reader), m_db(db) {}

  Oxad::ErrorStatus real(PnSpanValue value, double& out) const;
  Oxad::ErrorStatus text(PnSpanValue value, std::wstring& out) const;
  // The station of the run's outer start or end along the alignment (null: each pipe's
  // own reference alignment).
  Oxad::ErrorStatus station(PnSpanValue value, const OxDbObjectId& alignmentId, double& out) const;
  Oxad::ErrorStatus commonReferenceAlignment(OxDbObjectId& out) const;

  // The end test: false for an empty run or an unreadable end or neighbour pipe; else
  // true with the side of the end pipe joined to its neighbour: 2 its start lies on the
  // neighbour's end, 1 its end on the neighbour's start (x and y exactly equal, z not
  // compared), 0 otherwise and for a run of one pipe.
  bool getRunEndConnection(int& side, bool atRunStart) const;

private:
  Oxad::ErrorStatus runEnd(const PnSpanMember& member, double* real, std::wstring* text) const;
  Oxad::ErrorStatus common(const PnSpanMember& member, double* real, std::wstring* text, OxDbObjectId* id) const;
  Oxad::ErrorStatus coverExtreme(const PnSpanMember& member, double& out) const;
  Oxad::ErrorStatus gradeExtreme(const PnSpanMember& member, double& out) const;
  Oxad::ErrorStatus total(std::uint32_t attribute, double& out) const;
  Oxad::ErrorStatus drop(double& out) const;
  Oxad::ErrorStatus slope(double& out) const;
  Oxad::ErrorStatus endName(const PnSpanMember& member, std::wstring& out) const;

  const PnSpanEntryReader& m_reader;
  const OxDbDatabase* m_db;
};
