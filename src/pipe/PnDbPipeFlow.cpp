// PnDbPipeFlow.cpp — which way water flows in a pipe.
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

std::uint32_t PnDbPipe::getFlowDirection() const {
  const std::uint32_t method = getFlowDirectionMethod();
  if (method == kFlowNone || method == kFlowStartToEnd || method == kFlowEndToStart) return method;
  const PnImpPipe* imp = PnImpPipe::cast(implementation());
  const double start = imp->getStartPoint().z;
  const double end = imp->getEndPoint().z;
  if (PnGeUtils::fuzzyEqual(end - start, 0.0)) return kFlowNone;
  return start > end ? kFlowStartToEnd : kFlowEndToStart;
}
