// PnSpanProfileReader.cpp — opening the pipes a profile run's view parts stand for.
#include "labels/PnSpanProfileReader.h"

#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

// Opens the pipe behind one entry in two steps, first the view part to learn which network part it
// stands for, then that part as a pipe, which the caller must close after ePipe.
PnSpanEntryReader::Read PnSpanProfileReader::open(std::size_t index, PnDbPipe*& pipe) const {
  pipe = nullptr;
  if (index >= m_ids.size()) return Read::eNoViewPart;
  PnDbGraphProfileNetworkPart* part = nullptr;
  if (PnTypedOpen<PnDbGraphProfileNetworkPart>::open(part, m_ids[index], OxDb::kForRead) != Oxad::eOk)
    return Read::eNoViewPart;
  // Both answers are taken before the close, because the part must not be used after it.
  const bool drawsPipe = part->isPipe();
  const OxDbObjectId pipeId = part->getNetworkPartId();
  part->close();
  if (!drawsPipe) return Read::eNoViewPart;
  if (PnDbPipe::openPipe(pipe, pipeId, OxDb::kForRead) != Oxad::eOk) {
    pipe = nullptr;
    return Read::eNoPipe;
  }
  return Read::ePipe;
}
