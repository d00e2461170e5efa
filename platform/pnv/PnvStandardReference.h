// PnvStandardReference.h — one of the base module's standard settings of object-reference attributes.
#pragma once
#include <cstdint>

// Object references of many classes are offered alike (a style of the drawing picked from
// a list, an object of a class that may also be left empty): the base module keeps these
// settings in one table, and a type information names the entry it uses by index.
struct PnvStandardReference {
  int index = -1;
  // How the property display offers the value (PnAttributeTypeInfo::kEntry...).
  int entryMode = 0;
  // Whether the reference may be left empty (the null id shown as "none").
  bool allowsNull = false;
  // Whether only objects of the drawing the referring object lives in are offered.
  bool sameDrawingOnly = true;
};
