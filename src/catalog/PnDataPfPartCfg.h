// PnDataPfPartCfg.h — a part family's configuration: domain, part type, subtype, content type, shape, custom sizing.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class PnDataField;
class PnDataRawTable;

// A view of the family table's configuration constants. Ids are read from and written as
// the vocabularies' names (Domain, PartType, SweptShape for pipes, BoundingShape for
// structures). A setter whose field is missing makes it from the catalog definition and
// adds it to the table's constants. Status codes as the part family's.
class PnDataPfPartCfg {
public:
  PnDataPfPartCfg() = default;
  // Finds the fields as initialize does, reporting nothing.
  explicit PnDataPfPartCfg(PnDataRawTable* table);
  PnDataPfPartCfg(const PnDataPfPartCfg&) = delete;
  PnDataPfPartCfg& operator=(const PnDataPfPartCfg&) = delete;
  virtual ~PnDataPfPartCfg() = default;

  void clear();
  // 15 for a null table; -201 unless domain and part type are among its constants.
  void initialize(int& status, PnDataRawTable* table);

  // -201 absent, -202 not text.
  void getDomain(int& status, std::int32_t& id) const;
  // As getDomain, and -203 when the vocabulary has no part type of that name.
  void getPartType(int& status, std::int32_t& id) const;
  // As getDomain, and -203 for an empty text.
  void getPartSubtype(int& status, EvRmCString& text) const;
  // The shape id by the domain (bounding shape for 2, swept shape for 1, 0 otherwise);
  // 0 without a shape field; -202 when it does not hold text.
  void getPartShape(int& status, std::int32_t& id) const;
  // 1 to 4; 4 for a family with a domain but no content type; -201 for 0 or neither
  // field, -202 not an integer, -204 above 4 (and the field is reset to 0).
  void getContentType(int& status, std::int32_t& value);
  // False with status 0 when absent; -202 when not boolean.
  void getCustomSizing(int& status, bool& value) const;

  void setDomain(std::int32_t id);
  void setPartType(std::int32_t id);
  void setPartSubtype(const EvRmCString& text);
  void setContentType(std::int32_t value);
  // Making the field also sets the table's custom-sizing flag.
  void setCustomSizing(bool value);
  void setPartShape(std::int32_t id);

  PnDataRawTable* getTable() const { return m_table; }

private:
  void bind(PnDataRawTable* table, bool& sawDomain, bool& sawPartType);
  // The field, made and added to the table's constants when missing; null when it
  // cannot be made. `made` tells whether it was.
  PnDataField* obtain(PnDataField*& slot, int contextId, bool* made = nullptr);
  std::int32_t domainOrZero() const;

  PnDataRawTable* m_table = nullptr;
  PnDataField* m_domain = nullptr;
  PnDataField* m_partType = nullptr;
  PnDataField* m_subtype = nullptr;
  PnDataField* m_contentType = nullptr;
  PnDataField* m_shape = nullptr;
  PnDataField* m_customSizing = nullptr;
  std::int32_t m_reserved = 0;
};
