// HostCatalogChapters.h — a catalog file's chapters and part entries as the command module prints them.
#pragma once
#include <string>

// One line per chapter, indented by its depth, with its description, and below it one
// line per part entry (name and id); "(no chapters)" for a catalog without any.
void hostPrintCatalogChapters(const std::wstring& catalogFile, const std::wstring& indent);
