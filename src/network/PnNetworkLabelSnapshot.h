// PnNetworkLabelSnapshot.h — the labels and profile views of a network's parts, kept by part GUID across a copy.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"

// What a network copy (or a refresh of a reference network) records before its parts are
// replaced, keyed by the parts' GUID texts, so the labels can follow the new parts with
// the same GUIDs and those of vanished parts can go. Owned by the caller; a map keeps the
// first entry made for a key.
struct PnNetworkLabelSnapshot {
  // A spanning pipe label: its id, its anchor pipe, its run of pipes and its structures.
  struct SpanningLabel {
    OxDbObjectId labelId;
    OxDbObjectId anchorPipeId;
    std::vector<OxDbObjectId> pipeIds;
    std::vector<OxDbObjectId> structureIds;
  };
  // A part's profile views in its own order, per view the view's entry id (null unless
  // the entry's flag was set) and the labels in that view attached to the part's
  // profile-view part: first pipe and crossing pipe profile labels, then structure ones.
  struct ProfileRecord {
    std::vector<OxDbObjectId> views;
    std::vector<OxDbObjectId> entryIds;
    std::vector<std::pair<std::set<OxDbObjectId>, std::set<OxDbObjectId>>> labelSets;
  };
  // A section label: the GUID text of the part it refers to, and its id.
  struct SectionLabel {
    std::wstring guid;
    OxDbObjectId labelId;
  };

  std::map<std::wstring, std::set<OxDbObjectId>> planLabels;
  std::map<std::wstring, std::vector<SpanningLabel>> spanningLabels;
  std::map<std::wstring, ProfileRecord> profileLabels;
  std::vector<SectionLabel> pipeSectionLabels;
  std::vector<SectionLabel> structureSectionLabels;
};
