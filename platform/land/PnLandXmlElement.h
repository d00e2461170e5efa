// PnLandXmlElement.h — one element of the land module's LandXML document: attributes, coordinates and child elements.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pnv/PnvFeatureItem.h"

class PnLandXmlDocument;

// An element of the document object model the land module writes as LandXML 1.2: its tag,
// its attributes in the order they were first set (a later set replaces the value in
// place), the coordinates of a point element ("north east" as the schema writes points)
// and its child elements. Children may come in any order; the document writes them in
// the order the schema gives the parent's content. Numbers are kept as the shortest text
// that reads back to the same double, whatever the process's locale.
//
// The setters are the roles elements play for network parts (pipes, structures, inverts,
// shapes, pipe flow, points, features and properties); an element takes the setters of
// its tag's role and ignores the others.
class PnLandXmlElement : public PnvFeatureItem {
public:
  PnLandXmlElement(PnLandXmlDocument* document, std::wstring tag);
  ~PnLandXmlElement() override;
  PnLandXmlElement(const PnLandXmlElement&) = delete;
  PnLandXmlElement& operator=(const PnLandXmlElement&) = delete;

  const std::wstring& tag() const { return m_tag; }
  PnLandXmlDocument* document() const { return m_document; }

  // --- Attributes, coordinates and children. ---------------------------------------------
  void setAttributeText(const std::wstring& name, const std::wstring& value);
  void setAttributeNumber(const std::wstring& name, double value);
  // Null for an attribute never set.
  const std::wstring* attribute(const std::wstring& name) const;
  const std::vector<std::pair<std::wstring, std::wstring>>& attributes() const { return m_attributes; }
  const std::vector<double>& coordinates() const { return m_coordinates; }
  // Adds a child (a null child adds nothing).
  void addChild(std::unique_ptr<PnLandXmlElement> child);
  // Replaces the children of the same role (the point of a centre, the one shape or body
  // of a part) by this one.
  void setChild(std::unique_ptr<PnLandXmlElement> child);
  const std::vector<std::unique_ptr<PnLandXmlElement>>& children() const { return m_children; }
  std::vector<const PnLandXmlElement*> childrenTagged(const std::wstring& tag) const;
  // Takes out and deletes the child; false when it is none of this element's.
  bool removeChild(const PnLandXmlElement* child);
  // The shortest round-trip text of a number (C locale).
  static std::wstring numberText(double value);

  // --- Network roles: the alignment it follows and its kind (1 storm, 2 sanitary, 3 water,
  // other codes "other"). ------------------------------------------------------------------
  void setAlignmentReference(const std::wstring& name);
  void setNetworkType(int code);
  // --- Pipe roles. ----------------------------------------------------------------------
  void setDescription(const std::wstring& description);
  void setSlope(double slope);
  void setCenter(std::unique_ptr<PnLandXmlElement> point);
  void addHydraulic(std::unique_ptr<PnLandXmlElement> flow);
  void setStartReference(const std::wstring& name);
  void setEndReference(const std::wstring& name);
  void addShape(std::unique_ptr<PnLandXmlElement> shape);
  // --- Structure roles (dummy structures of free pipe ends). -------------------------------
  // The structure's one numeric value: its rim elevation.
  void setNumericValue(double value);
  void appendInvert(std::unique_ptr<PnLandXmlElement> invert);
  void setShape(std::unique_ptr<PnLandXmlElement> shape);
  // --- Invert roles. --------------------------------------------------------------------
  void setReferencedPipe(const std::wstring& name);
  void setElevation(double elevation);
  // 1 "in", 2 "out".
  void setFlowDirection(unsigned code);
  // --- Shape roles (a circular pipe's diameter; the width of the others). ------------------
  void setThickness(double thickness);
  void setHeight(double height);
  // --- Pipe-flow roles, in the order the schema names them. ---------------------------------
  void setFlowIn(double value);
  void setDepthCritical(double value);
  void setHglDown(double value);
  void setHglUp(double value);
  void setSlopeCritical(double value);
  void setVelocityCritical(double value);

  // --- The feature items' roles. --------------------------------------------------------
  void addCoordinate(double value) override;
  // The name attribute of the role: a Pipe's or Struct's "name", an Invert's "refPipe", a
  // Property's "label", a Feature's "name".
  void setName(const std::wstring& name) override;
  void setValue(const std::wstring& value) override;
  void setSource(const std::wstring& source) override;
  void setInvertElevation(double elevation) override { setElevation(elevation); }
  void setFlowCode(unsigned code) override { setFlowDirection(code); }
  void setDiameter(double diameter) override;
  void setLength(double length) override;
  // "width", the "span" of elliptical and egg-shaped pipes.
  void setWidth(double width) override;
  void setMaterial(const std::wstring& material) override;
  void setWallThickness(double thickness) override { setThickness(thickness); }
  void addProperty(std::unique_ptr<PnvFeatureItem> property) override;
  std::size_t propertyCount() const override;

private:
  PnLandXmlDocument* m_document;
  std::wstring m_tag;
  std::vector<std::pair<std::wstring, std::wstring>> m_attributes;
  std::vector<double> m_coordinates;
  std::vector<std::unique_ptr<PnLandXmlElement>> m_children;
};
