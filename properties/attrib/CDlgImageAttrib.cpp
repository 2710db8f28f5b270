/*
 * Assembles the picture dialog around its own copy of the component. The pages are bound to that
 * copy, and commitTo() carries their edits back to the component it is given.
 */
#include "properties/attrib/CDlgImageAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildImageProcess.h"
#include "properties/attrib/CDlgChildImageSource.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"

namespace tk {

CDlgImageAttrib::CDlgImageAttrib(const CPictureManager& component, AttribLabelContext context,
                                 QWidget* parent)
    : CAttribHost(std::make_unique<CPictureManager>(component), 1011, 32140, false,
                  std::move(context), parent)
{
    setObjectName(QStringLiteral("405"));
    // Pages go in following the Tab enum: source 0, position 1, general 2, processing 3. Move an
    // addPage call and the enum must move with it. The caption ids differ from that order:
    // processing has 32142 but comes fourth.
    source_ = new CDlgChildImageSource(working());
    addPage(source_, 32141);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 32143);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 32144);
    // Colour or black and white is kept nowhere else, so it has a tab.
    process_ = new CDlgChildImageProcess(working().record());
    addPage(process_, 32142);
    finishPages(kSourceTab);
}

void CDlgImageAttrib::commitTo(CPictureManager& component)
{
    CopyPictureAttributes(working(), component);
}

bool CDlgImageAttrib::Edit(CPictureManager& component, AttribLabelContext context, QWidget* parent)
{
    return runAttribDialog<CDlgImageAttrib>(component, std::move(context), parent);
}

} // namespace tk
