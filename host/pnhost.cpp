// pnhost.cpp — the host shell: loads the module and drives it.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "HostDemo.h"

namespace {

int run(int argc, char** argv) {
  if (argc < 2) {
    hostHelp();
    return 1;
  }
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "--help" || command == "help") return hostHelp();
  if (command == "demo") return hostDemo(args);
  if (command == "draw") return hostDraw(args);
  if (command == "info") return hostInfo(args);
  hostHelp();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Running out of memory ends the command with a message and a failure code, not an abort.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("pnhost: out of memory\n", stderr);
    return 1;
  }
}
