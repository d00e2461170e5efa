// EvMessage.h — the framework's message call: one text shown to the user.
#pragma once
#include "ev/EvRmCString.h"

// The framework shows a module's message in a box of its own; the host shell has no
// windows, so the text goes to the command line. The text is printed as it is, never
// used as a format; a line break is added when it does not end with one.
class EvMessage {
public:
  static void show(const EvRmCString& text);
};
