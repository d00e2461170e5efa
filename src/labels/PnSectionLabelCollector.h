// PnSectionLabelCollector.h — the section labels of a class in a drawing, by network, part and view.
#pragma once
#include <set>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "ox/OxDbDatabase.h"

// Walks every label of the class (subclasses included) the framework's registry knows in
// the drawing, last made first: erased and invalid ids are left out, and so is an id that
// does not open as the class. A label is kept when it matches each non-null filter: its
// feature (the section pipe network), its part and the section view it is shown in.
// Label is a section label class with the module's typed open.
template <class Label>
class PnSectionLabelCollector {
public:
  static bool collect(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId, const OxDbObjectId& partId,
                      const OxDbObjectId& viewId, OxDbDatabase* db, bool append) {
    if (!append) ids.clear();
    if (db == nullptr) return !ids.empty();
    std::vector<OxDbObjectId> found;
    EvObjectRegistry::liveIds(Label::desc(), found, db);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      if (it->isNull() || !it->isValid() || it->isErased()) continue;
      Label* label = nullptr;
      if (Label::open(label, *it, OxDb::kForRead) != Oxad::eOk) continue;
      const bool kept = (featureId.isNull() || label->getFeatureId() == featureId) &&
                        (partId.isNull() || label->getPartReferenceId() == partId) &&
                        (viewId.isNull() || label->getViewReferenceId() == viewId);
      label->close();
      if (kept) ids.insert(*it);
    }
    return !ids.empty();
  }
};
