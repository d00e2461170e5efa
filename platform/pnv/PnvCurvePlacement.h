// PnvCurvePlacement.h — the base module's placement object: the curves a label's components are placed along.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "ox/OxGeCurve3d.h"
#include "ox/OxGeMatrix3d.h"

// A label that runs along more than one curve (a run of pipes) hands the label framework
// the curves and the coordinate system they are seen in; the framework places the
// label's components along them. The curves come in no particular order and belong to the
// placement object. The argument is the framework's own placement request, passed through.
class PnvCurvePlacement {
public:
  PnvCurvePlacement(const void* argument, std::vector<std::unique_ptr<OxGeCurve3d>> curves, const OxGeMatrix3d& matrix,
                    int first = 0, int second = 0)
      : m_argument(argument), m_curves(std::move(curves)), m_matrix(matrix), m_first(first), m_second(second) {}

  const void* argument() const { return m_argument; }
  const std::vector<std::unique_ptr<OxGeCurve3d>>& curves() const { return m_curves; }
  const OxGeMatrix3d& matrix() const { return m_matrix; }
  int firstOption() const { return m_first; }
  int secondOption() const { return m_second; }

private:
  const void* m_argument;
  std::vector<std::unique_ptr<OxGeCurve3d>> m_curves;
  OxGeMatrix3d m_matrix;
  int m_first;
  int m_second;
};
