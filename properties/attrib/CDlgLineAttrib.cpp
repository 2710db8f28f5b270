#include "properties/attrib/CDlgLineAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgChildLine.h"

namespace tk {

CDlgLineAttrib::CDlgLineAttrib(const CLineManager& component, AttribLabelContext context, QWidget* parent)
    : CAttribHost(std::make_unique<CLineManager>(component), 1013, 32125, false, std::move(context),
                  parent)
{
    setObjectName(QStringLiteral("414"));
    shape_ = new CDlgChildLine(working().record());
    addPage(shape_, 32121);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 32122);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 32123);
    finishPages(kShapeTab);
}

void CDlgLineAttrib::commitTo(CLineManager& component)
{
    CopyLineAttributes(working(), component);
}

bool CDlgLineAttrib::Edit(CLineManager& component, AttribLabelContext context, QWidget* parent)
{
    CDlgLineAttrib dialog(component, std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.commitTo(component);
    return true;
}

} // namespace tk
