// OxGiSvgWriter.h — a display list written as an SVG picture of its plan (x right, y up).
#pragma once
#include <string>
#include <string_view>

#include "win/WinStatus.h"

class OxGeExtents2d;
class OxGiDisplayList;

// The one writer of pictures the host has: polylines, arcs and fills in the colours of
// their colour index (by layer and by block draw in black), pushed clip masks as SVG
// masks over what is drawn until their pop. Plan coordinates are written with y negated,
// so y grows upwards as in the drawing, and the view box is the list's extents with a
// margin. A primitive with a coordinate that is not finite is left out; texts (the
// title) are escaped. The caller names the file; it is written through the safe whole-file
// write (a temporary renamed into place).
class OxGiSvgWriter {
public:
  // The SVG text of the list.
  static std::string toSvg(const OxGiDisplayList& list, std::wstring_view title = {});
  // Writes the text to `path`: the safe write's status.
  static Win::Status write(const OxGiDisplayList& list, std::wstring_view path, std::wstring_view title = {});
  // A framed picture (a view of known extents, such as a section view): the view box is
  // the frame with a margin and the frame is drawn as a rectangle (class "frame"); an
  // invalid or infinite frame is left out and the list's extents are used.
  static std::string toSvg(const OxGiDisplayList& list, std::wstring_view title, const OxGeExtents2d& frame);
  static Win::Status write(const OxGiDisplayList& list, std::wstring_view path, std::wstring_view title,
                           const OxGeExtents2d& frame);
  // The colour of a colour index as "#rrggbb".
  static std::string colorOf(int colorIndex);
  // `text` with &, <, >, " and ' written as references and control characters left out.
  static std::string escape(std::string_view text);

private:
  static std::string render(const OxGiDisplayList& list, std::wstring_view title, const OxGeExtents2d* frame);
};
