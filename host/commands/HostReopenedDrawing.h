// HostReopenedDrawing.h — a command step's report run again on its drawing saved and read back.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

class OxDbDatabase;

// Saves the drawing to `file`, reads it back into a drawing of its own (removing the file
// again) and runs `report` on that one as the working drawing, restoring the working
// drawing afterwards. Its answer; 1, with "<what>: ..." printed, when the save or the read
// fails.
int hostReportReopened(OxDbDatabase& db, const std::filesystem::path& file, const std::wstring& what,
                       const std::function<int(OxDbDatabase&)>& report);
