// PnDbStructureStyle.h — the structure style.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// How structures are drawn; its drawing-file name is spelled as drawings have always
// stored it. Stored in drawings as "PN_STUCTURE_STYLE".
class PnDbStructureStyle : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbStructureStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructureStyle() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};
