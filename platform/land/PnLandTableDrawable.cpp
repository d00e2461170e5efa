// PnLandTableDrawable.cpp — replaying a laid-out schedule table.
#include "land/PnLandTableDrawable.h"

#include "ev/EvStreamOxad.h"

bool PnLandTableDrawable::draw(EvStreamOxad& stream, bool highlight) const {
  if (stream.displayList() == nullptr) return false;
  for (const auto& [from, to] : m_lines) stream.line(from, to);
  // The first four lines are the outer frame.
  if (highlight)
    for (std::size_t i = 0; i < m_lines.size() && i < 4; ++i) stream.line(m_lines[i].first, m_lines[i].second);
  for (const Text& text : m_texts) stream.text(text.position, text.height, 0.0, text.text);
  return true;
}
