/*
 * Hands the ellipse dialog's ids to CShapeAttrib, which builds the pages (1234 becomes the object
 * name), and leaves the modal run to runAttribDialog.
 */
#include "properties/attrib/CDlgEllipseAttrib.h"

namespace tk {

CDlgEllipseAttrib::CDlgEllipseAttrib(const CEllipseManager& component, AttribLabelContext context,
                                     QWidget* parent)
    : CShapeAttrib(component, 1234, 1012, 32124, std::move(context), parent)
{
}

bool CDlgEllipseAttrib::Edit(CEllipseManager& component, AttribLabelContext context,
                             QWidget* parent)
{
    return runAttribDialog<CDlgEllipseAttrib>(component, std::move(context), parent);
}

} // namespace tk
