// PnDispRepTDataStructureCSV.h — the per-object display data of structures in view-relative sections.
#pragma once
#include <memory>

#include "ev/EvDispRepTData.h"
#include "ev/EvPlanOutline.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class EvStreamOxad;
class PnDbStructure;
class PnDbStructureStyle;

// Cached by the display representation of structures in view-relative sections for each
// object it draws: the section line and transform that prepare takes from the section
// view, the structure's section x and insertion point, its symbol sizing and the outline
// of the current draw. The style is open only during a draw.
class PnDispRepTDataStructureCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataStructureCSV)
public:
  ~PnDispRepTDataStructureCSV() override;

  EvStreamOxad* drawContext = nullptr;
  std::unique_ptr<EvPlanOutline> sectionOutline;
  OxGePoint3d sectionStart;
  OxGePoint3d sectionEnd;
  OxGePoint2d sectionStartPlan;
  OxGePoint2d sectionEndPlan;
  const PnDbStructure* entity = nullptr;
  PnDbStructureStyle* style = nullptr;
  double sectionX = 0.0;
  OxGeVector3d sectionDirection{0.0, 0.0, 0.0};
  OxGeMatrix3d sectionTransform;
  OxGePoint3d insertionPoint;
  OxGeVector3d symbolScale{1.0, 1.0, 1.0};
  OxDbObjectId symbolBlock;
  bool suppressed = false;

  // Closes the style when this record opened it.
  void releaseStyle();
  bool ownsStyle = false;
};
