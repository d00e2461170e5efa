// PnLandTableDrawable.h — what a schedule table draws: its grid and its texts, laid out once.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ox/OxGePoint3d.h"

class EvStreamOxad;

// The laid-out picture of a schedule table, made by the table's refresh and kept until
// the next one: the grid's lines and each text at its baseline point. Drawing replays it.
class PnLandTableDrawable {
public:
  struct Text {
    OxGePoint3d position;
    double height = 0.0;
    std::wstring text;
  };

  void addLine(const OxGePoint3d& from, const OxGePoint3d& to) { m_lines.emplace_back(from, to); }
  void addText(const OxGePoint3d& position, double height, std::wstring text) {
    m_texts.push_back({position, height, std::move(text)});
  }
  const std::vector<std::pair<OxGePoint3d, OxGePoint3d>>& lines() const { return m_lines; }
  const std::vector<Text>& texts() const { return m_texts; }

  // Draws the grid and the texts with the stream's current traits; with `highlight` the
  // outer frame is drawn once more over the grid. False when the stream draws nothing.
  bool draw(EvStreamOxad& stream, bool highlight) const;

private:
  std::vector<std::pair<OxGePoint3d, OxGePoint3d>> m_lines;
  std::vector<Text> m_texts;
};
