/*
 * Assembles the text dialog around its own copy of the component, which commitTo() copies back.
 * The style, general, font and effect pages all receive the same record of that copy, so they edit
 * shared state and not separate values.
 */
#include "properties/attrib/CDlgTextAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildFont.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgChildTextEffect.h"
#include "properties/attrib/CDlgChildTextStyle.h"

namespace tk {

CDlgTextAttrib::CDlgTextAttrib(const CTextManager& component, AttribLabelContext context,
                               QWidget* parent)
    : CAttribHost(std::make_unique<CTextManager>(component), 1010, 30310, true, std::move(context),
                  parent)
{
    setObjectName(QStringLiteral("375"));
    // A reference, not a copy: edits made on a local record would never reach commitTo(), which
    // copies from working().
    TextAttributeRecord& rec = working().record();
    style_ = new CDlgChildTextStyle(rec);
    addPage(style_, 30312);
    source_ = addDataSourcePage(30313);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 30314);
    general_ = new CDlgChildNormal(working(), &rec);
    addPage(general_, 30315);
    // Font and effect have tabs of their own: nothing else edits them here.
    font_ = new CDlgChildFont(rec);
    addPage(font_, 30316);
    effect_ = new CDlgChildTextEffect(rec);
    addPage(effect_, 30317);
    // kSourceTab is 1, the second page added above; the addPage calls and the Tab enum must keep
    // the same order.
    finishPages(kSourceTab);
}

void CDlgTextAttrib::commitTo(CTextManager& component)
{
    CopyTextAttributes(working(), component);
}

bool CDlgTextAttrib::Edit(CTextManager& component, AttribLabelContext context, QWidget* parent)
{
    return runAttribDialog<CDlgTextAttrib>(component, std::move(context), parent);
}

} // namespace tk
