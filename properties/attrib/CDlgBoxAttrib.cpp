#include "properties/attrib/CDlgBoxAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgChildBox.h"

namespace tk {

CDlgBoxAttrib::CDlgBoxAttrib(const CBoxManager& component, AttribLabelContext context, QWidget* parent)
    : CAttribHost(std::make_unique<CBoxManager>(component), 1012, 32120, false, std::move(context),
                  parent)
{
    setObjectName(QStringLiteral("412"));
    shape_ = new CDlgChildBox(working().record());
    addPage(shape_, 32121);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 32122);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 32123);
    finishPages(kShapeTab);
}

void CDlgBoxAttrib::commitTo(CBoxManager& component)
{
    CopyBoxAttributes(working(), component);
}

bool CDlgBoxAttrib::Edit(CBoxManager& component, AttribLabelContext context, QWidget* parent)
{
    CDlgBoxAttrib dialog(component, std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.commitTo(component);
    return true;
}

} // namespace tk
