// pnhost.cpp — the host shell: loads the module and drives it.
#include <cstring>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "HostDemo.h"

int main(int argc, char** argv) {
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
