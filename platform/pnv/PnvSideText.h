// PnvSideText.h — the base module's display texts of the side values labels print.
#pragma once
#include <cstdint>
#include <string>

class OxDbDatabase;

// The text of a side value of the drawing's settings: "Left" for 0x18001047, "Right" for
// 0x18001048, empty for any other value.
std::wstring pnvSideText(std::uint32_t sideValue, const OxDbDatabase* db);
