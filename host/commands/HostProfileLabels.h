// HostProfileLabels.h — the demo's profile labels: the labels of a profile view, their texts and their drawing.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class EvStreamOxad;
class OxDbDatabase;
class PnDbFeatureLabel;

// The profile view of the laid-out network labels each pipe (name and slope), each
// structure (name and rim) and the pipe that crosses the view (its name where it crosses).
class HostProfileLabels {
public:
  // The profile labels shown in the view: pipe labels, structure labels, crossing labels,
  // each class in id order.
  static std::vector<OxDbObjectId> labels(OxDbDatabase& db, const OxDbObjectId& viewId);
  // Every profile label of the view drawn into the stream (after the view's parts: labels
  // stand on them); how many texts were drawn.
  static std::size_t draw(OxDbDatabase& db, const OxDbObjectId& viewId, EvStreamOxad& stream);
  // The profile view of that name; null when there is none.
  static OxDbObjectId findView(OxDbDatabase& db, const std::wstring& name);
  // The profile-view part of the network part of that name in the view; null when none.
  static OxDbObjectId findPart(const OxDbObjectId& viewId, const std::wstring& name);
  // "pipe", "structure" or "crossing".
  static const wchar_t* kindOf(const PnDbFeatureLabel& label);
};
