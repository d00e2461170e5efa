// PnDataPfValidationContext.h — the state of one run of a part family's checks.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/PnPartValidationError.h"
#include "ev/EvRmCString.h"

// Set by whoever checks a family: where findings go (the list is not owned) and the domain
// and part type under check; the checks keep their own texts and counters here.
class PnDataPfValidationContext {
public:
  PnDataPfValidationContext() = default;

  // No error list, domain and part type 0, texts empty, counters 0 and 1, flag clear.
  void clear() { *this = PnDataPfValidationContext(); }

  std::vector<PnPartValidationError>* getErrorList() const { return m_errors; }
  void setErrorList(std::vector<PnPartValidationError>* errors) { m_errors = errors; }
  std::int32_t getDomain() const { return m_domain; }
  void setDomain(std::int32_t domain) { m_domain = domain; }
  std::int32_t getPartType() const { return m_partType; }
  void setPartType(std::int32_t partType) { m_partType = partType; }
  const EvRmCString& getFirstText() const { return m_firstText; }
  void setFirstText(const EvRmCString& text) { m_firstText = text; }
  const EvRmCString& getSecondText() const { return m_secondText; }
  void setSecondText(const EvRmCString& text) { m_secondText = text; }
  std::int32_t getFirstCounter() const { return m_firstCounter; }
  void setFirstCounter(std::int32_t value) { m_firstCounter = value; }
  std::int32_t getSecondCounter() const { return m_secondCounter; }
  void setSecondCounter(std::int32_t value) { m_secondCounter = value; }
  bool getFlag() const { return m_flag; }
  void setFlag(bool flag) { m_flag = flag; }

private:
  std::vector<PnPartValidationError>* m_errors = nullptr;
  std::int32_t m_domain = 0;
  std::int32_t m_partType = 0;
  EvRmCString m_firstText;
  EvRmCString m_secondText;
  std::int32_t m_firstCounter = 0;
  std::int32_t m_secondCounter = 1;
  bool m_flag = false;
};
