// PnLandLabelText.cpp — label texts from their fields.
#include "land/PnLandLabelText.h"

#include "land/PnDbFeatureLabel.h"
#include "pnv/PnvTextResolver.h"

std::wstring PnLandLabelText::compose(const PnDbFeatureLabel& label, const std::wstring& contents) {
  // Unanswered fields show nothing; the text is shown as written, blanks included.
  PnvTextOptions options;
  options.trim = false;
  return PnvTextResolver::resolve(contents, label, nullptr, options, label.database());
}
