// PnvSideText.cpp — side values as text.
#include "pnv/PnvSideText.h"

std::wstring pnvSideText(std::uint32_t sideValue, const OxDbDatabase* /*db*/) {
  switch (sideValue) {
    case 0x18001047:
      return L"Left";
    case 0x18001048:
      return L"Right";
    default:
      return {};
  }
}
