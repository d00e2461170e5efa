// HostCommands.h — the commands of the host shell, one function each.
#pragma once
#include <string>
#include <vector>

// Each answers the process exit code and writes its output to the command line.
int hostHelp();
// `pnhost draw FILE [--out DIR]`: the drawing's pictures, written by the command module.
int hostDraw(const std::vector<std::string>& args);
int hostInfo(const std::vector<std::string>& args);
