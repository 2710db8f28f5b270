#pragma once
// The rectangle dialog: shape, position and general pages over a working copy
// of a rectangle component. The shape tab is selected when it opens.

#include "model/components/BoxManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildNormal;
class CDlgChildPosition;
class CDlgChildBox;

class CDlgBoxAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kShapeTab = 0, kPositionTab, kGeneralTab };

    CDlgBoxAttrib(const CBoxManager& component, AttribLabelContext context, QWidget* parent = nullptr);

    static bool Edit(CBoxManager& component, AttribLabelContext context, QWidget* parent = nullptr);
    void commitTo(CBoxManager& component);

    CBoxManager& working() { return static_cast<CBoxManager&>(workingManager()); }
    CDlgChildBox* shapePage() const { return shape_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

private:
    CDlgChildBox* shape_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
