// PnLabelWriteStep.cpp — upgrading a label for a step of its change handling.
#include "labels/PnLabelWriteStep.h"

#include "land/PnDbFeatureLabel.h"

// Makes the label writable by the first way that works and records which one it was, so the
// destructor undoes just that. A null label, or one already open for write, leaves both flags
// false and nothing to undo.
PnLabelWriteStep::PnLabelWriteStep(PnDbFeatureLabel* label) : m_label(label) {
  if (label == nullptr) {
    m_status = Oxad::eNullEntityPointer;
    return;
  }
  if (label->isWriteEnabled()) {
    m_status = Oxad::eWasOpenForWrite;
    return;
  }
  if (label->assertReadEnabled() == Oxad::eOk && label->upgradeOpen() == Oxad::eOk) {
    m_upgraded = true;
    m_status = Oxad::eOk;
    return;
  }
  OxDbObject* opened = nullptr;
  m_status = oxdbOpenObject(opened, label->objectId(), OxDb::kForWrite);
  m_opened = m_status == Oxad::eOk;
  // m_opened stays true here, so the destructor still closes this open.
  if (m_opened && !label->isWriteEnabled()) m_status = Oxad::eNotOpenForWrite;
}

PnLabelWriteStep::~PnLabelWriteStep() {
  if (m_upgraded) m_label->downgradeOpen();
  if (m_opened) m_label->close();
}
