// PnvReferenceState.h — the base module's data-reference state.
#pragma once

// Whether the family's data references are live in this session: with state kStamping the
// modules stamp the objects other drawings may reference when a drawing is saved. Other
// states (kIdle, or none at all) leave saved objects unstamped.
class PnvReferenceState {
public:
  static constexpr int kIdle = 1;
  static constexpr int kStamping = 2;
  static int state();
  static void setState(int state);
};
