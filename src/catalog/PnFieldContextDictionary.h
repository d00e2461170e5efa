// PnFieldContextDictionary.h — the standard header of every known catalog field context.
#pragma once

class PnDataFieldHeader;

// The process-wide table that gives each known field-context id its standard header:
// code, description, units, data type, data source, usage, system and visibility. Its
// entries live in a fixed array of headers made when the module is mapped; building
// fills them, resetting only forgets the count.

// Number of entries a built dictionary holds.
constexpr int kFieldContextEntryCount = 146;
// Room in the header array.
constexpr int kFieldContextCapacity = 256;

// Fills the dictionary when it is empty and answers true; false, changing nothing, when built.
bool buildFieldContextDictionary();
// Writes the standard values for the id into the header and answers true; for an id
// the table lacks writes the fallback entry ("Undef") and answers false; a null header
// answers false and writes nothing.
bool fillFieldContextEntry(int contextId, PnDataFieldHeader* header);
// The built entry with that context id, or null.
const PnDataFieldHeader* findFieldContextEntry(int contextId);
// Forgets the entries; the next build fills them again.
void resetFieldContextDictionary();
bool isFieldContextDictionaryBuilt();
int getFieldContextEntryCount();
// False for the contexts the catalog and the network parts define and fill themselves
// (0, 99 to 125, 135, 136, 200 to 210, 212 to 217, 301, 400 to 403, 500 to 510, 530 to
// 534, 615, 999); true for every other id, which a user's column may carry.
bool isUserFieldContext(int contextId);
// The geometric dimensions that define a part's size (whether or not the table has them).
bool isSizeParameterContext(int contextId);
// The catalog identity and part-kind contexts a size list leaves out of its records:
// 200 to 210, 212, 213, 214, 216, 217, 400 ("SweptShape") and 500 ("StructBoundingShape").
// The row id (211) and the size validation test (215) are not among them.
bool isMatchableContextId(int contextId);
// The structure body dimensions 501 to 504.
bool isStructureDimensionContext(int contextId);
