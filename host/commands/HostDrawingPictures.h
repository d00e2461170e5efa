// HostDrawingPictures.h — the pictures of any drawing: its plan and each of its profile and section views.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"

class OxDbDatabase;

// One picture drawn from a drawing, not yet written: its file name, title, what it holds
// (for the line printed about it), its display list and the frame it is shown in (a view's
// frame; none for the plan, which shows what was drawn).
struct HostPicture {
  std::wstring fileName;
  std::wstring title;
  std::wstring holds;
  OxGiDisplayList list;
  std::optional<OxGeExtents2d> frame;
  std::size_t drawn = 0;  // the objects that drew into it
};

// What `pnhost draw` and the demo draw of a drawing, the same code for both: the plan
// (every network part through its display representation), one picture per profile view
// (its frame, grid and profiles, the parts shown in it and its bands) and one per section
// view (what its sample line cuts, its section pipe networks and its projection parts).
// Views are named by their name (a section view by its sample line's), made safe as a
// file name (other characters become '-', a repeated name gets a number); a view without
// a name by its handle.
class HostDrawingPictures {
public:
  // Section-view content that can be drawn alone (the render test draws each kind).
  enum SectionContent : unsigned { kCutParts = 1, kSectionNetworks = 2, kProjections = 4, kAllSectionContent = 7 };

  static HostPicture plan(OxDbDatabase& db);
  static HostPicture profileView(OxDbDatabase& db, const OxDbObjectId& viewId);
  static HostPicture sectionView(OxDbDatabase& db, const OxDbObjectId& viewId,
                                 unsigned content = kAllSectionContent);
  // The plan, then the profile views, then the section views, in model-space order.
  static std::vector<HostPicture> all(OxDbDatabase& db);
  // A file name part from a view's name: letters, digits, '-', '_' and '.' kept, anything
  // else '-', never starting with '.'; empty for an empty name.
  static std::wstring safeFileName(const std::wstring& name);
  // Writes the picture to `folder`/fileName through the safe whole-file write.
  static bool write(const HostPicture& picture, const std::wstring& folder, std::wstring& path);
};
