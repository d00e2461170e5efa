// EvStringItem.h — one entry of an object's property listing: a label and its value as text.
#pragma once
#include "ev/EvRmCString.h"

struct EvStringItem {
  EvRmCString label;
  EvRmCString value;
};
