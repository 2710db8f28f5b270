#pragma once
// The ellipse dialog: shape, position and general pages over a working copy
// of a ellipse component.
//
//   if (CDlgEllipseAttrib::Edit(component, context, view)) ... the copy is back

#include "properties/attrib/CDlgChildEllipse.h"
#include "properties/attrib/CShapeAttrib.h"

namespace tk {

class CDlgEllipseAttrib
    : public CShapeAttrib<CEllipseManager, CDlgChildEllipse, &CopyEllipseAttributes>
{
    Q_OBJECT
public:
    CDlgEllipseAttrib(const CEllipseManager& component, AttribLabelContext context,
                      QWidget* parent = nullptr);

    // Runs the dialog modally; on OK copies the working copy onto the
    // component and answers true.
    static bool Edit(CEllipseManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
};

} // namespace tk
