// The framework's message call: the text on the command line as it is, one message per line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvMessage.h"
#include "ox/OxEdCommandLine.h"

TEST(EvMessage, ShowsTheTextAsItIsEndingWithOneLineBreak) {
  std::vector<std::wstring> printed;
  const OxEdCommandLine::Sink previous =
      OxEdCommandLine::setCaptureSink([&printed](const std::wstring& text) { printed.push_back(text); });
  EvMessage::show(L"100% of %s");
  EvMessage::show(L"ends\n\n");
  EvMessage::show(L"");
  OxEdCommandLine::setCaptureSink(previous);
  EXPECT_EQ(printed, (std::vector<std::wstring>{L"100% of %s\n", L"ends\n\n", L"\n"}));
}
