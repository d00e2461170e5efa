// ComScriptHostFactory.h — makes script hosts, with a hook to make creation fail or vary.
#pragma once

#include <functional>
#include <memory>

#include "com/ComScriptHost.h"
#include "com/ComScriptStatus.h"

// The one place script hosts come from, process-wide. By default it makes a
// ComScriptHost; tests may queue failures or install a maker of their own to
// show what callers do when no host can be created or a host misbehaves.
class ComScriptHostFactory {
public:
  using Maker = std::function<std::unique_ptr<ComScriptHost>()>;

  // A new host in `out`, or eCannotCreate with `out` null: when a failure is
  // queued, or the installed maker gives no host.
  static ComScriptStatus create(std::unique_ptr<ComScriptHost>& out);

  // The next `count` creations fail (0 cancels queued failures).
  static void setFailNext(int count);
  // Hosts come from `maker` from now on; an empty maker restores the default.
  static void setFactory(Maker maker);
  // Default maker, no queued failures, counters at 0.
  static void reset();

  // Calls of create, and how many gave a host.
  static int createCalls();
  static int hostsCreated();
};
