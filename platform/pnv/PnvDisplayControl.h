// PnvDisplayControl.h — the base module's display test and its verdict on an object's framework link.
#pragma once

class PnImpObj;

// Before parts of a referenced network are drawn, the base module decides through two
// questions: its display test (whether reference display control is on for the kind of
// display asked, argument 0 for plan drawing) and its verdict on the framework link of
// the network's implementation object (whether that object may be shown). The test is
// off and every verdict true unless the base module (or a test) says otherwise.
class PnvDisplayControl {
public:
  static bool displayTest(int kind);
  static void setDisplayTest(bool on);
  // An implementation object has its framework link when it is bound to its database
  // object.
  static bool hasFrameworkLink(const PnImpObj* imp);
  static bool linkVerdict(const PnImpObj* imp);
  // The verdict given to every link from now on.
  static void setLinkVerdict(bool verdict);
};
