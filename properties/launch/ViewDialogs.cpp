#include "properties/launch/ViewDialogs.h"

#include "editor/view/LabelView.h"
#include "properties/database/DbDialogs.h"
#include "properties/launch/AttribDialogLaunch.h"

namespace tk {

void InstallViewDialogs(CLabelView& view)
{
    InstallAttributeDialogs(view);
    view.setDbSettingsRunner([](LabelDocument& document, QWidget* parent) {
        return EditDatabaseSettings(document, parent);
    });
}

} // namespace tk
