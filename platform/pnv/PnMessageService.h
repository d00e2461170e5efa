// PnMessageService.h — the family's message service: messages to the user, printed by the host.
#pragma once
#include <string>
#include <vector>

// A message has a kind (1 information, 4 warning, as the modules use them), a title and a
// text. The host prints it on its command line as "title: text" unless it was asked to
// keep them quiet (the demo does, except with --verbose); the last messages are kept for
// whoever wants to see what was told (tests, the demo).
class PnMessageService {
public:
  struct Message {
    int kind;
    std::wstring title;
    std::wstring text;
  };
  static constexpr std::size_t kKept = 256;

  static void show(int kind, const std::wstring& title, const std::wstring& text);
  static const std::vector<Message>& messages();
  static void clear();
  // Whether messages are printed (true until set otherwise); answers the previous setting.
  static bool setPrinted(bool printed);
};
