// HostCatalogText.h — catalog values and size lists as the command module prints them.
#pragma once
#include <string>

class PnDataField;
class PnDataPartFamily;

// A value as a user reads it: numbers without trailing zeros, with the column's units.
std::wstring hostValueText(const PnDataField& field);
// The family's size list, one line per size with its part size name and key dimensions,
// then the choices of the list and range columns.
void hostPrintSizes(PnDataPartFamily& family);
