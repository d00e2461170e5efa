// PnvOutputMode.h — the base module's command-line output mode.
#pragma once

// How much the family's modules may print on the host's command line: messages are
// printed in modes 1 and 3; 0 is silent, as during scripted runs. 1 at start.
class PnvOutputMode {
public:
  enum : int { eSilent = 0, eMessages = 1 };

  static int getOutputMode();
  static void setOutputMode(int mode);
  static bool printsMessages() {
    const int mode = getOutputMode();
    return mode == 1 || mode == 3;
  }
};
