#include "properties/database/DbDialogs.h"

#include "editor/print/DocumentPrintFace.h"
#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelDocument.h"
#include "platform/database/Database.h"
#include "properties/database/CDlgDBWizard.h"
#include "properties/database/CDlgDbSetting.h"

namespace tk {

std::optional<DbConnectionRecord> RunDbWizard(std::vector<std::u16string> takenNames,
                                              QWidget* parent, const DbDialogHooks& hooks)
{
    const DbDialogHooks h = hooks.withDefaults();
    CDlgDBWizard wizard(std::move(takenNames), h, parent);
    if (h.run(wizard) != QDialog::Accepted)
        return std::nullopt;
    return wizard.record();
}

std::optional<std::vector<DbConnectionRecord>>
RunDbSettings(std::vector<DbConnectionRecord> records, QWidget* parent, const DbDialogHooks& hooks)
{
    const DbDialogHooks h = hooks.withDefaults();
    CDlgDbSetting dialog(std::move(records), h, parent);
    if (h.run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.records();
}

bool EditDatabaseSettings(LabelDocument& document, QWidget* parent, const DbDialogHooks& hooks)
{
    std::vector<DbConnectionRecord> copy;
    {
        auto held = document.lock();
        copy = document.connections().copy();
    }
    const auto edited = RunDbSettings(copy, parent, hooks);
    auto held = document.lock();
    if (edited) {
        if (*edited != copy)
            document.modified = true;
        document.connections().replace(*edited);
        // A connection deleted and made again under its name is a new one:
        // the database sources follow the names they hold.
        for (const LabelComponent& c : document.components())
            if (c.manager)
                LinkDatabaseSources(document, *c.manager);
    }
    for (const DbConnectionRecord& r : document.connections().records()) {
        const std::int32_t h = r.get(DbConnectionRecord::Handle);
        DbRecordToAdo(r, h);
        Ado_UpdateRecord(h);
    }
    print::RefreshDocumentContent(document);
    return edited.has_value();
}

} // namespace tk
