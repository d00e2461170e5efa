// PnPartDataLookups.h — small shared lookups of part data: attribute reals, context headers, numbered texts.
#pragma once
#include "ev/EvRmCString.h"

class PnAttribute;
class PnDataField;
class PnDataFieldHeader;
class PnDataRecordDfExt;

// The real an attribute stands for, as a pointer callers read through: the attribute's
// own real for the real kind; otherwise the real its value object gives, placed in the
// attribute's cache slot; otherwise the cache slot set to -1e20 (no value).
double* getAttributeDoublePtr(PnAttribute& attribute);
inline constexpr double kNoAttributeReal = -1e20;

// The standard header of a field context in the field-context table; null when the
// table has none.
const PnDataFieldHeader* findFieldContextHeader(int contextId);

// Whether the field's context name is a Context vocabulary name and some field of the
// list has that context name (without case); false for a field without header.
bool recordHasFieldOfContext(const PnDataRecordDfExt& fields, const PnDataField& field);

// For n of 1 or more the text gets n appended, directly or after a blank (numbered
// names: "Pipe3", "Pipe 3"), and the answer is true; otherwise the text stays and the
// answer is false. The text is never used as a format.
bool appendNumber(EvRmCString& text, int n);
bool appendNumberWithSpace(EvRmCString& text, int n);
