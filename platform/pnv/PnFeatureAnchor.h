// PnFeatureAnchor.h — the base module's anchor: a place relative to a feature, described by kind and parameters.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "pnv/PnAttribute.h"

class IPnAttributeBin;
class PnFeatureAnchorDefinition;

// Labels and other dependants hold an anchor to say where they attach: its kind names the
// feature family that reads it, the feature reference names the object, and the declared
// parameters (attribute values by id, in declaration order) say where on it. A plain value.
class PnFeatureAnchor {
public:
  // The anchor of a definition: its kind, its referenced object as feature, and its
  // values as parameters, in their order.
  static PnFeatureAnchor fromDefinition(const PnFeatureAnchorDefinition& definition);

  std::uint32_t kind() const { return m_kind; }
  void setKind(std::uint32_t kind) { m_kind = kind; }
  const OxDbObjectId& featureId() const { return m_featureId; }
  void setFeatureId(const OxDbObjectId& id) { m_featureId = id; }

  bool isEmpty() const { return m_parameters.empty(); }
  void clearParameters() { m_parameters.clear(); }
  // Declares a parameter (its value unset); a declared one is kept as it is.
  void declareParameter(std::uint32_t id);
  // False for a parameter not declared.
  bool setParameter(const PnAttribute& value);
  // Null for a parameter not declared.
  const PnAttribute* findParameter(std::uint32_t id) const;
  const std::vector<PnAttribute>& parameters() const { return m_parameters; }

private:
  std::uint32_t m_kind = 0;
  OxDbObjectId m_featureId;
  std::vector<PnAttribute> m_parameters;
};

// The context an attribute measured at an anchor is evaluated with: the framework's
// mode word for an anchored evaluation and the place, an object's anchor or the anchor
// definition a label reads (either may be null).
struct PnFeatureAnchorContext {
  static constexpr std::uint32_t kAnchoredEvaluation = 0x900;
  std::uint32_t flags = kAnchoredEvaluation;
  const PnFeatureAnchor* anchor = nullptr;
  const PnFeatureAnchorDefinition* definition = nullptr;

  // The framework's evaluation of a value measured at the context's place (value kind
  // 0x20): the bin answers the value with this context, and the value object of an
  // answer gives its real into the value's cache. The bin's answer (0: not answered).
  int evaluate(const IPnAttributeBin& bin, PnAttribute& value) const;
};
