// GkiStatus.h — what a body operation answers.
#pragma once

// The modeler's own exceptions never leave the solid layer: every operation that
// reaches the modeler answers one of these instead.
enum class GkiStatus {
  kOk,
  kNullBody,        // the operation needs a body and there is none
  kDamagedBody,     // the body is kept as the bytes it was read from; the modeler never sees it
  kModelerFailure,  // the modeler failed or threw
  kInvalidResult,   // the modeler's result did not pass the checks a kept body must pass
  kTimeLimit,       // the operation ran past its time limit and was stopped
};
