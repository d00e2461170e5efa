// PnvFeatureWriter.h — the base module's feature writer, to which an object describes itself as one feature.
#pragma once
#include <memory>
#include <string>

#include "pnv/PnvFeatureFactory.h"

// One feature: a name and description, a location with elevations, connections, a body
// description and property sets. The writer owns what it is given; how it stores and
// exports it is the writer's.
class PnvFeatureWriter {
public:
  virtual ~PnvFeatureWriter() = default;

  // The factory of the feature's items (reached through the writer's document).
  virtual PnvFeatureFactory& factory() = 0;
  virtual void addConnection(std::unique_ptr<PnvFeatureItem> connection) = 0;
  virtual void addPropertySet(std::unique_ptr<PnvFeatureItem> propertySet) = 0;
  virtual void setLocation(std::unique_ptr<PnvFeatureItem> point) = 0;
  virtual void setBody(std::unique_ptr<PnvFeatureItem> body) = 0;
  virtual void setName(const std::wstring& name) = 0;
  virtual void setDescription(const std::wstring& description) = 0;
  virtual void setRimElevation(double elevation) = 0;
  virtual void setSumpElevation(double elevation) = 0;
};
