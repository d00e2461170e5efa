// PnuTableFileReadAhead.h — table files listed and loaded on a thread of their own, ahead of the pass using them.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "com/ComXmlDocument.h"
#include "ev/EvRmCString.h"

// A pass over many table files spends much of its time finding, opening, reading and
// parsing them. Here a helper thread runs the pass's lister (which finds the files and
// gives their paths), then loads the files in list order as createXmlDomDocument loads
// a table file (texts in elements), keeping at most `depth` loaded documents waiting,
// while the pass prepares and then works on the ones it took. The pass takes them in
// list order; a document taken is used by the pass's thread alone. Listing and loading
// only read: a pass that stops early leaves nothing behind. Without a thread to spare,
// the lister runs when the list is first asked for and each file loads when it is taken.
// What the lister or a load throws is thrown again to the pass, by paths or take.
class PnuTableFileReadAhead {
public:
  using Lister = std::function<std::vector<EvRmCString>()>;
  explicit PnuTableFileReadAhead(Lister lister, std::size_t depth = 32);
  ~PnuTableFileReadAhead();
  PnuTableFileReadAhead(const PnuTableFileReadAhead&) = delete;
  PnuTableFileReadAhead& operator=(const PnuTableFileReadAhead&) = delete;

  // The lister's paths, once it has run; what it wrote besides is then the pass's to read.
  const std::vector<EvRmCString>& paths();
  // The next file's document and whether it loaded (an empty document when not); false
  // past the end of the list, with the document emptied.
  bool take(ComXmlDocument& document, bool& loaded);

private:
  struct Loaded {
    ComXmlDocument document;
    bool loaded = false;
  };
  void work();
  // How many places a full ring frees before the loader goes on.
  std::size_t resumeRoom() const;
  // Waits under the lock until `ready` holds or the helper failed (rethrown here).
  template <typename Ready>
  void waitFor(std::unique_lock<std::mutex>& lock, Ready ready);

  Lister m_lister;
  std::vector<EvRmCString> m_paths;
  std::vector<Loaded> m_ring;
  bool m_listed = false;
  std::size_t m_taken = 0;  // files handed to the pass
  std::size_t m_ready = 0;  // files loaded into the ring
  bool m_stop = false;
  // Who sleeps: each side wakes the other only when it waits, so most files pass without a wake-up.
  bool m_loaderWaiting = false;
  bool m_passWaiting = false;
  std::exception_ptr m_failure;
  std::mutex m_mutex;
  std::condition_variable m_filled;  // the pass waits here for the list and for loaded files
  std::condition_variable m_freed;   // the loader waits here for free places
  std::thread m_worker;
};
