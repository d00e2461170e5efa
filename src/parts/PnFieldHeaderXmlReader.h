// PnFieldHeaderXmlReader.h — reads a field header from a column element of a catalog table file.
#pragma once
#include <string>

class ComXmlNode;
class ComXmlNodeView;
class PnDataFieldHeader;

// Fills `header` from the column element's attributes: "name" the code, "dataType"
// ("string", "float", "int", "bool" without case), "desc", "context" (a Context name,
// -100 when the vocabulary lacks it, 0 when absent), "index", "unit" and "visible" (false
// only for "0", "false", "False" and "FALSE"); the usage is the catalog definition's for
// the context (0 when it has none). False for a null element, and for a data type that is
// not one of the four words (absent included), which also prints a message with the
// attribute's text on the command line. The header is left half-filled on failure:
// callers discard it.
bool readFieldHeaderFromXml(const ComXmlNode& element, PnDataFieldHeader& header);
// The same, from a read-only view of the element (bulk readers).
bool readFieldHeaderFromXml(const ComXmlNodeView& element, PnDataFieldHeader& header);

// How catalog table texts read as numbers, the way "%d" and "%lf" scan them: leading blanks,
// then the longest number at the start; what follows it is ignored. False, with `value`
// untouched, when the text starts with no number or its value does not fit (outside the
// 32-bit range, or not a finite double) rather than wrapping or overflowing.
bool scanLeadingInt(const std::wstring& text, int& value);
bool scanLeadingDouble(const std::wstring& text, double& value);
