// PnInterferenceLinkScope.h — while a check or an interference makes itself a dependent of the objects it watches.
#pragma once

// Checks hear of their networks and interferences of their parts as those objects'
// persistent reactors. Adding a reactor is a change of the watched object, which it then
// reports to every reactor it has: without care, making a new check would put every other
// check of the network out of date, and a new interference would queue the refresh of
// every interference of its parts. While a scope lives, checks and interferences take no
// notices (host main thread; scopes nest).
class PnInterferenceLinkScope {
public:
  PnInterferenceLinkScope() { ++s_depth; }
  ~PnInterferenceLinkScope() { --s_depth; }
  PnInterferenceLinkScope(const PnInterferenceLinkScope&) = delete;
  PnInterferenceLinkScope& operator=(const PnInterferenceLinkScope&) = delete;

  static bool active() { return s_depth > 0; }

private:
  static inline int s_depth = 0;
};
