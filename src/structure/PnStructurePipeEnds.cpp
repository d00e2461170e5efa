// PnStructurePipeEnds.cpp — the structure pipe ends are joined to, handed to the pipes through their slot.
#include <functional>

#include "pipe/PnPipeEndStructure.h"
#include "pipe/PnPipeSlots.h"
#include "structure/PnDbStructure.h"

namespace {

// An opened structure in the terms of a pipe end.
class EndStructure final : public PnPipeEndStructure {
public:
  // Borrows the structure: the adapter neither opens nor closes it, so it must not be used once
  // withEndStructure has closed it.
  explicit EndStructure(PnDbStructure& structure) : m_structure(structure) {}

  OxGePoint3d location() const override { return m_structure.getLocation(); }
  OxGePoint3d closestConnectionPoint(const OxGePoint3d& near) const override {
    return m_structure.getClosestConnectionPoint(near);
  }
  OxGePoint3d connectedPipeEndPoint() const override { return m_structure.getConnectedPipeEndPoint(); }
  // Tests along the X axis from the point and keeps only whether the structure reports an
  // intersection; both distances are discarded.
  bool outlineHolds(const OxGePoint3d& point) const override {
    OxGeVector3d direction = OxGeVector3d::kXAxis;
    double distance = 0.0;
    double farthest = 0.0;
    return m_structure.getOutlineIntersection(point, direction, distance, farthest);
  }
  bool firstOutlineHolds(const OxGePoint3d& point) const override {
    return m_structure.isPointInFirstOutline(point) != 0;
  }
  int connectedCount() const override { return m_structure.getConnectedCount(); }
  bool isNullStructure() const override { return m_structure.isNullStructure(); }
  Oxad::ErrorStatus resize() override { return m_structure.resizePart(true, false); }
  Oxad::ErrorStatus erase() override { return m_structure.erase(); }
  Oxad::ErrorStatus setName(const std::wstring& name) override { return m_structure.setName(name); }

private:
  PnDbStructure& m_structure;
};

// Opens the part, lends it to `use` as a pipe end for the length of that call, then closes it. If
// the open fails, `use` is not called and the failure is returned. eOk therefore tells only that
// the structure was opened; the statuses of resize, erase or setName have to be carried out by the
// callback itself.
Oxad::ErrorStatus withEndStructure(const OxDbObjectId& partId, OxDb::OpenMode mode,
                                   const std::function<void(PnPipeEndStructure&)>& use) {
  PnDbStructure* structure = nullptr;
  if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, partId, mode); es != Oxad::eOk) return es;
  EndStructure end(*structure);
  use(end);
  structure->close();
  return Oxad::eOk;
}

const bool g_slotFilled = [] {
  pnPipeSlots().withEndStructure = &withEndStructure;
  return true;
}();

}  // namespace
