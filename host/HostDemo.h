// HostDemo.h — the host shell's demo command.
#pragma once
#include <string>
#include <vector>

// `pnhost demo [--verbose] [FILE]`: loads the module and runs it through the sample content
// section by section (each under its "== Section" heading), saves the drawing to FILE (a
// temporary one without it) and writes its pictures beside FILE (in the current folder
// without it), then unloads the module. Messages from inside the module are shown with
// --verbose only. Answers the exit code: 0, 1 when a section failed, 2 for wrong arguments
// or a FILE whose folder does not exist (nothing done).
int hostDemo(const std::vector<std::string>& args);
