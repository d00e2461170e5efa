// OxHostHeap.h — objects allocated from the host's heap, whose allocation may fail.
#pragma once
#include <new>
#include <utility>

// Entities a module hands to the host's database are allocated from the host's heap; the
// host may refuse an allocation (its heap exhausted), and the module must then go on
// without the object. The stand-in allocates from the process heap and lets a test make
// allocations fail on purpose, so that every caller's refused-allocation path runs.
class OxHostHeap {
public:
  // A new T made with the arguments, or null when the host refuses the allocation.
  template <class T, class... Args>
  static T* make(Args&&... args) {
    if (allocationRefused()) return nullptr;
    return new (std::nothrow) T(std::forward<Args>(args)...);
  }

  // While a refusal is alive the host refuses its allocations (made through make, and the
  // host's own): all of them, or only the
  // one `skip` allocations ahead (the earlier ones are served). Refusals do not nest: a
  // new one replaces the one before, and ending either restores normal service.
  class Refusal {
  public:
    explicit Refusal(int skip = -1);
    ~Refusal();
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
  };

  // The host's own allocations ask first (a database's entry for a new object): true
  // when this one is refused.
  static bool allocationRefused();
};
