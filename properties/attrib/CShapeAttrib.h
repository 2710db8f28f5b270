#pragma once
// What the rectangle, ellipse and line dialogs share: a shape page, the
// position page and the general page over a working copy of the shape, the
// shape tab selected when it opens.

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CAttribHost.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"

#include <QString>

namespace tk {

template <class M, class Page, void (*Copy)(M&, M&)> class CShapeAttrib : public CAttribHost
{
public:
    enum Tab { kShapeTab = 0, kPositionTab, kGeneralTab };

    // The working copy onto the component, as Edit does after OK.
    void commitTo(M& component) { Copy(working(), component); }

    M& working() { return static_cast<M&>(workingManager()); }
    Page* shapePage() const { return shape_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }

protected:
    CShapeAttrib(const M& component, int templateId, int tabControlId, int captionId,
                 AttribLabelContext context, QWidget* parent)
        : CAttribHost(std::make_unique<M>(component), tabControlId, captionId, false,
                      std::move(context), parent)
    {
        setObjectName(QString::number(templateId));
        shape_ = new Page(working().record());
        addPage(shape_, 32121);
        position_ = new CDlgChildPosition(working());
        addPage(position_, 32122);
        general_ = new CDlgChildNormal(working(), nullptr);
        addPage(general_, 32123);
        finishPages(kShapeTab);
    }

private:
    Page* shape_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
};

} // namespace tk
