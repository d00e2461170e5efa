// PnLabelCreation.h — the steps every label creator of the module shares once the feature has built the anchor.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;
class PnDbFeatureLabel;
class PnFeatureAnchorDefinition;

// What a creator has gathered for its new label: the style and the attribute id under
// which the label shows it, the label base's settings to switch on (the first for
// structure and section labels, the second for section labels), the anchor the feature
// built and, for pipe-anchored labels, the anchor code; the feature with its reference
// path; the database to add the label to (the given one, else the working drawing), and
// the caller's own database argument, in which the default label layer of the feature
// class is looked up when asked for.
struct PnLabelCreationRequest {
  bool closeAfter = false;
  OxDbObjectId styleId;
  std::uint32_t styleAttributeId = 0;
  bool firstSetting = false;
  bool secondSetting = false;
  const PnFeatureAnchorDefinition* anchor = nullptr;
  bool hasAnchorCode = false;
  std::uint32_t anchorCode = 0;
  OxDbObjectId featureId;
  std::vector<OxDbObjectId> featurePath;
  OxDbDatabase* database = nullptr;
  OxDbDatabase* callerDatabase = nullptr;
  bool applyDefaultLayer = false;
  const OxRxClass* layerClass = nullptr;
  // What a label class sets of its own once the feature is set (a profile label's view
  // reference and dimension anchor values); nothing when empty.
  std::function<void(PnDbFeatureLabel&)> setOwnFields;
};

// The creation sequence from the label's settings on: the label takes, in this order, its
// style, its style attribute id, its settings, its anchor (not yet applied), its anchor
// code, its feature and its class's own fields; the label base's preparation and the entity's defaults of the
// database run; the label is added to the database's model space (a failed add deletes it:
// null), opened again for write and completed; it goes on the feature class's default
// label layer when asked and the drawing names one; and it is closed when asked.
class PnLabelCreation {
public:
  // Takes ownership of the new label; answers it (open for write unless closed), or null.
  static PnDbFeatureLabel* finish(PnDbFeatureLabel* label, const PnLabelCreationRequest& request);
  // The database a creator adds its label to: the given one, else the working drawing.
  static OxDbDatabase* targetDatabase(OxDbDatabase* db);
  // The id form of a creator: the object form's label closed, its id; null for none.
  static OxDbObjectId closeForId(PnDbFeatureLabel* label);
};
