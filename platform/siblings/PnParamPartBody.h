// PnParamPartBody.h — the body object the parametric-part module's sweeps hand back.
#pragma once
#include "solid/GkiBody.h"

// Owns one modeler body; callers copy the body out and delete the object through its
// virtual destructor.
class PnParamPartBody {
public:
  explicit PnParamPartBody(GkiBody body) : m_body(std::move(body)) {}
  virtual ~PnParamPartBody() = default;
  PnParamPartBody(const PnParamPartBody&) = delete;
  PnParamPartBody& operator=(const PnParamPartBody&) = delete;

  const GkiBody& body() const { return m_body; }

private:
  GkiBody m_body;
};
