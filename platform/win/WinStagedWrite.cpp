// WinStagedWrite.cpp — staging, a sync on its own thread, and the rename after it.
#include "win/WinStagedWrite.h"

#include <unistd.h>

#include <system_error>

WinStagedWrite::~WinStagedWrite() {
  if (m_synced.valid()) m_synced.wait();
  WinFileStaging::abandon(m_staged);
}

Win::Status WinStagedWrite::start(std::wstring_view path, std::string_view bytes) {
  if (m_synced.valid() || m_staged.fd >= 0) return m_status = Win::eWriteFault;
  m_path = path;
  m_status = WinFileStaging::stage(path, bytes, m_staged);
  if (m_status == Win::eSuccess) {
    const int fd = m_staged.fd;
    try {
      m_synced = std::async(std::launch::async, [fd] { return ::fsync(fd) == 0; });
    } catch (const std::system_error&) {
      // No thread to spare: the sync is made here.
      std::promise<bool> synced;
      synced.set_value(::fsync(fd) == 0);
      m_synced = synced.get_future();
    }
  }
  return m_status;
}

Win::Status WinStagedWrite::finish() {
  if (!m_synced.valid()) return m_status;
  m_status = WinFileStaging::commit(m_path, m_staged, m_synced.get());
  return m_status;
}
