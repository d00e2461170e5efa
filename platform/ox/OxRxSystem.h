// OxRxSystem.h — the host's system registry and fatal stop.
#pragma once
#include <string>

class OxRxDictionary;

// Well-known entries of the system registry.
inline constexpr const wchar_t* OX_SERVICE_DICTIONARY = L"ServiceDictionary";
inline constexpr const wchar_t* OX_DYNAMIC_LINKER = L"DynamicLinker";
inline constexpr const wchar_t* OX_RX_EVENT = L"OxRxEvent";

// The process-wide system registry; created with its standard entries on first use.
OxRxDictionary* oxrxSysRegistry();

// Stops the process with a message on standard error (the host's fatal stop).
[[noreturn]] void oxrx_abort(const wchar_t* message);
