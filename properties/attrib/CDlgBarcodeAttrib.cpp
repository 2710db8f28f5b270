/*
 * Assembles the barcode dialog over a copy of the component and decides whether OK may close it.
 * The pages edit the working record or list, the symbology page draws its preview from both, and
 * commitTo() carries the copy back once the dialog was accepted.
 */
#include "properties/attrib/CDlgBarcodeAttrib.h"

#include "model/components/ComponentFactory.h"
#include "properties/attrib/AttribServices.h"
#include "properties/attrib/BarcodePreview.h"
#include "properties/attrib/CDlgChildNormal.h"
#include "properties/attrib/CDlgChildPosition.h"
#include "properties/attrib/CDlgCodeBarReadability.h"
#include "properties/attrib/CDlgCodeBarType.h"

namespace tk {

CDlgBarcodeAttrib::CDlgBarcodeAttrib(const CCodebarManager& component, AttribLabelContext context,
                                     QWidget* parent)
    : CAttribHost(std::make_unique<CCodebarManager>(component), 1011, 30900, true,
                  std::move(context), parent)
{
    setObjectName(QStringLiteral("396"));
    BarcodeAttributeRecord& rec = working().record();
    // The content is passed as a function, so each call reads the source list as it is then,
    // including edits made on the data-source tab.
    type_ =
        new CDlgCodeBarType(rec, [this] { return previewContent(working().GetDataSourceList()); });
    addPage(type_, 30901);
    readable_ = new CDlgCodeBarReadability(rec);
    addPage(readable_, 30902);
    source_ = addDataSourcePage(30904);
    position_ = new CDlgChildPosition(working());
    addPage(position_, 30905);
    general_ = new CDlgChildNormal(working(), nullptr);
    addPage(general_, 30906);
    connect(readable_, &CAttribPage::recordEdited, type_, &CDlgCodeBarType::refreshPreview);
    // The Tab numbers must follow the order in which the pages are added: kSourceTab is 2 because
    // the data-source page goes in third.
    finishPages(kSourceTab);
}

bool CDlgBarcodeAttrib::validate()
{
    if (!CAttribHost::validate())
        return false;
    const DataSourceList& sources = working().GetDataSourceList();
    if (!contentIsFixed(sources))
        return true;
    // A trial rendering of the working record finds out whether the content can be encoded;
    // variable content has already been let through above.
    const BarcodePreview check = renderBarcodePreview(working().record(), previewContent(sources));
    if (check.refused()) {
        attrib::warn(this, check.error);
        return false;
    }
    return true;
}

void CDlgBarcodeAttrib::commitTo(CCodebarManager& component)
{
    CopyBarcodeAttributes(working(), component);
}

bool CDlgBarcodeAttrib::Edit(CCodebarManager& component, AttribLabelContext context,
                             QWidget* parent)
{
    return runAttribDialog<CDlgBarcodeAttrib>(component, std::move(context), parent);
}

} // namespace tk
