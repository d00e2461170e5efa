// PnuValidationText.h — the texts of validation reports: file titles, GUID texts, report file names, HTML.
#pragma once
#include "ev/EvRmCString.h"

// The name part of a path: no drive, folder or extension ("C:\a\b.c.xml" gives "b.c").
// The text is kept as it is (no narrowing to a code page), so distinct titles stay distinct.
EvRmCString getFileTitle(const EvRmCString& path);
// A new GUID in registry form without braces (36 characters); empty when none can be made.
EvRmCString makeGuidBstr();

// A family name made one file-name component of a report file: what sanitizeCatalogName
// replaces, path separators and control characters become "_", blanks at the ends go;
// an empty name, "." and ".." become "NoName".
EvRmCString makeReportFileName(const EvRmCString& name);

// Text for HTML content and attribute values: & < > " and ' as character references.
EvRmCString escapeHtmlText(const EvRmCString& text);
// The "file://" URL of a local path, taken canonical: "/" separators, every byte of its
// UTF-8 form but letters, digits, "-", ".", "_", "~" and "/" percent-encoded.
EvRmCString makeFileUrl(const EvRmCString& path);
