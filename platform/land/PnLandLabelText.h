// PnLandLabelText.h — the text a label component shows: its contents with each field answered by the label.
#pragma once
#include <string>

class PnDbFeatureLabel;

// A component's contents hold fields "<[AttributeName]>" (names of the base module's
// attribute registry): each is asked of the label's attribute bin in its own value kind
// and written as the drawing's value formatter writes that kind (reals by the attribute's
// precision, texts as they are). A field the registry does not know, or the label does
// not answer, shows as nothing; a field without its closing "]>" is kept as written.
class PnLandLabelText {
public:
  static std::wstring compose(const PnDbFeatureLabel& label, const std::wstring& contents);
};
