// EvMessage.cpp — the framework's message call, shown on the command line.
#include "ev/EvMessage.h"

#include "ox/OxEdCommandLine.h"

void EvMessage::show(const EvRmCString& text) {
  if (!text.empty() && text.back() == L'\n') {
    OxEdCommandLine::print(text);
    return;
  }
  OxEdCommandLine::print(text + L"\n");
}
