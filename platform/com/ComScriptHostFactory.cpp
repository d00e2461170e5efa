// ComScriptHostFactory.cpp — the process-wide script host factory and its test hooks.
#include "com/ComScriptHostFactory.h"

#include <mutex>
#include <utility>

namespace {

// Makes script hosts from state shared by the whole process and guarded by one mutex. A creation
// first uses up a queued failure if there is one; otherwise it copies the maker under the lock,
// runs it unlocked, and locks again to count the host.
struct FactoryState {
  std::mutex mutex;
  ComScriptHostFactory::Maker maker;
  int failNext = 0;
  int createCalls = 0;
  int hostsCreated = 0;
};

FactoryState& state() {
  // Built on first use, which the language makes thread-safe.
  static FactoryState s;
  return s;
}

}  // namespace

ComScriptStatus ComScriptHostFactory::create(std::unique_ptr<ComScriptHost>& out) {
  out.reset();
  Maker maker;
  {
    FactoryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Counted before the failure check: after setFailNext(1), two default creations give
    // createCalls 2 and hostsCreated 1.
    ++s.createCalls;
    if (s.failNext > 0) {
      --s.failNext;
      return ComScriptStatus::eCannotCreate;
    }
    // A copy, so setFactory or reset on another thread cannot destroy the maker while it runs.
    maker = s.maker;
  }
  // The maker runs unlocked, so it may itself use the factory.
  out = maker ? maker() : std::make_unique<ComScriptHost>();
  if (!out)
    return ComScriptStatus::eCannotCreate;
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  ++s.hostsCreated;
  return ComScriptStatus::eOk;
}

void ComScriptHostFactory::setFailNext(int count) {
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Replaces the queued number and does not add to it; a negative count queues none.
  s.failNext = count < 0 ? 0 : count;
}

void ComScriptHostFactory::setFactory(Maker maker) {
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.maker = std::move(maker);
}

void ComScriptHostFactory::reset() {
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.maker = nullptr;
  s.failNext = 0;
  s.createCalls = 0;
  s.hostsCreated = 0;
}

int ComScriptHostFactory::createCalls() {
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.createCalls;
}

int ComScriptHostFactory::hostsCreated() {
  FactoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.hostsCreated;
}
