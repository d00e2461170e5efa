// PnPipeEndStructure.h — what a pipe end asks of the structure it is joined to.
#pragma once
#include <string>

#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

// The structure at a pipe end, as the pipe's connection code sees it. Structures are a
// higher subsystem than pipes: the structure code hands one of these, for a structure it
// has opened, through pnPipeSlots().withEndStructure, and the pipe never opens a
// structure itself. The changing operations need the structure opened for write.
class PnPipeEndStructure {
public:
  virtual ~PnPipeEndStructure() = default;

  // The insertion point.
  virtual OxGePoint3d location() const = 0;
  // The connection point closest in plan to `near`.
  virtual OxGePoint3d closestConnectionPoint(const OxGePoint3d& near) const = 0;
  // The point pipe ends joined to the structure go to.
  virtual OxGePoint3d connectedPipeEndPoint() const = 0;
  // Whether the point lies inside the structure's plan outline (the outline intersection
  // along the X axis) / inside its first outline only.
  virtual bool outlineHolds(const OxGePoint3d& point) const = 0;
  virtual bool firstOutlineHolds(const OxGePoint3d& point) const = 0;
  // The parts joined to it, and whether it is a null structure.
  virtual int connectedCount() const = 0;
  virtual bool isNullStructure() const = 0;

  // Re-resolves its part size (the resize request with its options true and false).
  virtual Oxad::ErrorStatus resize() = 0;
  virtual Oxad::ErrorStatus erase() = 0;
  virtual Oxad::ErrorStatus setName(const std::wstring& name) = 0;
};
