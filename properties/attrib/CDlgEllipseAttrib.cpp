#include "properties/attrib/CDlgEllipseAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgChildEllipse.h"

namespace tk {

CDlgEllipseAttrib::CDlgEllipseAttrib(const CEllipseManager& component, AttribLabelContext context, QWidget* parent)
    : CAttribHost(std::make_unique<CEllipseManager>(component), 1012, 32124, false, std::move(context),
                  parent)
{
    setObjectName(QStringLiteral("1234"));
    shape_ = new CDlgChildEllipse(working().record());
    addPage(shape_, 32121);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 32122);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 32123);
    finishPages(kShapeTab);
}

void CDlgEllipseAttrib::commitTo(CEllipseManager& component)
{
    CopyEllipseAttributes(working(), component);
}

bool CDlgEllipseAttrib::Edit(CEllipseManager& component, AttribLabelContext context, QWidget* parent)
{
    CDlgEllipseAttrib dialog(component, std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.commitTo(component);
    return true;
}

} // namespace tk
