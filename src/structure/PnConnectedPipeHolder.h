// PnConnectedPipeHolder.h — a connected pipe kept open for read while a caller asks it several things.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pipe/PnDbPipe.h"

// Holds one pipe open for read: its id, the pipe and the status of the last open. The
// holder closes what it holds when it is released, reopened with another id or ends.
class PnConnectedPipeHolder {
public:
  PnConnectedPipeHolder() = default;
  ~PnConnectedPipeHolder() { release(); }
  PnConnectedPipeHolder(const PnConnectedPipeHolder&) = delete;
  PnConnectedPipeHolder& operator=(const PnConnectedPipeHolder&) = delete;

  const OxDbObjectId& id() const { return m_id; }
  PnDbPipe* pipe() const { return m_pipe; }
  Oxad::ErrorStatus status() const { return m_status; }
  // Opens the id for read as a pipe: eNotThatKindOfClass for another class, eWasProxy
  // for a proxy (nothing held then).
  Oxad::ErrorStatus open(const OxDbObjectId& id) {
    release();
    m_id = id;
    m_status = oxdbOpenObject(m_pipe, id, OxDb::kForRead);
    return m_status;
  }
  void release() {
    if (m_pipe != nullptr) m_pipe->close();
    m_pipe = nullptr;
    m_id = OxDbObjectId::kNull;
  }

private:
  OxDbObjectId m_id;
  PnDbPipe* m_pipe = nullptr;
  Oxad::ErrorStatus m_status = Oxad::eOk;
};
