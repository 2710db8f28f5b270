/*
 * Looks for one data source other than kSourceScreen among the text, barcode and RFID components
 * and stops at the first hit.
 */
#include "printing/print/PrintLabelFacts.h"

#include "editor/view/LabelDocument.h"

namespace tk {

bool IsLabelSerialised(const LabelDocument& document)
{
    for (const LabelComponent& c : document.components()) {
        if (!c.manager)
            continue;
        const ComponentKind kind = c.manager->kind();
        if (kind != ComponentKind::Text && kind != ComponentKind::Barcode &&
            kind != ComponentKind::Rfid)
            continue;
        // Goes through the whole list, as a varying source may follow a fixed one.
        for (const DataSource& s : c.manager->dataSources())
            if (s.kind() != kSourceScreen)
                return true;
    }
    return false;
}

} // namespace tk
