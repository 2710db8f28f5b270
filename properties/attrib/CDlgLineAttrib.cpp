/*
 * Hands the line dialog's ids to CShapeAttrib (414 becomes the object name) and leaves the modal
 * run to runAttribDialog.
 */
#include "properties/attrib/CDlgLineAttrib.h"

namespace tk {

CDlgLineAttrib::CDlgLineAttrib(const CLineManager& component, AttribLabelContext context,
                               QWidget* parent)
    : CShapeAttrib(component, 414, 1013, 32125, std::move(context), parent)
{
}

bool CDlgLineAttrib::Edit(CLineManager& component, AttribLabelContext context, QWidget* parent)
{
    return runAttribDialog<CDlgLineAttrib>(component, std::move(context), parent);
}

} // namespace tk
