// PnDataPartLookup.h — one catalog hit: the identity and search attributes of one part family.
#pragma once
#include <algorithm>
#include <cstdint>

#include "ev/EvRmCString.h"

// What the catalog lists about a part family without opening its table: where its table
// is, its description, id and name, and the attributes a search matches on. A new hit has
// every text empty, every id 0 and both flags false.
class PnDataPartLookup {
public:
  PnDataPartLookup() = default;
  PnDataPartLookup(const PnDataPartLookup&) = default;
  PnDataPartLookup& operator=(const PnDataPartLookup&) = default;
  virtual ~PnDataPartLookup() = default;

  // The family's table file: relative to the catalog folder (or, for a folder scan, to
  // the scan's base folder).
  EvRmCString getTableUrl() const { return m_tableUrl; }
  void setTableUrl(const EvRmCString& url) { m_tableUrl = url; }
  EvRmCString getDescription() const { return m_description; }
  void setDescription(const EvRmCString& text) { m_description = text; }
  EvRmCString getPartFamilyId() const { return m_partFamilyId; }
  void setPartFamilyId(const EvRmCString& id) { m_partFamilyId = id; }
  EvRmCString getName() const { return m_name; }
  void setName(const EvRmCString& name) { m_name = name; }
  std::int32_t getDomain() const { return m_domain; }
  void setDomain(std::int32_t domain) { m_domain = domain; }
  std::int32_t getBoundingShape() const { return m_boundingShape; }
  void setBoundingShape(std::int32_t shape) { m_boundingShape = shape; }
  std::int32_t getSweptShape() const { return m_sweptShape; }
  void setSweptShape(std::int32_t shape) { m_sweptShape = shape; }
  std::int32_t getPartType() const { return m_partType; }
  void setPartType(std::int32_t partType) { m_partType = partType; }
  EvRmCString getConnectionTypes() const { return m_connectionTypes; }
  void setConnectionTypes(const EvRmCString& types) { m_connectionTypes = types; }
  EvRmCString getPartSubtype() const { return m_partSubtype; }
  void setPartSubtype(const EvRmCString& subtype) { m_partSubtype = subtype; }
  bool isPlaceholder() const { return m_placeholder; }
  void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }
  bool isHidden() const { return m_hidden; }
  void setHidden(bool hidden) { m_hidden = hidden; }

  // Clears the hit for reuse: the key, the family id, the subtype and the connection
  // types become empty, the domain, both shapes and the part type 0, the placeholder flag
  // false. The family name, the description and the hidden flag stay.
  void reset() {
    m_tableUrl.clear();
    m_partFamilyId.clear();
    m_partSubtype.clear();
    m_connectionTypes.clear();
    m_domain = 0;
    m_boundingShape = 0;
    m_sweptShape = 0;
    m_partType = 0;
    m_placeholder = false;
  }

  // The first folder of the hit's key (its table reference), slashes read as
  // backslashes: "Pipes/Concrete/Box" gives "Pipes"; empty for a key without a folder.
  EvRmCString getKeyFolder() const {
    EvRmCString key = m_tableUrl;
    std::replace(key.begin(), key.end(), L'/', L'\\');
    const std::size_t separator = key.find(L'\\');
    return separator == std::wstring::npos ? EvRmCString() : EvRmCString(key.substr(0, separator));
  }

private:
  EvRmCString m_tableUrl;
  EvRmCString m_description;
  EvRmCString m_partFamilyId;
  EvRmCString m_name;
  std::int32_t m_domain = 0;
  std::int32_t m_boundingShape = 0;
  std::int32_t m_sweptShape = 0;
  std::int32_t m_partType = 0;
  EvRmCString m_connectionTypes;
  EvRmCString m_partSubtype;
  bool m_placeholder = false;
  bool m_hidden = false;
};
