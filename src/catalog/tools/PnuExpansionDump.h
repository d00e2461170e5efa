// PnuExpansionDump.h — diagnostic text files of table expansions: record dumps and table dumps.
#pragma once

#include "ev/EvRmCString.h"

class PnDataExpandedTable;
class PnDataRawTable;
class PnDataRecord;

// What a table expansion did, written for catalog authors as plain text: one line per
// field of a record, or a whole expanded table as semicolon-separated cells. Record dumps
// are written only while dumping is enabled (the module never enables it); table dumps
// always. Files are written whole through a temporary file; a dump whose path does not
// lie inside its folder, or that cannot be written, gives one command-line message and no
// file, and the caller goes on.
class PnuExpansionDump {
public:
  // Which items a record dump writes per field, each followed by the indent.
  struct DumpOptions {
    bool code = true;
    bool description = false;
    bool contextName = false;
    bool index = false;
    bool dataType = false;
    bool usage = false;
    bool dataSource = false;
    bool visible = false;
    bool value = true;
    bool units = false;
    bool refCount = false;
    bool all = false;
    EvRmCString indent = L"    ";
  };

  static void setDumpEnabled(bool enabled);
  static bool isDumpEnabled();
  // The folder of record dumps: the one set last, else the shared content folder of the
  // catalog built last, else "c:\". An empty text forgets the folder set.
  static void setDumpFolder(const EvRmCString& folder);
  static EvRmCString getDumpFolder();

  // One line per field. With `prefixFolder` the file is the dump folder joined with the
  // name and must lie inside that folder; without it the name is the path as given.
  static void dumpRecordToFile(const PnDataRecord& record, const EvRmCString& fileName, const DumpOptions& options,
                               bool prefixFolder);
  // Three heading lines over the first record's fields (descriptions, codes, data
  // sources), then one line of value texts per record, every cell followed by ";"; into
  // the shared content folder of the drawing's current part catalog. Nothing for a table
  // without records or whose first record has no fields.
  static void dumpTableToFile(const PnDataExpandedTable& table, const EvRmCString& fileName);
  static void dumpTableToDefaultFile(const PnDataExpandedTable& table);

  // The value text of the record's part name field (context 203) as one file-name
  // component; "NoName" without such a field.
  static EvRmCString partNameOf(const PnDataRecord& record);
  // The text as one file-name component: path separators, the characters " * : < > ? |
  // and control characters become "_"; "." and ".." become "NoName".
  static EvRmCString fileNameComponent(const EvRmCString& text);
  // The family table's current size record, evaluated, as the drawing's current part
  // catalog builds it; null when it cannot be built.
  static const PnDataRecord* currentSizeRecord(PnDataRawTable& table);
};
