// EvStatusMessages.cpp — message texts by status.
#include "ev/EvStatusMessages.h"

// Picks the text for a status: three statuses have their own sentence here, and any other value is
// passed on to Oxad::errorStatusText.
const wchar_t* evStatusMessageText(Oxad::ErrorStatus status) {
  switch (status) {
    case Oxad::eInvalidProfile: return L"The vertical profile does not cover the centreline";
    case Oxad::eNotOnProfile: return L"No profile segment holds the distance";
    case Oxad::eBadDxfSequence: return L"The object is not read from exchange files";
    default: return Oxad::errorStatusText(status);
  }
}
