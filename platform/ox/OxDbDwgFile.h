// OxDbDwgFile.h — the drawing file format: writing, checked reading and inspection.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ox/OxDbHandle.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// Layout (all numbers little-endian; strings are a u32 byte length and UTF-8):
//   header    magic "OXDRAW\r\n" (8 bytes), u32 format version (1), u32 flags (0),
//             u64 handle seed, u64 block table, layer table and named objects
//             dictionary handles (every handle below OxDbHandle::kLimit, the seed at
//             most that)
//   classes   u32 count, then per class: string class name, string drawing-file
//             class name, string application name, i32 proxy flags, i32 drawing
//             version, i32 maintenance version, u32 class flags (bit 0: entity)
//   objects   u32 count, then per object in handle order: u64 handle, u32 class
//             index, u64 owner handle (0: none), i16 object version, u32 item byte
//             count, the items the object filed (each a kind byte and its value)
//   checksum  u32 CRC-32 (IEEE 802.3, reflected, as zlib computes it) of every
//             byte before it
// Erased objects are not written. A reader checks the checksum first, then every
// count and length against the bytes left before it takes or reserves anything.
class OxDbDwgFile {
public:
  static constexpr std::uint32_t kFormatVersion = 1;
  static constexpr std::uint32_t kClassIsEntity = 0x1;

  struct ClassEntry {
    std::wstring className;
    std::wstring dxfName;
    std::wstring appName;
    std::int32_t proxyFlags = 0;
    std::int32_t dwgVersion = 0;
    std::int32_t maintVersion = 0;
    std::uint32_t flags = 0;
  };
  struct RecordInfo {
    OxDbHandle handle;
    std::uint32_t classIndex = 0;
    OxDbHandle owner;
    std::int16_t objectVersion = 0;
    std::size_t offset = 0;       // of the record's first byte in the file
    std::size_t size = 0;         // of the whole record
    std::size_t itemsOffset = 0;  // of the first item byte
    std::size_t itemsSize = 0;
  };
  struct Info {
    std::uint32_t formatVersion = 0;
    OxDbHandle handseed;
    OxDbHandle blockTable, layerTable, namedObjects;
    std::vector<ClassEntry> classes;
    std::vector<RecordInfo> records;
  };

  // The file's bytes for `db`; a filing error of an object stops with its status, and a
  // drawing in which two objects share a handle is eInvalidInput.
  static Oxad::ErrorStatus encode(const OxDbDatabase& db, std::vector<std::uint8_t>& out);
  // Fills an empty database from file bytes; on failure the database may hold
  // part of the objects (the caller clears it).
  static Oxad::ErrorStatus decode(OxDbDatabase& db, const std::uint8_t* data, std::size_t size);
  // Reads the structure (class table and record frames) without making objects.
  static Oxad::ErrorStatus inspect(const std::uint8_t* data, std::size_t size, Info& info);

  static Oxad::ErrorStatus save(const OxDbDatabase& db, const std::filesystem::path& path);
  static Oxad::ErrorStatus read(OxDbDatabase& db, const std::filesystem::path& path);
  static Oxad::ErrorStatus inspectFile(const std::filesystem::path& path, Info& info);

  static std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
  // Where bytes that do not read as a drawing first go wrong, for telling a user: the
  // offset of the piece (the header, a class entry, an object record, the checksum) that
  // runs past the end or does not hold, the checksum itself not compared. `size` when the
  // structure holds (a damage only the checksum sees cannot be placed), 0 when the bytes do
  // not start as a drawing file.
  static std::size_t firstDamagedByte(const std::uint8_t* data, std::size_t size);
};
