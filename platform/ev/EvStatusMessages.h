// EvStatusMessages.h — the framework's message texts for statuses it reports to users.
#pragma once
#include "ox/OxadErrorStatus.h"

// What the framework's audit and command reports say for a status: a sentence for the
// statuses objects report to users, the status's name for every other one.
const wchar_t* evStatusMessageText(Oxad::ErrorStatus status);
