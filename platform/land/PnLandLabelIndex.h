// PnLandLabelIndex.h — the land module's index of a drawing's feature labels by feature and style, and their change notices.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;

// Labels point at their feature and style; neither knows its labels. The land module
// keeps, per watched drawing, which labels name which feature and which style, so that a
// part's labels are found without opening every label of the drawing, and so that a label
// hears of a change of its feature or style: when such an object's write opening ends (or
// it is erased), each label that names it is opened for notify and told through
// PnDbFeatureLabel::onReferencedObjectChanged (reason 1 changed, 2 erased). The index
// follows the drawing's labels as they are added, changed and erased, and is built anew
// when the drawing's content is replaced (read from a file).
class PnLandLabelIndex {
public:
  // The drawing holds labels: its changes are watched from now on (once per drawing; the
  // index is built on its first use after the drawing has been read).
  static void watch(OxDbDatabase* db);
  // Appends the ids of the labels of `labelClass` (derived classes included) whose feature
  // is `featureId` to `ids`, in the order they were filed, erased ones left out; nothing
  // for a null database or class. The labels are not opened: each is filed anew whenever
  // a write opening of it that changed it ends, and when it is erased, so a label open for
  // write is answered as it was before that opening.
  static void labelsOfFeature(OxDbDatabase* db, const OxDbObjectId& featureId, const OxRxClass* labelClass,
                              std::vector<OxDbObjectId>& ids);
  // The land module's notice that labels of a feature class were added to a drawing: the
  // drawing's labels of that class are drawn again. The count of notices so far.
  static void labelsAdded(const OxRxClass* featureClass, OxDbDatabase* db);
  static std::uint64_t labelsAddedCount(const OxRxClass* featureClass, const OxDbDatabase* db);
};
