// PnDataQuery.h — what a catalog search asks for: part attributes and wanted field values.
#pragma once
#include <cstdint>

#include "catalog/PnDataRecord.h"
#include "ev/EvRmCString.h"

class PnDataField;

// Everything that asks the part catalog for part families or sizes states it in a query:
// domain (1 pipe, 2 structure), part type, subtype, shape, up to four connection types,
// placeholder and hidden-part filters, one part family, and a search record of field
// values that some size of the family must match. A zero id or an empty text means any.
// A connection type counts only once it has been set; only a reset forgets it.
class PnDataQuery {
public:
  // Filter values of the placeholder and hidden-part filters.
  enum Filter : std::int32_t { eEither = 0, eOnlyMarked = 1, eOnlyUnmarked = 2 };
  static constexpr int kConnectionSlots = 4;

  PnDataQuery();
  PnDataQuery(const PnDataQuery&) = delete;
  PnDataQuery& operator=(const PnDataQuery&) = delete;
  virtual ~PnDataQuery();

  // Ids, shape, connection types and the placeholder filter 0, texts empty, hidden-part
  // filter 2 (hidden families excluded), search record emptied.
  void reset();

  std::int32_t getDomain() const { return m_domain; }
  void setDomain(std::int32_t domain) { m_domain = domain; }
  std::int32_t getPartType() const { return m_partType; }
  void setPartType(std::int32_t partType) { m_partType = partType; }
  std::int32_t getPartShape() const { return m_partShape; }
  void setPartShape(std::int32_t shape) { m_partShape = shape; }
  std::int32_t getPlaceholderFilter() const { return m_placeholderFilter; }
  void setPlaceholderFilter(std::int32_t filter) { m_placeholderFilter = filter; }
  std::int32_t getHiddenFilter() const { return m_hiddenFilter; }
  void setHiddenFilter(std::int32_t filter) { m_hiddenFilter = filter; }
  EvRmCString getPartFamilyId() const { return m_partFamilyId; }
  void setPartFamilyId(const EvRmCString& id) { m_partFamilyId = id; }
  EvRmCString getPartSubtype() const { return m_partSubtype; }
  void setPartSubtype(const EvRmCString& subtype) { m_partSubtype = subtype; }

  std::int32_t getConnectionType1() const { return m_connectionTypes[0]; }
  std::int32_t getConnectionType2() const { return m_connectionTypes[1]; }
  std::int32_t getConnectionType3() const { return m_connectionTypes[2]; }
  std::int32_t getConnectionType4() const { return m_connectionTypes[3]; }
  void setConnectionType1(std::int32_t type) { setConnectionType(1, type); }
  void setConnectionType2(std::int32_t type) { setConnectionType(2, type); }
  void setConnectionType3(std::int32_t type) { setConnectionType(3, type); }
  void setConnectionType4(std::int32_t type) { setConnectionType(4, type); }
  // Slots 1 to 4: whether the slot's connection type has been set and counts.
  bool isConnectionTypeSet(int slot) const;

  PnDataRecord& getSearchRecord() { return m_searchRecord; }
  const PnDataRecord& getSearchRecord() const { return m_searchRecord; }

  // Search fields: each is a new field with a fresh header (context id, its Context
  // vocabulary name, index, code, data type) appended to the search record, which owns it.
  // Without a value: an integer 0 whose header matches any value.
  void addSearchField(int contextId, int index);
  void addSearchField(int contextId, int index, bool value, const EvRmCString& code);
  void addSearchField(int contextId, int index, int value, const EvRmCString& code);
  void addSearchField(int contextId, int index, const EvRmCString& value, const EvRmCString& code);
  // Keeps a text literal from converting to the boolean form.
  void addSearchField(int contextId, int index, const wchar_t* value, const EvRmCString& code) {
    addSearchField(contextId, index, EvRmCString(value), code);
  }
  // A double: units "deg" for the path angle (context 101), none otherwise.
  void addSearchField(int contextId, int index, double value, const EvRmCString& code);
  // A deep copy of the field; nothing for null.
  void addSearchField(const PnDataField* field);

private:
  void setConnectionType(int slot, std::int32_t type);
  PnDataField* appendSearchField(int contextId, int index, std::uint32_t dataType, const EvRmCString& code);

  bool m_connectionTypeSet[kConnectionSlots] = {};
  std::int32_t m_domain = 0;
  std::int32_t m_partType = 0;
  EvRmCString m_partFamilyId;
  EvRmCString m_partSubtype;
  std::int32_t m_partShape = 0;
  std::int32_t m_connectionTypes[kConnectionSlots] = {};
  std::int32_t m_placeholderFilter = eEither;
  std::int32_t m_hiddenFilter = eOnlyUnmarked;
  PnDataRecord m_searchRecord;
};
