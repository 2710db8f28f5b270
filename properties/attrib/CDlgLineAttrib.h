#pragma once
// The line dialog: shape, position and general pages over a working copy
// of a line component. The shape tab is selected when it opens.

#include "model/components/LineManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildNormal;
class CDlgChildPosition;
class CDlgChildLine;

class CDlgLineAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kShapeTab = 0, kPositionTab, kGeneralTab };

    CDlgLineAttrib(const CLineManager& component, AttribLabelContext context, QWidget* parent = nullptr);

    static bool Edit(CLineManager& component, AttribLabelContext context, QWidget* parent = nullptr);
    void commitTo(CLineManager& component);

    CLineManager& working() { return static_cast<CLineManager&>(workingManager()); }
    CDlgChildLine* shapePage() const { return shape_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

private:
    CDlgChildLine* shape_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
