// HostDrawingWalk.h — every step a user takes on a drawing read from a file, in one call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// Takes a drawing file through what a user does after opening it: lists its objects,
// audits it, draws every entity in plan and every profile and section view, runs the
// shell's reports, saves it into a scratch folder and reopens it, comparing what was read
// with what reopened record by record (the fields each object files, not the file's
// bytes), then runs the shell's editing commands on the reopened drawing and saves it
// again. Every step must answer a status or a sound result: the tests and the fuzzer run
// damaged drawings through it under the sanitizers. Command output goes to the command
// line as usual (callers capture it).
class HostDrawingWalk {
public:
  // What each step answered (trivially copyable, so a test may send it from a child).
  struct Steps {
    Oxad::ErrorStatus read = Oxad::eOk;
    std::size_t objects = 0;
    int auditErrors = 0;
    // Entities that drew in plan, views that drew their own graphics.
    std::size_t drawnEntities = 0;
    std::size_t drawnViews = 0;
    Oxad::ErrorStatus saved = Oxad::eOk;
    Oxad::ErrorStatus reopened = Oxad::eOk;
    // The save after the editing commands.
    Oxad::ErrorStatus savedAfterEdits = Oxad::eOk;
  };
  struct Result {
    Steps steps;
    // What the round trip changed of the objects read: one line per record that differs
    // (handle and reason). Objects the reports made are not compared: a new object may
    // gain fields when it is first read back.
    std::vector<std::wstring> altered;
  };

  // `scratch` is an existing folder the walk may write into (the saves, the pictures).
  static Result walk(const std::filesystem::path& file, const std::filesystem::path& scratch);

  // The records of two drawings that differ: a record of one without its like in the other,
  // or one whose class, owner, object version or filed items differ. Objects are matched by
  // handle; with `among`, only those handles are compared. Empty when they file alike.
  static std::vector<std::wstring> differences(const OxDbDatabase& before, const OxDbDatabase& after,
                                               const std::set<std::uint64_t>* among = nullptr);
};
