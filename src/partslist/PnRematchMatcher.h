// PnRematchMatcher.h — what re-matching asks of the content matchers: the parts-list size filter of a described pipe or structure.
#pragma once
#include <cstdint>
#include <memory>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class PnPartMgr;

// A described part: its part type, shape (SweptShape or BoundingShape vocabulary id),
// sizes in drawing units (0: not known) and, when the description names them, its
// catalog family id and size row id. A match answers the size filter of the parts list
// and leaves the matched family in the part manager; null when nothing fits.
class PnRematchMatcher {
public:
  struct PipeQuery {
    int partType = 0;
    std::uint32_t shape = 0;
    double diameterOrWidth = 0.0;
    double height = 0.0;
    double wallThickness = 0.0;
    EvRmCString familyId;
    EvRmCString rowId;
  };
  struct StructureQuery {
    int partType = 0;
    std::uint32_t shape = 0;
    double diameterOrWidth = 0.0;
    double length = 0.0;
    double height = 0.0;
    EvRmCString familyId;
    EvRmCString rowId;
  };

  virtual ~PnRematchMatcher() = default;
  virtual OxDbObjectId matchPipe(PnPartMgr& manager, const OxDbObjectId& partsListId, const PipeQuery& query) = 0;
  virtual OxDbObjectId matchStructure(PnPartMgr& manager, const OxDbObjectId& partsListId,
                                      const StructureQuery& query) = 0;

  // The matcher re-matching uses: the parts-list matcher of this module unless replaced.
  static PnRematchMatcher& current();
  // Puts another matcher in place (null: the module's own again); answers the one replaced.
  static std::unique_ptr<PnRematchMatcher> replace(std::unique_ptr<PnRematchMatcher> matcher);
};
