#pragma once
// The ellipse dialog: shape, position and general pages over a working copy
// of a ellipse component. The shape tab is selected when it opens.

#include "model/components/EllipseManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildNormal;
class CDlgChildPosition;
class CDlgChildEllipse;

class CDlgEllipseAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kShapeTab = 0, kPositionTab, kGeneralTab };

    CDlgEllipseAttrib(const CEllipseManager& component, AttribLabelContext context, QWidget* parent = nullptr);

    static bool Edit(CEllipseManager& component, AttribLabelContext context, QWidget* parent = nullptr);
    void commitTo(CEllipseManager& component);

    CEllipseManager& working() { return static_cast<CEllipseManager&>(workingManager()); }
    CDlgChildEllipse* shapePage() const { return shape_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

private:
    CDlgChildEllipse* shape_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
