// PnuCatalogTableWriter.h — writing raw tables as part-family table files from the catalog's templates.
#pragma once
#include "ev/EvRmCString.h"

class ComXmlDocument;
class ComXmlElement;
class PnDataField;
class PnDataList;
class PnDataPartLookup;
class PnDataRawTable;
class PnuCatalogXmlPart;

// A table file is the template of the table's relative-path preference (loaded from the
// template folder, the shared content folder) with the table's sections appended to its
// document element, in this order: "ColumnUnique" with one "RowUnique" per row (the row
// id, context 211) and one "Column" per other field position of the first row (ids "C"
// and the position, the row id's counted), "ColumnConstList" ("CCL" 1..), "ColumnRangeList"
// ("CCR" 1.., items Min, Max, Default), "ColumnConst" ("CC" and the constant's position;
// catalog ids, context 206, are left out) and "ColumnCalc" ("CCA" 0..). Doubles are written
// with four decimals, booleans as "1" and "0". The target's read-only attribute is cleared
// and the document saved through a temporary file; with the handler's white-space setting
// the saved file is rewritten indented (rewriteXmlFileIndented). On failure resource
// string 1230, a blank line and the target path go to the command line (after the
// template loader's own message when the template is missing), and nothing is written
// unless the failure came in the indented rewrite.

// The table of a catalog part: the lookup's table file below the catalog folder, refused
// when it lies outside it (PnCatalogWritePath) or its title fails sanitizeCatalogName;
// the recipe view also gets the table's image and recipe references (relative to the
// catalog folder, or bare file names for tables relative to their file). A row without
// a row id, a list or range column without values, or a template without recipe view,
// image URL or recipe fails the write.
bool writePartFamilyTableXml(const PnuCatalogXmlPart& handler, const EvRmCString& templateFolder,
                             const EvRmCString& catalogFolder, const PnDataPartLookup& lookup,
                             const PnDataRawTable& table);
// The table at a given path; the template's image and recipe entries stay as they are and
// the name is not checked (the shared property list table).
bool writePartFamilyTableXmlFromTemplate(const PnuCatalogXmlPart& handler, const EvRmCString& templateFolder,
                                         const EvRmCString& outputPath, const PnDataRawTable& table);

// The pieces, each on a template document.
// The column attributes of the field's header in their order: desc, dataType, unit, name,
// id (prefix and number), visible, context, index. A calculated column ("CCA") holding
// text of another result type is written with that type.
bool writeColumnAttributes(ComXmlDocument& document, const ComXmlElement& element, const PnDataField* field,
                           const wchar_t* prefix, int number);
// The field's value as the element's text; empty for a field without header.
bool writeFieldValueText(ComXmlDocument& document, const ComXmlElement& element, const PnDataField* field);
bool writeRangeColumns(ComXmlDocument& document, const PnDataRawTable& table);
bool writeRangeColumn(ComXmlDocument& document, const ComXmlElement& tableElement, const PnDataList& list, int number);
bool writeRangeItem(ComXmlDocument& document, const ComXmlElement& listElement, const wchar_t* rangeValue,
                    const PnDataField* field, int itemNumber);
// The text of the recipe view's first "Recipe": the table's recipe path, as the image
// reference is written (PnuCatalogXmlPart::setRecipeImageHref).
bool writeRecipeReference(ComXmlDocument& document, const EvRmCString& catalogFolder, const EvRmCString& tablePath,
                          const PnDataRawTable& table);
bool getDocumentElement(const ComXmlDocument& document, ComXmlElement& element);
