// OxEdCommandLine.h — the host's command-line output, which tests can capture.
#pragma once
#include <functional>
#include <string>

// Messages are plain text: callers format them themselves with fixed formats and
// never pass outside text as a format. Without a capture sink the text goes to
// standard output as UTF-8.
class OxEdCommandLine {
public:
  using Sink = std::function<void(const std::wstring&)>;

  static void print(const std::wstring& text);
  // Sends every later message to `sink` (an empty sink restores standard output);
  // answers the sink it replaced.
  static Sink setCaptureSink(Sink sink);
};

// The host's prompt output: the same as OxEdCommandLine::print.
inline void oxedPrompt(const std::wstring& text) { OxEdCommandLine::print(text); }
