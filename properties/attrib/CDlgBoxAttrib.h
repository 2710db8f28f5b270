#pragma once
// The rectangle dialog: shape, position and general pages over a working copy
// of a rectangle component.
//
//   if (CDlgBoxAttrib::Edit(component, context, view)) ... the copy is back

#include "properties/attrib/CDlgChildBox.h"
#include "properties/attrib/CShapeAttrib.h"

namespace tk {

class CDlgBoxAttrib : public CShapeAttrib<CBoxManager, CDlgChildBox, &CopyBoxAttributes>
{
    Q_OBJECT
public:
    CDlgBoxAttrib(const CBoxManager& component, AttribLabelContext context,
                  QWidget* parent = nullptr);

    // Runs the dialog modally; on OK copies the working copy onto the
    // component and answers true.
    static bool Edit(CBoxManager& component, AttribLabelContext context, QWidget* parent = nullptr);
};

} // namespace tk
