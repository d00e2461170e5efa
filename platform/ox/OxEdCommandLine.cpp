// OxEdCommandLine.cpp — command-line output to standard output or a capture sink.
#include "ox/OxEdCommandLine.h"

#include <cstdio>
#include <utility>

#include "win/WinText.h"

namespace {

// Routes command-line text to one process-wide sink if set, otherwise to standard output, flushed
// after each message. The sink is a function-local static, so it is constructed on first use.
OxEdCommandLine::Sink& sink() {
  static OxEdCommandLine::Sink s;
  return s;
}

}  // namespace

void OxEdCommandLine::print(const std::wstring& text) {
  if (sink()) {
    sink()(text);
    return;
  }
  const std::string utf8 = winToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

OxEdCommandLine::Sink OxEdCommandLine::setCaptureSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}
