// PnDbDispRepStructure.h — the display representation of structures in plan and model.
#pragma once
#include <cstdint>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class OxDb3dSolid;
class PnDbStructure;
class PnDispRepTDataStructure;

// Draws structures from their part body, symbol block, kept outlines and style: in plan
// the outline or the symbol (component 0) and the hatch of what the outline encloses
// (component 1), in model views the body or a simple solid sized from it (component 2).
// Drawn into an outline-collecting stream, the structure's outline pass decides what is
// drawn (its body, or its symbol); a slicing stream gets the body at the location.
// Stored in drawings as "PN_DISP_REP_STRUCTURE".
class PnDbDispRepStructure : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr std::uint32_t kDrawingFlag = 0x80;
  enum Component : int { kOutline = 0, kHatch = 1, kBody = 2 };
  enum CurvePass : int { kBodyPass = 0, kSymbolPass = 1, kNormalPass = 2 };
  enum SimpleSolid : int { kBox = 0, kCylinder = 1, kSphere = 2, kPartSolids = 3 };

  ~PnDbDispRepStructure() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no structure (entity cleared) or a style that does not open, 2 when its network
  // is hidden, else 0 with the record filled.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // Closes the style; a null structure in plan drawn as its outline whose connected pipes
  // join their walls there asks for its connected parts to be drawn again.
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;

  // Routing: the body in model views (force: even when component 2 is hidden); the outline
  // or symbol and the hatch in plan.
  virtual bool drawModel(EvStreamOxad& stream, PnDispRepTDataStructure& data, bool force) const;
  virtual bool drawPlan(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  // The drawings themselves.
  virtual bool drawPlanSymbolBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data, bool applyScales) const;
  virtual bool drawPartBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawPartBody(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawPartSolids(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawSolidBlock(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawSimpleSolid(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawBox(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawCylinder(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawSphere(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawPlanOutline(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;
  virtual bool drawPlanHatch(EvStreamOxad& stream, PnDispRepTDataStructure& data) const;

  // The registered structure display overrides for a structure drawn outside a draw (view
  // mode 1 when `plan`, else 2); the number that drew.
  static int runDisplayOverrides(EvStreamOxad& stream, const PnDbStructure* structure, bool plan);

  PN_DECLARE_DISP_REP_FILING()

private:
  // Box, cylinder or sphere sized from the body extents, placed below the location.
  bool drawSizedSolid(EvStreamOxad& stream, PnDispRepTDataStructure& data, int kind) const;
  // The structure's pipes whose styles join walls at null structures: true at the first.
  static bool hasSwitchedPipe(const PnDbStructure& structure);
};
