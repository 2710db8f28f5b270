#pragma once
// The line dialog: shape, position and general pages over a working copy
// of a line component.
//
//   if (CDlgLineAttrib::Edit(component, context, view)) ... the copy is back

#include "properties/attrib/CDlgChildLine.h"
#include "properties/attrib/CShapeAttrib.h"

namespace tk {

class CDlgLineAttrib : public CShapeAttrib<CLineManager, CDlgChildLine, &CopyLineAttributes>
{
    Q_OBJECT
public:
    CDlgLineAttrib(const CLineManager& component, AttribLabelContext context,
                   QWidget* parent = nullptr);

    // Runs the dialog modally; on OK copies the working copy onto the
    // component and answers true.
    static bool Edit(CLineManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
};

} // namespace tk
