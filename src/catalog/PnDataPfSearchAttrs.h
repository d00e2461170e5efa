// PnDataPfSearchAttrs.h — a part family's search flags: hidden, placeholder, custom sizing.
#pragma once
#include <cstdint>
#include <optional>

#include "catalog/PnDataRecordDfExt.h"

class PnDataField;
class PnDataRawTable;

// Points at the flag constants (hide part, placeholder, custom sizing) of the family
// table; the catalog information fills it. Owns none of the fields: a flag it adds
// becomes a constant of the table. Status codes as the part family's.
//
// Beside the flags a search may narrow by four optional criteria (domain, part type,
// content type, shape), each unset until its setter stores a value.
class PnDataPfSearchAttrs {
public:
  PnDataPfSearchAttrs() = default;
  PnDataPfSearchAttrs(const PnDataPfSearchAttrs&) = delete;
  PnDataPfSearchAttrs& operator=(const PnDataPfSearchAttrs&) = delete;
  virtual ~PnDataPfSearchAttrs() = default;

  // Forgets the flag fields, the table and the criteria.
  void clear() {
    m_flagFields.removeAll();
    m_table = nullptr;
    m_domain.reset();
    m_partType.reset();
    m_contentType.reset();
    m_shape.reset();
  }

  PnDataRecordDfExt& getFlagFields() { return m_flagFields; }
  const PnDataRecordDfExt& getFlagFields() const { return m_flagFields; }
  PnDataRawTable* getTable() const { return m_table; }
  void setTable(PnDataRawTable* table) { m_table = table; }

  // The first flag field of the context: 0, or -201 (field null) when there is none.
  void findField(int& status, int contextId, PnDataField*& field) const;
  // Sets the boolean flag of the context, adding it (addFlag) when missing. -204 for a
  // context a search cannot match on (isMatchableContextId), nothing changed; 15 without
  // the catalog definition; -211 for a field of that context that is not boolean.
  void setFlag(int& status, int contextId, bool value);
  // Makes the flag field from the catalog definition, sets the value and adds it to the
  // table's constants and to the flag fields. 15 without the catalog definition or a
  // table; the definition's refusal (-211 without a definition of the context); -211,
  // nothing added, when the definition is not boolean.
  void addFlag(int& status, int contextId, bool value);

  // The optional criteria: each setter stores the value and marks the criterion set.
  void setDomainCriterion(std::int32_t domain) { m_domain = domain; }
  void setPartTypeCriterion(std::int32_t partType) { m_partType = partType; }
  void setContentTypeCriterion(std::int32_t contentType) { m_contentType = contentType; }
  void setShapeCriterion(std::int32_t shape) { m_shape = shape; }
  const std::optional<std::int32_t>& getDomainCriterion() const { return m_domain; }
  const std::optional<std::int32_t>& getPartTypeCriterion() const { return m_partType; }
  const std::optional<std::int32_t>& getContentTypeCriterion() const { return m_contentType; }
  const std::optional<std::int32_t>& getShapeCriterion() const { return m_shape; }

private:
  PnDataRecordDfExt m_flagFields;
  std::optional<std::int32_t> m_domain;
  std::optional<std::int32_t> m_partType;
  std::optional<std::int32_t> m_contentType;
  std::optional<std::int32_t> m_shape;
  PnDataRawTable* m_table = nullptr;
};
