// PnSpanLabelBin.h — the attribute bin both spanning labels answer alike.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class PnAttribute;
class PnAttributeTypeInfo;
class PnDbFeatureLabel;
class PnImpFeatureLabel;
class PnSpanRunSource;

// A spanning label answers the pipe count, every run value (Part of its run, read through
// its source), the stations and the alignment name along its own alignment (else the
// run's), its own alignment reference, the station value of the family base, its style
// and the label base's name attribute (refused over more than one pipe); an id flagged for
// agreement reaches the label base only when the spanned pipes agree on it. How the own
// alignment counts as unusable differs: the plan label refuses one that is set but does
// not resolve, the profile label one that leads into another drawing and does not resolve.
class PnSpanLabelBin {
public:
  enum class Alignment { kPlan, kProfile };

  // The bin's get for the label (open for read) with its implementation and run; 0 when
  // the label answers no value, 1 when it answered (whether or not a value was stored);
  // ids the label does not answer go to the label base.
  static int getAttribute(const PnDbFeatureLabel& label, const PnImpFeatureLabel& imp, const PnSpanRunSource& run,
                          Alignment rule, PnAttribute& attribute, void* context);
  // Whether the pipes disagree on the attribute: one that does not answer it, or answers
  // another value than the first that did; false without pipes.
  static bool pipesDiffer(const std::vector<OxDbObjectId>& pipeIds, const PnAttribute& attribute, void* context);
  // The label base's descriptor adjusted for a spanning label (null stays null).
  static std::unique_ptr<PnAttributeTypeInfo> describe(std::unique_ptr<PnAttributeTypeInfo> base, std::uint32_t id,
                                                       const PnImpFeatureLabel& imp, const PnSpanRunSource& run,
                                                       Alignment rule, OxDbDatabase* db);
};
