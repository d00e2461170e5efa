// EvTrueSectionBlock.h — the framework's block of a drawing that holds the generated true-section entities.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Every true-section object of a drawing appends its entities to one block of the
// drawing's block table, made on first demand under a name no user block takes.
class EvTrueSectionBlock {
public:
  static constexpr const wchar_t* kBlockName = L"*PnTrueSections";
  // The block's id, made when the drawing has none; null without a drawing or when the
  // block table does not open.
  static OxDbObjectId obtain(OxDbDatabase* db);
};
