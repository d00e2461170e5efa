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
  m_changed.notify_all();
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
    m_changed.notify_all();
    for (std::size_t next = 0; next < m_paths.size(); ++next) {
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || next < m_taken + m_ring.size(); });
        if (m_stop) return;
      }
      // Loaded outside the lock: the pass goes on with the documents it already has.
      Loaded file;
      file.loaded = createXmlDomDocument(file.document, m_paths[next], true);
      {
        std::lock_guard lock(m_mutex);
        m_ring[next % m_ring.size()] = std::move(file);
        m_ready = next + 1;
      }
      m_changed.notify_all();
    }
  } catch (...) {
    {
      std::lock_guard lock(m_mutex);
      m_failure = std::current_exception();
    }
    m_changed.notify_all();
  }
}

template <typename Ready>
void PnuTableFileReadAhead::waitFor(std::unique_lock<std::mutex>& lock, Ready ready) {
  m_changed.wait(lock, [&] { return ready() || m_failure != nullptr; });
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
  {
    std::unique_lock lock(m_mutex);
    waitFor(lock, [&] { return m_taken < m_ready; });
    // Moved out: the ring keeps no handle of a document the pass now works on.
    Loaded& file = m_ring[m_taken % m_ring.size()];
    document = std::move(file.document);
    loaded = file.loaded;
    ++m_taken;
  }
  m_changed.notify_all();
  return true;
}
