/*
 * Supplies the shared shape dialog with the ids for rectangles and runs it modally through
 * runAttribDialog, which commits only after OK.
 */
#include "properties/attrib/CDlgBoxAttrib.h"

namespace tk {

CDlgBoxAttrib::CDlgBoxAttrib(const CBoxManager& component, AttribLabelContext context,
                             QWidget* parent)
    : CShapeAttrib(component, 412, 1012, 32120, std::move(context), parent)
{
}

bool CDlgBoxAttrib::Edit(CBoxManager& component, AttribLabelContext context, QWidget* parent)
{
    return runAttribDialog<CDlgBoxAttrib>(component, std::move(context), parent);
}

} // namespace tk
