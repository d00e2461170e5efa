// PnuCatalogTableLookup.h — finding table columns and record fields by code, and angle fields.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class PnDataField;
class PnDataList;
class PnDataRawTable;
class PnDataRecord;
class PnDataRecordDfExt;

// How calculated columns name other columns: by the code of their header. A record is
// searched without case (its codes come from many tables); a family table with case, as
// its own codes are written.

// The first field of the record (or plain field array) whose header code equals `code`, case ignored. False,
// with `field` untouched, when there is none or the code is empty.
bool findFieldByCode(const PnDataRecordDfExt& record, const EvRmCString& code, PnDataField*& field);

// The column of the family table whose code equals `code` exactly, searched in the basic
// columns (row 0), the constant lists and ranges (their first element), the calculated and
// the constant columns, in that order. Answers the column kind found (the data source
// numbers 1 to 5) and hands the field back; 0, with `field` untouched, when there is none
// or the code is empty.
std::uint32_t findColumnByCode(const PnDataRawTable& table, const EvRmCString& code, PnDataField*& field);

// The column a search field names, by context id and index or, with `byContextOnly`, by
// context id alone: the unique columns (the first row; by context alone any row), the
// constant lists and ranges by their first item, the calculated and the constant columns,
// in that order. Answers the column kind (0 for none) and hands the field back. The first
// row is walked directly, so a column found there costs no rebuild of the table's index.
std::uint32_t findSearchColumn(const PnDataRawTable& table, int contextId, int index, bool byContextOnly,
                               PnDataField*& field);

// A new record of header-sharing copies of the first `count` fields of `source` (all for
// -1), with its basic-row index and custom-size flag: how size records are multiplied.
PnDataRecord* copyRecordShared(const PnDataRecord& source, int count = -1);

// True when the catalog definition holds a double field of usage Double_Angle for the
// context: catalog angles are stored in degrees.
bool isAngleField(int contextId);
