// PnAttributeValueObject.h — a value an attribute computes on request instead of holding it.
#pragma once

// Attributes whose value depends on other data (a flow summed over connected pipes, a
// length read from the geometry) hold one of these instead of a number; readers ask it
// for the value when they need it. Attributes share it by reference.
class PnAttributeValueObject {
public:
  virtual ~PnAttributeValueObject() = default;
  // The value as a real; false when the object cannot give one now.
  virtual bool getReal(double& value) const = 0;
};
