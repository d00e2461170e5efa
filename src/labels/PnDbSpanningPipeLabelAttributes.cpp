// PnDbSpanningPipeLabelAttributes.cpp — the attribute bin of spanning pipe plan labels.
#include <algorithm>

#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnSpanLabelBin.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"

namespace {

using Imp = PnImpSpanningPipeLabel;
namespace Id = PnLabelId;
namespace A = PnPipeAttributeId;

}  // namespace

// Connects the spanning label to the attribute system. Reading and describing go through
// PnSpanLabelBin with the plan alignment setting, while writing tries the label's own attributes
// before the feature label's. Listing and accepting are separate: the list comes from the
// implementation's state, whereas acceptance is decided from the id alone and the base's list.
int PnDbSpanningPipeLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  return PnSpanLabelBin::getAttribute(*this, *imp, *imp, PnSpanLabelBin::Alignment::kPlan, attribute, context);
}

int PnDbSpanningPipeLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // A true result means the attribute was handled here and ends the call; otherwise the base
  // decides and its result is returned.
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kPipeLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbSpanningPipeLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return nullptr;
  // The base's description is built first and handed over, so the bin can keep, adjust or replace
  // it.
  return PnSpanLabelBin::describe(PnDbFeatureLabel::getAttributeTypeInfo(id), id, *imp, *imp,
                                  PnSpanLabelBin::Alignment::kPlan, database());
}

void PnDbSpanningPipeLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  // Without read access the caller's list is left as it was.
  if (const Imp* imp = impForRead<Imp>()) PnPlanLabelValues::listOwnIds(*imp, Id::kPipeLabelStyle, true, ids);
}

bool PnDbSpanningPipeLabel::acceptsAttribute(std::uint32_t id) const {
  std::vector<std::uint32_t> base;
  // The qualified call asks the base for its list; an unqualified one would reach this class's own
  // override.
  PnDbFeatureLabel::listAttributeIds(base);
  if (std::find(base.begin(), base.end(), id) != base.end()) return true;
  // Built once and shared by later calls. These two ids come from the pipe's attribute ids, not
  // from the label ids used for the style.
  static const std::vector<std::uint32_t> stationIds{A::kPipeStartStation, A::kPipeEndStation};
  return PnPlanLabelValues::acceptsOwnId(id, Id::kPipeLabelStyle, stationIds);
}
