// PnProfileViewSlots.h — slots through which the labels subsystem serves profile-view parts.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxGeVector3d;
class PnDbFeatureLabel;

// Filled by the labels subsystem when the module loads (profile labels are a higher
// subsystem than profile-view parts). While a creator is empty no label can be made:
// the legacy label conversion keeps its tables and answers 0.
struct PnProfileViewSlots {
  // A new pipe profile label of the part in the view (appended to the drawing), open for
  // write, or null: flag, label style, profile-view part, id array, view, id array,
  // position along the pipe, drawing, enumeration and real settings.
  PnDbFeatureLabel* (*createPipeProfileLabel)(bool flag, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                              const std::vector<OxDbObjectId>& ids, const OxDbObjectId& viewId,
                                              const std::vector<OxDbObjectId>& moreIds, const double* position,
                                              OxDbDatabase* db, int enumerationSetting, double realSetting) = nullptr;
  // The same for a structure profile label at a parameter along a direction.
  PnDbFeatureLabel* (*createStructureProfileLabel)(bool flag, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                                   const std::vector<OxDbObjectId>& ids, const OxDbObjectId& viewId,
                                                   const std::vector<OxDbObjectId>& moreIds, double parameter,
                                                   const OxGeVector3d& direction, OxDbDatabase* db,
                                                   int enumerationSetting, double realSetting) = nullptr;
  // The reference alignment of a part profile label.
  Oxad::ErrorStatus (*setReferenceAlignment)(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) = nullptr;
};

// The process-wide slots, created on first use.
PnProfileViewSlots& pnProfileViewSlots();
