// PnuCalcExpression.h — the references of calculated-column expressions and their substitution.
#pragma once

#include "ev/EvRmCString.h"

class PnDataField;
class PnDataRawTable;
class PnDataRecord;
class PnDataRecordDfExt;

// A calculated column's expression names other columns as "$" followed by their code. A
// prepared text has every reference replaced by the bound field's value text (doubles
// "%lf", integers "%d", booleans "1"/"0", texts as they are) and ends in one blank; it is
// what the script engine evaluates. A reference that cannot be bound makes the text empty:
// callers then store the expression itself as a literal.
//
// Two rules tell where a name ends. Bound by position (parseExpressionReferences,
// resolveReferenceIndexes, substituteReferences) a name is letters, digits and "_"; bound
// by lookup (substituteReferencesByName and the single-reference check) only letters and
// digits, so "$Inner_Dia" names "Inner_Dia" the first way and "Inner" the second.

// Empties the record and appends one field per reference, in order of occurrence (a name
// used twice appears twice), each with a fresh header whose code is the name. True when
// the record holds a field.
bool parseExpressionReferences(const EvRmCString& expression, PnDataRecord& references);

// Parses the references and gives each one's header, as its match index, the position of
// the first size-record field with that code (case ignored; -1 for none). True when there
// are references and all of them were bound.
bool resolveReferenceIndexes(const EvRmCString& expression, PnDataRecord& references, const PnDataRecord& sizeRecord);

// Replaces the bound references, in order, by their value texts; in degree mode a double
// of an angle field enters as "0.017453292*" and its value, so degrees become radians.
// Empty for an empty expression and when a "$" is left (no size record, an unbound or out-
// of-range reference, a field of no known type).
EvRmCString substituteReferences(const EvRmCString& expression, bool degreeMode, const PnDataRecord& references,
                                 const PnDataRecord* sizeRecord);

// As substituteReferences, binding each name by lookup: the size record's field with that
// code (case ignored), else the family table's constant column with that exact code.
EvRmCString substituteReferencesByName(const EvRmCString& expression, bool degreeMode,
                                       const PnDataRecordDfExt* sizeRecord, const PnDataRawTable* table);

// Degree mode of a calculated column: its result is a double and it is not itself an angle
// field, so angle inputs enter it in radians.
bool isDegreeMode(const PnDataField& column);

// The corrected name: a first character that is not a letter becomes "x", any later one
// that is neither a letter, a digit nor "_" becomes "_". True when the name was not empty
// and nothing was replaced.
bool makeValidColumnName(const EvRmCString& name, EvRmCString& corrected);
