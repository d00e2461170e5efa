// PnPlanLabelUpkeep.h — what the implementations of the pipe and structure plan labels keep up alike.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class EvReferenceCollector;
class OxDbAuditInfo;
class OxDbDwgFiler;
class PnImpFeatureLabel;

// One implementation serves both plan label classes: converting the reference alignment
// of old records, reporting the label's own reference alignment among its references,
// refreshing it when an object of its path changes, and auditing it.
class PnPlanLabelUpkeep {
public:
  // Records below this version kept ReferenceAlignment (0x1005C10D, an object id) in
  // entry 0; from it on they keep ReferenceAlignment_Xref.
  static constexpr std::int16_t kReferenceXrefVersion = 624;

  // Entry 0's ReferenceAlignment becomes a ReferenceAlignment_Xref of the same alignment
  // (the old value removed); nothing without one.
  static void convertOldReferenceAlignment(PnImpFeatureLabel& label);
  // The label's own reference alignment, last among the references (the null id when it
  // has none).
  static void collectReferenceAlignment(const PnImpFeatureLabel& label, EvReferenceCollector& collector);
  // Reason 4 is ignored. Reason 6 for an id of the reference alignment's path: the label is
  // made writable for the step (an open for write kept) and the same reference is stored
  // again, so that the label is drawn anew.
  static void referenceChanged(PnImpFeatureLabel& label, int reason, const OxDbObjectId& id);
  // The label's database object, made writable for the step (an open for write kept),
  // erases itself, or has its graphics marked changed; false when it cannot be reached or
  // made writable.
  static bool eraseLabel(PnImpFeatureLabel& label);
  static bool markLabelChanged(PnImpFeatureLabel& label);
  // After the label base's audit (`baseStatus`): eNoResult and eInvalidInput are answered as
  // they are; otherwise a set but unresolved reference alignment is an error: while fixing
  // it is cleared (reported with message 1727, one found and fixed, eFixedAllErrors), else
  // reported (one found, eLeftErrorsUnfixed). The base's status when it is not eOk, else the
  // check's.
  // A label whose reference was read from a drawing file through other drawings is
  // resolved once they are loaded: it is handed, with the record's version, to the land
  // module's fix-up of its drawing (nothing without the services, a drawing or an owner).
  static void registerForFixUp(const PnImpFeatureLabel& label, std::int16_t version);
  static Oxad::ErrorStatus auditReferenceAlignment(PnImpFeatureLabel& label, OxDbAuditInfo* info,
                                                   Oxad::ErrorStatus baseStatus);
};
