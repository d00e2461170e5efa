// PnSpanPipeReader.cpp — opening the pipes of a plan run.
#include "labels/PnSpanPipeReader.h"

#include "pipe/PnDbPipe.h"

PnSpanEntryReader::Read PnSpanPipeReader::open(std::size_t index, PnDbPipe*& pipe) const {
  pipe = nullptr;
  if (index >= m_ids.size() || PnDbPipe::openPipe(pipe, m_ids[index], OxDb::kForRead) != Oxad::eOk) {
    pipe = nullptr;
    return Read::eNoPipe;
  }
  return Read::ePipe;
}
