// PnComClassId.h — the COM class ids of the module's classes, kept as texts in the resource library.
#pragma once
#include <optional>

#include "ox/OxadErrorStatus.h"
#include "win/WinGuid.h"

// A class's COM class id is the GUID text of a resource string, converted by the
// framework's text-to-class-id conversion on first use and kept in the caller's cache for
// the process (a text that does not convert is tried again next time): eOk with the id,
// or the conversion's status (eInvalidInput), `classId` untouched.
Oxad::ErrorStatus pnResolveComClassId(int resourceId, std::optional<WinGuid>& cache, WinGuid& classId);

// Quick selection asks every object for its class id; the module's classes that must not
// be offered there withhold it while that command runs.
bool pnQuickSelectRunning();
