// PnPartAttributeAnswers.h — the answers the attribute bins of pipes and structures give alike: values in the kind asked for, reference names, name handles, counter texts, equation stations and sides.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbObjectId;
class OxGePoint3d;
class PnAttribute;
class PnDbNetworkPartBase;
class IPnAttributeBin;

// Network parts answer many of their ids the same way; the rows of each class's bin
// call these. Values go into the attribute in the form of its own kind: a number into a
// real (or as text into a text kind), an integer into the integer and object kinds, an id
// into the object kinds, a text into the text kinds, a point into the point kinds; an
// answer the kind does not take leaves the value as it is.
class PnPartAttributeAnswers {
public:
  static void putReal(PnAttribute& value, double number);
  static void putInt(PnAttribute& value, std::int32_t number);
  static void putId(PnAttribute& value, const OxDbObjectId& id);
  static void putText(PnAttribute& value, const std::wstring& text);
  static void putPoint(PnAttribute& value, const OxGePoint3d& point);

  // The name of the part's reference surface or alignment (its own bin asked for the
  // reference): true with the name put in, false when there is none or it does not open.
  static bool referenceName(const IPnAttributeBin& bin, bool surface, PnAttribute& value);
  // The part's name as a name handle (a text for a text kind); false for a part without a name.
  static bool nameHandle(const std::wstring& name, PnAttribute& value);
  // Renaming by a handle's name, when the part accepts it: 1 when renamed, else 0.
  static int renameByHandle(PnDbNetworkPartBase& part, const PnAttribute& value);
  // The numbering service's text of a template text under a numbering class; false when
  // there is no text or it does not expand.
  static bool counterText(OxDbDatabase* db, const std::wstring* templateText, int numberingClass, PnAttribute& value);
  // The station the value holds, through the part's reference alignment's equations (the
  // value unchanged without an alignment or equations).
  static void equationStation(const IPnAttributeBin& bin, PnAttribute& value);
  // The side of an offset: none within the tolerance of 0, else the drawing's text of the
  // left (negative) or right side.
  static void offsetSide(double offset, const OxDbDatabase* db, PnAttribute& value);
};
