/*
 * Lends a label document to a print job: the accessors pass straight through, while the variable
 * data has logic of its own. Stepping the serial data and recomputing the content are separate
 * calls, so a new record or serial value shows on the label only once the refresh has run after
 * the step. These calls take no lock themselves; lock() hands the document's to the caller.
 * promptKeyboardData takes that non-recursive lock itself, twice, so it must be entered without
 * it.
 */
#include "editor/print/DocumentPrintFace.h"

#include "editor/view/LabelDocument.h"
#include "model/components/ContentLinks.h"
#include "platform/database/Database.h"
#include "platform/datasource/DataSource.h"

namespace tk::print {

DocumentPrintFace::DocumentPrintFace(LabelDocument& document, KeyboardPrompt prompt,
                                     std::function<void()> repaint, std::uintptr_t statusUser)
    : doc_(document), prompt_(std::move(prompt)), repaint_(std::move(repaint)),
      statusUser_(statusUser)
{
}

std::unique_lock<std::mutex> DocumentPrintFace::lock()
{
    return doc_.lock();
}

PageRecord& DocumentPrintFace::pageRecord()
{
    return doc_.pageRecord();
}

PrintSettingsBlock& DocumentPrintFace::printSettings()
{
    return doc_.printSettings();
}

int DocumentPrintFace::dotsPerMm() const
{
    return doc_.dotsPerMm();
}

std::vector<JqxHandle> DocumentPrintFace::decorationHandles()
{
    return doc_.decorationHandles();
}

std::vector<JqxHandle> DocumentPrintFace::componentHandles()
{
    return doc_.componentHandles();
}

void IncreaseSerialData(LabelDocument& document)
{
    for (const DbConnectionRecord& r : document.connections().records()) {
        const std::int32_t h = r.get(DbConnectionRecord::Handle);
        // The step comes before the read; the other way round the record fetched would still be
        // that of the old position.
        Ado_IncreaseParameter(h);
        Ado_UpdateRecord(h);
    }
    // The library steps its own copy of each list; the manager's copy is
    // taken again at once, so that a later push cannot undo the step.
    for (const LabelComponent& c : document.components())
        if (c.manager)
            c.manager->IncreaseParameters();
}

void RefreshDocumentContent(LabelDocument& document)
{
    for (const LabelComponent& c : document.components()) {
        if (!c.manager)
            continue;
        // Sources first, since the component's content is computed from them. A component without
        // a source manager still has its content refreshed.
        if (c.manager->dataSourceManager())
            DS_UpdateContent(c.manager->dataSourceManager());
        RefreshComponentContent(c.manager.get());
    }
}

void DocumentPrintFace::increaseSerialData()
{
    IncreaseSerialData(doc_);
}

void DocumentPrintFace::refreshContent()
{
    RefreshDocumentContent(doc_);
}

int DocumentPrintFace::promptKeyboardData()
{
    if (!prompt_)
        return 0;
    // The dialog gets the list of every component that has a manager, but only withKeyboard
    // decides whether it opens.
    std::vector<DataSourceList*> lists;
    std::vector<CComponentManager*> withKeyboard;
    {
        auto held = doc_.lock();
        for (const LabelComponent& c : doc_.components()) {
            if (!c.manager)
                continue;
            DataSourceList& list = c.manager->GetDataSourceList();
            lists.push_back(&list);
            for (const DataSource& s : list)
                if (s.kind() == kSourceKeyboard) {
                    withKeyboard.push_back(c.manager.get());
                    // One keyboard source is enough; going on would enter the manager once per
                    // source and push it repeatedly.
                    break;
                }
        }
    }
    if (withKeyboard.empty())
        return 0;
    // The dialog runs without the lock: the view keeps painting meanwhile,
    // and the job, which is the only other user, waits for the answer.
    const int result = prompt_(lists);
    auto held = doc_.lock();
    // A cancelled dialog (-1) pushes nothing, yet the content is still refreshed and the result
    // handed back unchanged.
    if (result == 1)
        for (CComponentManager* m : withKeyboard)
            m->PushAttributes(); // the answers reach the library's copy
    RefreshDocumentContent(doc_);
    return result;
}

void DocumentPrintFace::requestRepaint()
{
    if (repaint_)
        repaint_();
}

} // namespace tk::print
