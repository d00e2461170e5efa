// PnProfileNetworkPartEraseToggle.h — a scoped change of a network part's erase-on-last-view flag.
#pragma once

class PnDbNetworkPartBase;

// While it lives, the network part's flag has the given value: true makes a part whose
// last profile view goes away erase its profile-view part, false makes it only forget
// the part's id. The destructor puts the previous value back. A null part is allowed
// (nothing to change; the previous value counts as true).
class PnProfileNetworkPartEraseToggle {
public:
  PnProfileNetworkPartEraseToggle(PnDbNetworkPartBase* networkPart, bool erasesOnLastView);
  ~PnProfileNetworkPartEraseToggle();
  PnProfileNetworkPartEraseToggle(const PnProfileNetworkPartEraseToggle&) = delete;
  PnProfileNetworkPartEraseToggle& operator=(const PnProfileNetworkPartEraseToggle&) = delete;

  bool previousValue() const { return m_previous; }

private:
  PnDbNetworkPartBase* m_networkPart;
  bool m_previous = true;
};
