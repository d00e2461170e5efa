// PnDbPipeStyleExtension.h — an extension record of a pipe style.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// Older drawings kept the sliced-section components of section views (display
// components 12 and 13, hatch component 2) in one of these beside a pipe style; reading
// the style takes them over and erases the extension. The module never makes one.
// Stored in drawings as "PN_PIPE_STYLE_EXTENSION".
class PnDbPipeStyleExtension : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbPipeStyleExtension)
public:
  ~PnDbPipeStyleExtension() override = default;

  // After the framework's read, components 12 and 13 whose layer or linetype is missing
  // or belongs to another drawing are put on layer "0" with the by-block linetype.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
};
