// PnvFeatureItem.h — one object a feature writer's factory makes: a point, a connection, a body, a property or a property set.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The base module lets objects describe themselves to a feature writer for exchange with
// other applications of the family. The factory hands out items of a few roles, each of
// which takes the setters of its role: a point its coordinates, a connection its invert
// elevation, flow code (1 in, 2 out) and name, a cylinder body its diameter, material and
// wall thickness, a box body its length, width, material and wall thickness, a property
// its name and value, a property set its name, source and properties. A setter an item's
// role does not have is ignored by it. Items are owned by whatever they are then added
// to or set on.
class PnvFeatureItem {
public:
  virtual ~PnvFeatureItem() = default;

  virtual void addCoordinate(double value) = 0;
  virtual void setName(const std::wstring& name) = 0;
  virtual void setValue(const std::wstring& value) = 0;
  virtual void setSource(const std::wstring& source) = 0;
  virtual void setInvertElevation(double elevation) = 0;
  virtual void setFlowCode(unsigned code) = 0;
  virtual void setDiameter(double diameter) = 0;
  virtual void setLength(double length) = 0;
  virtual void setWidth(double width) = 0;
  virtual void setMaterial(const std::wstring& material) = 0;
  virtual void setWallThickness(double thickness) = 0;
  // The properties of a property set (other roles hold none and drop what they are given).
  virtual void addProperty(std::unique_ptr<PnvFeatureItem> property) = 0;
  virtual std::size_t propertyCount() const = 0;
};
