// PnuCatalogTableCheck.h — whether a file is a usable part-family table file.
#pragma once
#include "ev/EvRmCString.h"

class ComXmlDocument;
class PnuCatalogXmlPart;

// The check regeneration and validation run before reading a table file: the file (the
// folder followed directly by the name) loads as XML (else last error 7), holds a
// "SitePart", "pXMLTable" or "Table" element, "ColumnConstView/Images/Image/URL" and
// "ColumnConstView/Recipe" exactly at those paths (else 8), and checkTableRowCounts.
// Prints nothing; on success the last error stays as it was.
bool checkPartTableFile(const PnuCatalogXmlPart& handler, const EvRmCString& relativeName, const EvRmCString& folder);
// The same check with the file loaded into `document` (texts in elements, as the table
// reader loads it), for a caller that then reads the table from that document
// (PnuCatalogXmlPart::readPartFamilyTable): one parse for both. When the file does not
// load the document stays empty.
bool checkPartTableFile(ComXmlDocument& document, const EvRmCString& relativeName, const EvRmCString& folder);
// The same check of a file its caller loaded as that one does (PnuTableFileReadAhead),
// `loaded` telling whether the load succeeded.
bool checkLoadedPartTableFile(const ComXmlDocument& document, bool loaded);
// Every "Column" from the first one over its following siblings of that name has as many
// "Row" children as the first "ColumnUnique" has "RowUnique" children (0 without one);
// the first that differs sets last error 9 and answers false.
bool checkTableRowCounts(const ComXmlDocument& document);
