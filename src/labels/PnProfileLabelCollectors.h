// PnProfileLabelCollectors.h — the profile labels of a class in a drawing, kept by part and by view.
#pragma once
#include <set>
#include <utility>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDatabase.h"

// The framework's registry of objects by class answers every label of the class in one
// pass; each is opened for read (erased, invalid and foreign ids are passed over) and kept
// when it labels the given profile-view part and shows in the given view (a null id keeps
// every one). Label is a part profile label class with the module's typed open.
template <class Label>
class PnProfileLabelCollectors {
public:
  static bool collect(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, const OxDbObjectId& viewId,
                      OxDbDatabase* db, bool append) {
    if (!append) ids.clear();
    if (db == nullptr) return false;
    std::vector<OxDbObjectId> found;
    EvObjectRegistry::liveIds(Label::desc(), found, db);
    for (const OxDbObjectId& id : found) {
      Label* label = nullptr;
      if (Label::open(label, id, OxDb::kForRead) != Oxad::eOk) continue;
      const bool kept = (partId.isNull() || label->getFeatureId() == partId) &&
                        (viewId.isNull() || label->getViewReferenceId() == viewId);
      label->close();
      // The registry answers ids in order: kept ones go in at the end of the set.
      if (kept) ids.insert(ids.end(), id);
    }
    return !ids.empty();
  }

  // Every label of the class added to the index under the view it lies in, with the part
  // it labels, from the last label to the first: one pass serves every part and view.
  static void index(OxDbDatabase* db, PnProfileLabelIndex& index) {
    std::vector<OxDbObjectId> found;
    if (db == nullptr || !EvObjectRegistry::liveIds(Label::desc(), found, db)) return;
    for (auto id = found.rbegin(); id != found.rend(); ++id) {
      Label* label = nullptr;
      if (Label::open(label, *id, OxDb::kForRead) != Oxad::eOk) continue;
      index.emplace(label->getViewReferenceId(), std::pair{label->getFeatureId(), *id});
      label->close();
    }
  }
};
