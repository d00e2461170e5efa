// PnuXmlIndentRewrite.h — rewriting a saved XML file with one element per line, indented by depth.
#pragma once
#include "ev/EvRmCString.h"

// The document object saves a changed catalog or table file with its template's white
// space and the new elements run together; with the catalog's white-space setting on, the
// writers pass the saved file through this. The file is copied to path + ".bak" (kept
// afterwards), then written again through a temporary file renamed into place, so a
// failure at any step leaves the file as it was. It works on the bytes the document
// object wrote, without parsing: the text before the first '<' is dropped; the
// declaration and other "<?" / "<!" tags stay in place; every start tag begins a line of
// its own indented by one blank per nesting level; a leaf's text and end tag stay on its
// line; the end tag of an element with children gets a line of its own at the element's
// indentation; tabs and line feeds between tags are dropped, blanks and carriage returns
// kept, so an indented file keeps its lines. Any depth of nesting is handled (the
// scanner keeps its own stack). False, with the file unchanged, when the backup cannot
// be written, the file holds no '<' or cannot be read or written.
bool rewriteXmlFileIndented(const EvRmCString& path);
