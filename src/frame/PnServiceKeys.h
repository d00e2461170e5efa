// PnServiceKeys.h — the keys under which the module finds services in the service dictionary.
#pragma once
#include <string>

// Each key is the wide form of the decorated type name of the service's interface class,
// as the sibling modules publish theirs; built once and kept for the process.
const std::wstring& getBaseServicesTypeName();
const std::wstring& landServicesTypeName();
const std::wstring& networkServicesTypeName();
const std::wstring& colServicesTypeName();
