// PnSpanLabelReactions.h — how both spanning labels follow their parts and style, and highlight their pipes.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "ox/OxDbBlockReference.h"
#include "ox/OxDbFullSubentPath.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnTypedOpen.h"

class OxDbAuditInfo;
class OxDbObject;
class PnDbFeatureLabel;
class PnImpFeatureLabel;

// One implementation serves the plan and the profile label.
class PnSpanLabelReactions {
public:
  // The change handler's own steps, before the label base's: a modified style re-attaches
  // the label for the anchor kind (not while undoing); an erased listed part walks the run
  // when this step can make the label writable; a modified listed part (not while undoing)
  // walks it likewise and then updates the label, now when it can be made writable, else
  // through the base services' first queue while they collect updates (first deferral
  // flag) or their second queue (second flag). True when the handler is done and the label
  // base is not to be told.
  // The plan label's own update is the label base's preparation step; the profile
  // label's, the label base's update.
  enum class Refresh { kPrepare, kUpdate };
  static bool handle(PnDbFeatureLabel& label, PnImpFeatureLabel& imp, const OxDbObject& object, int reason,
                     bool listed, std::uint32_t anchorKind, Refresh refresh, const std::function<void()>& walk);

  // The audit of the label's own reference alignment, after the label base's: false when
  // the reference is set but does not resolve (the label's own checks stop there).
  // Otherwise, while fixing, a reference whose path leads to no object is emptied (the
  // label marked changed, message 1727, one error found and fixed; `checked` 1); while not
  // fixing, `checked` is the land module's check of the reference.
  static bool auditOwnAlignment(PnImpFeatureLabel& label, OxDbAuditInfo& info, int& checked);

  // Highlights (or not) the parts: through the block references the label's feature is
  // reached by, as full paths on the outermost one; else each part itself, opened as Part.
  template <class Part>
  static void highlight(const std::vector<OxDbObjectId>& featurePath, const std::vector<OxDbObjectId>& ids, bool on) {
    for (const OxDbObjectId& id : ids) {
      if (!featurePath.empty()) {
        OxDbObject* object = nullptr;
        if (oxdbOpenObject(object, featurePath.front(), OxDb::kForRead) != Oxad::eOk) continue;
        if (auto* reference = OxDbBlockReference::cast(object)) {
          std::vector<OxDbObjectId> full = featurePath;
          full.push_back(id);
          const OxDbFullSubentPath subentity(full, OxDbSubentId());
          on ? reference->highlight(subentity) : reference->unhighlight(subentity);
        }
        object->close();
        continue;
      }
      Part* part = nullptr;
      if (PnTypedOpen<Part>::open(part, id, OxDb::kForRead) != Oxad::eOk) continue;
      const OxDbFullSubentPath whole;
      on ? part->highlight(whole) : part->unhighlight(whole);
      part->close();
    }
  }
};
