// EvClassId.h — the framework's class ids: 16 bytes from their text form.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"
#include "win/WinGuid.h"

// The framework's string-to-class-id conversion: the class id written as GUID text
// ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", braces optional). eOk with the id, or
// eInvalidInput for any other text, `classId` untouched.
Oxad::ErrorStatus evClassIdFromText(const std::wstring& text, WinGuid& classId);
