// PnPlanLabelCollectors.h — the labels of one part, or all labels of a class, in a drawing.
#pragma once
#include <set>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLabelIndex.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbStub.h"

// A part does not know its labels. The collectors find them: all labels of a class through
// the framework's registry of objects by class, the labels of one part through the land
// module's index of labels by feature (PnLandLabelIndex), so that asking every part of a
// large network for its labels costs one step per label, not one walk of every label per
// part. Erased and invalid ids are left out, and so is a label of another class (a proxy
// neither). Label is a label class with the module's typed open.
template <class Label>
class PnPlanLabelCollectors {
public:
  static bool getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {
    if (!append) ids.clear();
    if (db == nullptr) return false;
    std::vector<OxDbObjectId> found;
    if (EvObjectRegistry::liveIds(Label::desc(), found, db)) ids.insert(found.begin(), found.end());
    return !ids.empty();
  }

  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                              bool append) {
    if (!append) ids.clear();
    if (db == nullptr) return false;
    std::vector<OxDbObjectId> candidates;
    PnLandLabelIndex::labelsOfFeature(db, partId, Label::desc(), candidates);
    ids.insert(candidates.rbegin(), candidates.rend());
    return !ids.empty();
  }
};
