// PnDbPipeStyleExtension.h — an extension record of a pipe style.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// Further display options kept beside a pipe style. Stored in drawings as
// "PN_PIPE_STYLE_EXTENSION".
class PnDbPipeStyleExtension : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbPipeStyleExtension)
public:
  ~PnDbPipeStyleExtension() override = default;
};
