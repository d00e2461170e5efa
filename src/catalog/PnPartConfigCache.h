// PnPartConfigCache.h — the process-wide caches the part configuration fills.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class PnDataRecord;
class PnEnumItemList;

// What the part configuration read at start-up keeps for the network utilities and the
// catalog: the domain-level required and optional parameter records of the pipe and
// structure domains, the configured part types of domains 1, 2, 4 and 5 and the shapes
// of domains 1 and 2 as entry lists, and one record per part type and per shape.
// Everything is created empty when the module is mapped and lives until it is unmapped.
class PnPartConfigCache {
public:
  using RecordCache = std::vector<std::unique_ptr<PnDataRecord>>;

  // The parameter record of domain 1 or 2; null for another domain.
  static PnDataRecord* getParameterRecord(std::uint32_t domain, bool required);
  // Empties the four parameter records; they are read again on next need.
  static void clearParameterRecords();

  // Part-type entries of domain 1, 2, 4 or 5 and shape entries of domain 1 or 2; null otherwise.
  static PnEnumItemList* getPartTypeList(std::uint32_t domain);
  static PnEnumItemList* getShapeList(std::uint32_t domain);

  // Records by part type (domains 1, 2, 4, 5) and by shape (domains 1, 2), each tagged
  // with its id in `shapeTag`; the cache owns them. Null for another domain.
  static RecordCache* getPartTypeRecords(std::uint32_t domain);
  static RecordCache* getShapeRecords(std::uint32_t domain);
};
