// PnResourceStringsLabels.cpp — texts of the labels: class ids, audit message, property names and category.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_labelStrings(getResourceModuleName(), {
    // The COM class ids of the pipe and structure plan labels.
    {1165, L"{F4534612-1630-4DE0-A026-605CDDA8353A}"},
    {1174, L"{01EF4955-2731-440D-92B3-E518461C0D61}"},
    // The pipe and structure section labels'.
    {1167, L"{B83E51D4-27C9-4A06-9E1F-5C4D8A2B7E63}"},
    {1176, L"{4F9D2C18-6A3B-4E75-B0C2-8D1E7F5A3B94}"},
    // The spanning pipe plan label's.
    {1171, L"{7C2B9E41-5D83-4A6F-9B10-3E8D4C2A6F17}"},
    // The spanning pipe profile label's.
    {1172, L"{3E9A5C07-B214-4F8D-A6E3-71C0D95B2F48}"},
    // A label whose own reference alignment names no alignment of the drawing.
    {1727, L"the label's reference alignment cannot be resolved; it is cleared"},
    // The labelled part of a structure label (2053 names a pipe label's).
    {2054, L"Structure"},
    // What a spanning label shows for a run without a reference surface or alignment name.
    {2082, L"<none>"},
    // The heading of a spanning label's listing of its pipes.
    {2209, L"Spanned pipes:\n"},
    // The category the label's own properties are shown under.
    {3305, L"Label"},
});

}  // namespace
