// PnFixedRealValue.h — a value object that gives one fixed real, for tests of values computed on request.
#pragma once
#include "pnv/PnAttributeValueObject.h"

namespace pntest {

class FixedRealValue : public PnAttributeValueObject {
public:
  explicit FixedRealValue(double value) : m_value(value) {}
  bool getReal(double& value) const override {
    value = m_value;
    return true;
  }

private:
  double m_value;
};

}  // namespace pntest
