// PnSpanLabelMembers.h — the members the plan and the profile spanning label classes share to the letter.
#pragma once
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelCollectors.h"
#include "labels/PnSpanLabelBin.h"
#include "labels/PnSpanLabelReactions.h"
#include "labels/PnSpanValue.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnComClassId.h"

// Both spanning labels keep their run in their implementation (Imp): the entries of its
// pipes, in run order, and of its structures (pipes and structures for the plan label,
// the profile-view parts that draw them for the profile label). Their database objects
// check access (R read, W write) and forward alike:
// - the lists (set, get: emptied first, add, remove: the first entry naming the id,
//   removePart: from the pipes, else from the structures), the walk (updateSpannedParts),
//   the count of spanned pipes (eOk always: 0 without read access) and the drawing flag;
// - the label's own ReferenceAlignment_Xref (get: the null reference without one, false
//   without entry 0; set: the graphics marked out of date, then stored);
// - the COM class id, parsed once per process from the class's kClassIdResource;
// - the collectors (the labels whose feature is the part; every label of the class);
// - the run values' real and text getters (Imp's, PnSpanRunSource) and the agreement test
//   (doSpannedPipesDiffer: a spanned pipe that does not answer the attribute, or answers
//   another value than the first that did, makes them differ);
// - the host's listing followed by the class's listing text;
// - highlighting: the spanned pipes with the label (through the block references its
//   feature is reached by, else each entry itself, opened as Part), and unhighlighted
//   first when a highlighted label is erased.
// PN_DECLARE_SPAN_LABEL_MEMBERS() goes in the class body (after a public:, it leaves the
// access public) and PN_DEFINE_SPAN_LABEL_MEMBERS(LABEL, IMP, PART) in its source file.
// The class declares m_pipesHighlighted, subErase, getSpannedPipesText and its station
// getters itself.
// A change of the run, inside a member: `call` on `imp` when the label is open for write;
// the access status.
#define PN_SPAN_LABEL_WRITE(IMP, call)                                                                              \
  Oxad::ErrorStatus es = Oxad::eOk;                                                                                 \
  if (IMP* imp = impForWrite<IMP>(&es)) call;                                                                       \
  return es;

// The list and its bodies in PN_DEFINE_SPAN_LABEL_MEMBERS have to stay in step: a signature
// changed here must change there too, and a new line needs its closing backslash or the macro ends
// early. The exceptions are the value getters, which the two X-macro lines declare and the class's
// source defines through PN_SPAN_DEFINE_VALUE_GETTER. The three members marked override need a
// base class with matching virtual functions. The members returning a status tell a denied access
// from success, while the remove functions and isPipeSpanned return bool, so false means either no
// access or no such entry.
#define PN_DECLARE_SPAN_LABEL_MEMBERS()                                                                             \
  Oxad::ErrorStatus setPipes(const std::vector<OxDbObjectId>& ids);                                                 \
  Oxad::ErrorStatus setStructures(const std::vector<OxDbObjectId>& ids);                                            \
  Oxad::ErrorStatus getPipes(std::vector<OxDbObjectId>& ids) const;                                                 \
  Oxad::ErrorStatus getStructures(std::vector<OxDbObjectId>& ids) const;                                            \
  Oxad::ErrorStatus addPipe(const OxDbObjectId& id);                                                                \
  Oxad::ErrorStatus addStructure(const OxDbObjectId& id);                                                           \
  bool removePipe(const OxDbObjectId& id);                                                                          \
  bool removeStructure(const OxDbObjectId& id);                                                                     \
  bool removePart(const OxDbObjectId& id);                                                                          \
  Oxad::ErrorStatus updateSpannedParts();                                                                           \
  bool isPipeSpanned(const OxDbObjectId& id) const;                                                                 \
  Oxad::ErrorStatus getSpannedPartCount(int& count) const;                                                          \
  bool showSpannedPipes() const;                                                                                    \
  Oxad::ErrorStatus setShowSpannedPipes(bool show);                                                                 \
  bool getReferenceAlignment(PnvObjectReference& alignment) const;                                                  \
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);                                     \
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;                                                          \
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId, OxDbDatabase* db,         \
                              bool append);                                                                         \
  static bool getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append);                             \
  PN_SPAN_REAL_VALUES(PN_SPAN_DECLARE_REAL_GETTER)                                                                  \
  PN_SPAN_TEXT_VALUES(PN_SPAN_DECLARE_TEXT_GETTER)                                                                  \
  bool doSpannedPipesDiffer(const PnAttribute& attribute, void* context) const;                                     \
  void list() const override;                                                                                       \
  Oxad::ErrorStatus highlight(const OxDbFullSubentPath& path) override;                                             \
  Oxad::ErrorStatus unhighlight(const OxDbFullSubentPath& path) override;                                           \
  bool arePipesHighlighted() const { return m_pipesHighlighted; }                                                   \
  void highlightPipes(const std::vector<OxDbObjectId>& ids, bool on) const;

// Makes one declaration for each entry of PN_SPAN_REAL_VALUES: ## joins the entry to the prefix,
// so an entry Foo gives getFoo(double& out) const. The semicolon belongs to the macro, so entries
// need no separator between them. The definition must use double as Out in
// PN_SPAN_DEFINE_VALUE_GETTER, because another type would define a member the class never
// declared. Standing below the macro that names it does no harm, since the name is looked up where
// the class body expands it.
#define PN_SPAN_DECLARE_REAL_GETTER(name) Oxad::ErrorStatus get##name(double& out) const;
// The text twin of the real getter, for the entries of PN_SPAN_TEXT_VALUES: an entry Foo gives
// getFoo(std::wstring& out) const. An entry must not stand in both lists under one signature, but
// the two parameter types would let one name serve as overloads. In the matching definition a
// label that cannot be read returns the access status and leaves out as the caller passed it, so
// the caller must test the status before using the text; otherwise the status is the
// implementation's own.
#define PN_SPAN_DECLARE_TEXT_GETTER(name) Oxad::ErrorStatus get##name(std::wstring& out) const;

// A run value's getter, for the class's own X-macro of PN_SPAN_REAL_VALUES (Out double) or
// PN_SPAN_TEXT_VALUES (Out std::wstring).
#define PN_SPAN_DEFINE_VALUE_GETTER(LABEL, IMP, name, Out)                                                          \
  Oxad::ErrorStatus LABEL::get##name(Out& out) const {                                                              \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                               \
    const IMP* imp = impForRead<IMP>(&es);                                                                          \
    return imp != nullptr ? imp->get##name(out) : es;                                                               \
  }

// The simple changes expand PN_SPAN_LABEL_WRITE, which holds the return, so nothing placed after
// it in a body would run. The list getters clear ids before asking for access, so a failed read
// yields an empty list, not the caller's old entries. Highlighting builds on that: without read
// access no pipe is touched, yet the flag is still switched and the base class still called.
// subErase takes the highlight off before the base erases, while the pipes can still be listed; an
// unerase (erasing false) goes straight to the base and does not highlight again. IMP must offer
// the forwarded functions under these names.
#define PN_DEFINE_SPAN_LABEL_MEMBERS(LABEL, IMP, PART)                                                              \
  Oxad::ErrorStatus LABEL::setPipes(const std::vector<OxDbObjectId>& ids) {                                         \
    PN_SPAN_LABEL_WRITE(IMP, imp->setPipes(ids))                                                                    \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::setStructures(const std::vector<OxDbObjectId>& ids) {                                    \
    PN_SPAN_LABEL_WRITE(IMP, imp->setStructures(ids))                                                               \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::addPipe(const OxDbObjectId& id) {                                                        \
    PN_SPAN_LABEL_WRITE(IMP, imp->addPipe(id))                                                                      \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::addStructure(const OxDbObjectId& id) {                                                   \
    PN_SPAN_LABEL_WRITE(IMP, imp->addStructure(id))                                                                 \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::updateSpannedParts() {                                                                   \
    PN_SPAN_LABEL_WRITE(IMP, imp->updateSpannedParts())                                                             \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::setShowSpannedPipes(bool show) {                                                         \
    PN_SPAN_LABEL_WRITE(IMP, imp->setShowSpannedPipes(show))                                                        \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::getPipes(std::vector<OxDbObjectId>& ids) const {                                         \
    ids.clear();                                                                                                    \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                               \
    if (const IMP* imp = impForRead<IMP>(&es)) ids = imp->getPipes();                                               \
    return es;                                                                                                      \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::getStructures(std::vector<OxDbObjectId>& ids) const {                                    \
    ids.clear();                                                                                                    \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                               \
    if (const IMP* imp = impForRead<IMP>(&es)) ids = imp->getStructures();                                          \
    return es;                                                                                                      \
  }                                                                                                                 \
  bool LABEL::removePipe(const OxDbObjectId& id) {                                                                  \
    IMP* imp = impForWrite<IMP>();                                                                                  \
    return imp != nullptr && imp->removePipe(id);                                                                   \
  }                                                                                                                 \
  bool LABEL::removeStructure(const OxDbObjectId& id) {                                                             \
    IMP* imp = impForWrite<IMP>();                                                                                  \
    return imp != nullptr && imp->removeStructure(id);                                                              \
  }                                                                                                                 \
  bool LABEL::removePart(const OxDbObjectId& id) {                                                                  \
    IMP* imp = impForWrite<IMP>();                                                                                  \
    return imp != nullptr && imp->removePart(id);                                                                   \
  }                                                                                                                 \
  bool LABEL::isPipeSpanned(const OxDbObjectId& id) const {                                                         \
    const IMP* imp = impForRead<IMP>();                                                                             \
    return imp != nullptr && imp->isPipeSpanned(id);                                                                \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::getSpannedPartCount(int& count) const {                                                  \
    const IMP* imp = impForRead<IMP>();                                                                             \
    count = imp != nullptr ? static_cast<int>(imp->spannedPartCount()) : 0;                                         \
    return Oxad::eOk;                                                                                               \
  }                                                                                                                 \
  bool LABEL::showSpannedPipes() const {                                                                            \
    const IMP* imp = impForRead<IMP>();                                                                             \
    return imp != nullptr && imp->showSpannedPipes();                                                               \
  }                                                                                                                 \
  bool LABEL::getReferenceAlignment(PnvObjectReference& alignment) const {                                          \
    return PnPlanLabelAlignment::get(*this, alignment);                                                             \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::setReferenceAlignment(const PnvObjectReference& alignment) {                             \
    return PnPlanLabelAlignment::set(*this, alignment);                                                             \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::subGetClassID(WinGuid& classId) const {                                                  \
    static std::optional<WinGuid> cached;                                                                           \
    return pnResolveComClassId(kClassIdResource, cached, classId);                                                  \
  }                                                                                                                 \
  bool LABEL::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId, OxDbDatabase* db,         \
                              bool append) {                                                                        \
    return PnPlanLabelCollectors<LABEL>::getLabelsOfPart(ids, featureId, db, append);                               \
  }                                                                                                                 \
  bool LABEL::getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {                            \
    return PnPlanLabelCollectors<LABEL>::getAllLabels(ids, db, append);                                             \
  }                                                                                                                 \
  bool LABEL::doSpannedPipesDiffer(const PnAttribute& attribute, void* context) const {                             \
    const IMP* imp = impForRead<IMP>();                                                                             \
    return imp != nullptr && PnSpanLabelBin::pipesDiffer(imp->spannedPipeIds(), attribute, context);                \
  }                                                                                                                 \
  void LABEL::list() const {                                                                                        \
    PnDbFeatureLabel::list();                                                                                       \
    std::wstring text;                                                                                              \
    if (getSpannedPipesText(text) == Oxad::eOk) OxEdCommandLine::print(text);                                       \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::highlight(const OxDbFullSubentPath& path) {                                              \
    std::vector<OxDbObjectId> pipes;                                                                                \
    getPipes(pipes);                                                                                                \
    highlightPipes(pipes, true);                                                                                    \
    m_pipesHighlighted = true;                                                                                      \
    return PnDbFeatureLabel::highlight(path);                                                                       \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::unhighlight(const OxDbFullSubentPath& path) {                                            \
    std::vector<OxDbObjectId> pipes;                                                                                \
    getPipes(pipes);                                                                                                \
    highlightPipes(pipes, false);                                                                                   \
    m_pipesHighlighted = false;                                                                                     \
    return PnDbFeatureLabel::unhighlight(path);                                                                     \
  }                                                                                                                 \
  Oxad::ErrorStatus LABEL::subErase(bool erasing) {                                                                 \
    if (erasing && m_pipesHighlighted) {                                                                            \
      std::vector<OxDbObjectId> pipes;                                                                              \
      getPipes(pipes);                                                                                              \
      highlightPipes(pipes, false);                                                                                 \
      m_pipesHighlighted = false;                                                                                   \
    }                                                                                                               \
    return PnDbFeatureLabel::subErase(erasing);                                                                     \
  }                                                                                                                 \
  void LABEL::highlightPipes(const std::vector<OxDbObjectId>& ids, bool on) const {                                 \
    PnSpanLabelReactions::highlight<PART>(getFeatureReference().path(), ids, on);                                   \
  }
