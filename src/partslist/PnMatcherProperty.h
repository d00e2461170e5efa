// PnMatcherProperty.h — described parts given as property lists, matched to parts-list sizes through the content matchers.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"

class PnPartMgr;

// One property of a described part: its name is the display name of a part-data context
// (Context vocabulary), its value a text; numbers are decimal texts in the given unit.
struct PnMatcherProperty {
  EvRmCString first;  // empty in a plain list
  EvRmCString name;
  EvRmCString value;
  std::int32_t unitClass = 0;
  std::int32_t unit = 0;
};

// The size filter of the described pipe: SweptShape (a name of that vocabulary), inner
// diameter, or width and height, and wall thickness when given; null when a needed
// property is missing or empty, or nothing offers the size. A new pipe matcher on the
// parts list does the matching (the manager is pointed at the result).
void matchPipeProperties(OxDbObjectId& sizeFilterId, const std::vector<PnMatcherProperty>& properties,
                         const OxDbObjectId& partsListId, PnPartMgr& partMgr);
// The same for a structure: part type, bounding shape, inner diameter, or inner width and
// length, and height when given.
void matchStructureProperties(OxDbObjectId& sizeFilterId, const std::vector<PnMatcherProperty>& properties,
                              const OxDbObjectId& partsListId, PnPartMgr& partMgr);
// False for an empty list; true when every property's first text is empty.
bool isPlainPropertyList(const std::vector<PnMatcherProperty>& properties);
