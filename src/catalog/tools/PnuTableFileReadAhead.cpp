// PnuTableFileReadAhead.cpp — a helper thread listing the files, then filling a small ring of documents in order.
#include "catalog/tools/PnuTableFileReadAhead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "catalog/PnCatalogXmlDocuments.h"

PnuTableFileReadAhead::PnuTableFileReadAhead(Lister lister, std::size_t depth)
    : m_lister(std::move(lister)), m_ring(std::max<std::size_t>(depth, 1)) {
  try {
    m_worker = std::thread([this] { work(); });
  } catch (const std::system_error&) {
    // No thread: the list and the loads are made on the pass's thread.
  }
}

PnuTableFileReadAhead::~PnuTableFileReadAhead() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_freed.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void PnuTableFileReadAhead::work() {
  try {
    std::vector<EvRmCString> paths = m_lister();
    {
      std::lock_guard lock(m_mutex);
      m_paths = std::move(paths);
      m_listed = true;
    }
    m_filled.notify_all();
    for (std::size_t next = 0; next < m_paths.size(); ++next) {
      {
        std::unique_lock lock(m_mutex);
        if (next == m_taken + m_ring.size()) {
          // Full: resumed only once a part of the ring is free, not for every file taken.
          m_loaderWaiting = true;
          m_freed.wait(lock, [&] { return m_stop || next + resumeRoom() <= m_taken + m_ring.size(); });
          m_loaderWaiting = false;
        }
        if (m_stop) return;
      }
      // Loaded outside the lock: the pass goes on with the documents it already has.
      Loaded file;
      file.loaded = createXmlDomDocument(file.document, m_paths[next], true);
      bool wake = false;
      {
        std::lock_guard lock(m_mutex);
        m_ring[next % m_ring.size()] = std::move(file);
        m_ready = next + 1;
        wake = m_passWaiting;
      }
      if (wake) m_filled.notify_all();
    }
  } catch (...) {
    {
      std::lock_guard lock(m_mutex);
      m_failure = std::current_exception();
    }
    m_filled.notify_all();
  }
}

std::size_t PnuTableFileReadAhead::resumeRoom() const { return std::max<std::size_t>(m_ring.size() / 2, 1); }

template <typename Ready>
void PnuTableFileReadAhead::waitFor(std::unique_lock<std::mutex>& lock, Ready ready) {
  if (!ready() && m_failure == nullptr) {
    m_passWaiting = true;
    m_filled.wait(lock, [&] { return ready() || m_failure != nullptr; });
    m_passWaiting = false;
  }
  if (!ready()) std::rethrow_exception(m_failure);
}

const std::vector<EvRmCString>& PnuTableFileReadAhead::paths() {
  if (!m_worker.joinable()) {
    if (!m_listed) {
      m_paths = m_lister();
      m_listed = true;
    }
    return m_paths;
  }
  std::unique_lock lock(m_mutex);
  waitFor(lock, [&] { return m_listed; });
  return m_paths;
}

bool PnuTableFileReadAhead::take(ComXmlDocument& document, bool& loaded) {
  loaded = false;
  if (m_taken >= paths().size()) {
    document = ComXmlDocument();
    return false;
  }
  if (!m_worker.joinable()) {
    loaded = createXmlDomDocument(document, m_paths[m_taken++], true);
    return true;
  }
  bool wake = false;
  {
    std::unique_lock lock(m_mutex);
    waitFor(lock, [&] { return m_taken < m_ready; });
    // Moved out: the ring keeps no handle of a document the pass now works on.
    Loaded& file = m_ring[m_taken % m_ring.size()];
    document = std::move(file.document);
    loaded = file.loaded;
    ++m_taken;
    // A waiting loader waits for the file m_ready.
    wake = m_loaderWaiting && m_ready + resumeRoom() <= m_taken + m_ring.size();
  }
  if (wake) m_freed.notify_all();
  return true;
}
