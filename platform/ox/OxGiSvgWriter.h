// OxGiSvgWriter.h — a display list written as an SVG picture of its plan (x right, y up).
#pragma once
#include <string>
#include <string_view>

#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "win/WinStatus.h"

class OxGeExtents2d;
class OxGiDisplayList;

// The one writer of pictures the host has: polylines, arcs, fills and texts in the colours
// of their colour index (by layer and by block draw in black), pushed clip masks as SVG
// masks over what is drawn until their pop. Plan coordinates are written with y negated,
// so y (and a view's elevation) grows upwards as in the drawing, and the view box is the
// list's extents with a margin, on a white background, 1,200 pixels wide. What browsers
// and librsvg both render alike is used: every mask has its region given (the view box),
// and strokes are widths in view-box units from the picture's scale (a thin line one pixel
// wide), never non-scaling strokes. A primitive with a coordinate that is not finite is
// left out; texts are escaped. The caller names the file; it is written through the safe
// whole-file write (a temporary renamed into place).
class OxGiSvgWriter {
public:
  static constexpr int kPixelWidth = 1200;

  // Where a list is placed in its picture: the box of what is shown (the frame when one is
  // given), the view box with its margin (SVG coordinates, y down) and the picture's pixel
  // size; tests and tools map drawing points to pixels with it.
  struct Layout {
    bool framed = false;
    OxGePoint2d contentMin, contentMax;
    double viewMinX = 0.0, viewMinY = 0.0, viewWidth = 1.0, viewHeight = 1.0;
    int pixelHeight = 1;
    // The pixel of a drawing point (x right, y down from the picture's top left corner).
    OxGePoint2d toPixel(const OxGePoint3d& point) const;
  };
  // The layout of the list's picture, framed by `frame` when it is given and valid.
  static Layout layoutOf(const OxGiDisplayList& list, const OxGeExtents2d* frame = nullptr);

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
