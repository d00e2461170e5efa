// PnPlanLabelCollectors.h — the labels of one part, or all labels of a class, in a drawing.
#pragma once
#include <set>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLabelIndex.h"
#include "ox/OxDbDatabase.h"

// A part does not know its labels. The collectors find them: all labels of a class through
// the framework's registry of objects by class, the labels of one part through the land
// module's index of labels by feature (PnLandLabelIndex), so that asking every part of a
// large network for its labels costs one step per label, not one walk of every label per
// part. Erased and invalid ids are left out, and so is an id that does not open as the
// class (a proxy neither); each label of a part is opened for read to check that its
// labelled part is still the part. Label is a label class with the module's typed open.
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
    PnLandLabelIndex::labelsOfFeature(db, partId, candidates);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      if (!it->isValid()) continue;
      Label* label = nullptr;
      if (Label::open(label, *it, OxDb::kForRead) != Oxad::eOk) continue;
      if (label->getFeatureId() == partId) ids.insert(*it);
      label->close();
    }
    return !ids.empty();
  }
};
