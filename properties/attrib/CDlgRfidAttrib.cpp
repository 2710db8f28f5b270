/*
 * Assembles the RFID dialog around its own copy of the component, with pages added in the order of
 * the Tab enum. commitTo() copies the edited state back to the component it is given.
 */
#include "properties/attrib/CDlgRfidAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgChildRfid.h"

#include <QTabWidget>

namespace tk {

CDlgRfidAttrib::CDlgRfidAttrib(const CRfidManager& component, AttribLabelContext context,
                               QWidget* parent)
    : CAttribHost(std::make_unique<CRfidManager>(component), 1037, 0, true, std::move(context),
                  parent)
{
    setObjectName(QStringLiteral("110"));
    setCaptionText(QStringLiteral("RFID"));
    rfid_ = new CDlgChildRfid(working());
    addPage(rfid_, 0);
    // The page was added with caption id 0, so its title is set here as a literal. This has to
    // follow addPage, because setTabText does nothing for an index that has no tab yet.
    tabs()->setTabText(kRfidTab, QStringLiteral("RFID"));
    source_ = addDataSourcePage(30313);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 30314);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 30315);
    finishPages(kSourceTab);
}

void CDlgRfidAttrib::commitTo(CRfidManager& component)
{
    CopyRfidAttributes(working(), component);
}

bool CDlgRfidAttrib::Edit(CRfidManager& component, AttribLabelContext context, QWidget* parent)
{
    return runAttribDialog<CDlgRfidAttrib>(component, std::move(context), parent);
}

} // namespace tk
