// PnDataPfValidationContext.h — the state of one run of a part family's checks.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class PnDataRawTable;
class PnPartValidationErrorArray;

// One per part family, reset at the start of every validation: where findings go and the
// table under check (neither owned), the domain, part type and content type read from the
// family's configuration, and the part name and part ID the catalog field checks read
// (kept until the next reset). The size row index, counter and flag are set for the
// sequence but read by no check.
class PnDataPfValidationContext {
public:
  PnDataPfValidationContext() = default;

  // No error array or table, ids 0, texts empty, size row index 0, counter 1, flag clear.
  void clear() { *this = PnDataPfValidationContext(); }

  PnPartValidationErrorArray* getErrorList() const { return m_errors; }
  void setErrorList(PnPartValidationErrorArray* errors) { m_errors = errors; }
  PnDataRawTable* getTable() const { return m_table; }
  void setTable(PnDataRawTable* table) { m_table = table; }
  std::int32_t getDomain() const { return m_domain; }
  void setDomain(std::int32_t domain) { m_domain = domain; }
  std::int32_t getPartType() const { return m_partType; }
  void setPartType(std::int32_t partType) { m_partType = partType; }
  const EvRmCString& getPartName() const { return m_partName; }
  void setPartName(const EvRmCString& text) { m_partName = text; }
  const EvRmCString& getPartId() const { return m_partId; }
  void setPartId(const EvRmCString& text) { m_partId = text; }
  std::int32_t getSizeRowIndex() const { return m_sizeRowIndex; }
  void setSizeRowIndex(std::int32_t value) { m_sizeRowIndex = value; }
  std::int32_t getCounter() const { return m_counter; }
  void setCounter(std::int32_t value) { m_counter = value; }
  std::int32_t getContentType() const { return m_contentType; }
  void setContentType(std::int32_t value) { m_contentType = value; }
  bool getFlag() const { return m_flag; }
  void setFlag(bool flag) { m_flag = flag; }

private:
  PnPartValidationErrorArray* m_errors = nullptr;
  PnDataRawTable* m_table = nullptr;
  std::int32_t m_domain = 0;
  std::int32_t m_partType = 0;
  EvRmCString m_partName;
  EvRmCString m_partId;
  std::int32_t m_sizeRowIndex = 0;
  std::int32_t m_counter = 1;
  std::int32_t m_contentType = 0;
  bool m_flag = false;
};
