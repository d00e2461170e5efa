// PnVrkPlatform.cpp — the platform query, answered once per process.
#include "siblings/PnVrkPlatform.h"

namespace {

std::optional<bool>& pinned() {
  static std::optional<bool> answer;
  return answer;
}

}  // namespace

bool PnVrkPlatform::is64BitPlatform() {
  if (pinned()) return *pinned();
  static const bool answer = sizeof(void*) == 8;
  return answer;
}

void PnVrkPlatform::overrideAnswer(std::optional<bool> answer) { pinned() = answer; }
