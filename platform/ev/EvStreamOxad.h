// EvStreamOxad.h — the framework's draw stream into the host's graphics, as sizing reads it.
#pragma once

class OxDbDatabase;

// Display representations draw through a stream; the kind tells an ordinary drawing from
// a stream that only collects the curves of what is drawn (outline passes). The view
// facts that sizes given relative to the view or to the annotation scale need travel with
// it: the height of the view in drawing units and the style (annotation) scale of the
// view. Drawing itself belongs to the display code that fills the stream.
class EvStreamOxad {
public:
  enum class Kind { eDraw, eCollectCurves };

  explicit EvStreamOxad(Kind kind = Kind::eDraw, OxDbDatabase* db = nullptr) : m_kind(kind), m_db(db) {}

  Kind kind() const { return m_kind; }
  bool collectsCurves() const { return m_kind == Kind::eCollectCurves; }
  // The drawing being drawn (null when the stream draws no drawing's objects).
  OxDbDatabase* database() const { return m_db; }
  void setDatabase(OxDbDatabase* db) { m_db = db; }

  // The height of the view in drawing units (0: unknown).
  double viewHeight() const { return m_viewHeight; }
  void setViewHeight(double height) { m_viewHeight = height; }
  // The annotation scale of the view (1.0 unless the view sets one).
  double styleScale() const { return m_styleScale; }
  void setStyleScale(double scale) { m_styleScale = scale; }

private:
  Kind m_kind;
  OxDbDatabase* m_db;
  double m_viewHeight = 0.0;
  double m_styleScale = 1.0;
};
