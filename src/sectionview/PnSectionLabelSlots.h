// PnSectionLabelSlots.h — slots through which the labels subsystem serves section pipe networks.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxGeVector3d;
class PnDbFeatureLabel;
struct PnvObjectPath;

// Filled by the labels subsystem when the module loads (section labels are a higher
// subsystem than section pipe networks). While a creator is empty no label can be made:
// the upgrade of old records keeps their label data and answers 0.
struct PnSectionLabelSlots {
  // A new pipe or structure section label (appended to the drawing), open for write, or
  // null: owner flag, label style, section pipe network, part with its reference path,
  // cut index, section view with its path, ratio, direction, drawing, enumeration and
  // real settings, and the creator's last flag.
  using Creator = PnDbFeatureLabel* (*)(bool owner, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                        const PnvObjectPath& part, std::uint32_t cutIndex, const PnvObjectPath& view,
                                        double ratio, const OxGeVector3d& direction, OxDbDatabase* db,
                                        int enumerationSetting, double realSetting, bool flag);
  Creator createPipeSectionLabel = nullptr;
  Creator createStructureSectionLabel = nullptr;
  // The reference alignment of a part section label, from an alignment id.
  Oxad::ErrorStatus (*setReferenceAlignment)(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) = nullptr;
};

// The process-wide slots, created on first use.
PnSectionLabelSlots& pnSectionLabelSlots();
