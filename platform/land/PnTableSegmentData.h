// PnTableSegmentData.h — one column of a schedule table: its heading and its content text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class OxDbDwgFiler;

// A column of a schedule table. Its heading heads the column; its content text is the
// text every cell of the column shows, with fields "<[AttributeName]>" that each listed
// object answers. The width is the column's in drawing units.
class PnTableSegmentData {
public:
  PnTableSegmentData() = default;
  PnTableSegmentData(std::wstring heading, std::wstring content, double width = 0.0)
      : m_heading(std::move(heading)), m_content(std::move(content)), m_width(width) {}
  virtual ~PnTableSegmentData() = default;

  // The column's text: the content text with `content`, else the heading.
  const std::wstring& text(bool content) const { return content ? m_content : m_heading; }
  void setHeading(std::wstring heading) { m_heading = std::move(heading); }
  void setContent(std::wstring content) { m_content = std::move(content); }
  double width() const { return m_width; }
  void setWidth(double width) { m_width = width; }

  virtual std::unique_ptr<PnTableSegmentData> clone() const { return std::make_unique<PnTableSegmentData>(*this); }

  // The column record: its kind byte (so a reader makes the right column), heading,
  // content text and width, then what a derived kind adds.
  static constexpr std::uint8_t kPlainColumn = 0;
  static constexpr std::uint8_t kComponentsColumn = 1;
  virtual std::uint8_t columnKind() const { return kPlainColumn; }
  virtual void writeFields(OxDbDwgFiler* filer) const;
  virtual bool readFields(OxDbDwgFiler* filer);

private:
  std::wstring m_heading;
  std::wstring m_content;
  double m_width = 0.0;
};
