#include "properties/launch/AttribDialogLaunch.h"

#include "editor/view/LabelView.h"
#include "model/components/ContentLinks.h"
#include "properties/attrib/CDlgBarcodeAttrib.h"
#include "properties/attrib/CDlgBoxAttrib.h"
#include "properties/attrib/CDlgEllipseAttrib.h"
#include "properties/attrib/CDlgImageAttrib.h"
#include "properties/attrib/CDlgLineAttrib.h"
#include "properties/attrib/CDlgRfidAttrib.h"
#include "properties/attrib/CDlgTextAttrib.h"

#include <memory>

namespace tk {

namespace {

QString nameOf(const CComponentManager& m)
{
    return QString::fromStdU16String(m.component() ? JQX_GetComponentName(m.component())
                                                   : m.GetName());
}

bool showsContent(ComponentKind kind)
{
    return kind == ComponentKind::Text || kind == ComponentKind::Barcode;
}

bool hasSources(ComponentKind kind)
{
    return showsContent(kind) || kind == ComponentKind::Rfid;
}

// The names the component's object sources show.
std::vector<QString> objectNamesOf(const CComponentManager& m)
{
    std::vector<QString> names;
    for (const DataSource& s : m.dataSources())
        if (s.kind() == kSourceObject)
            if (const auto* obj = s.typedAs<ObjectSourceRecord>())
                names.push_back(
                    QString::fromStdU16String(obj->get(ObjectSourceRecord::ObjectName)));
    return names;
}

template <class Dialog, class M> bool runDialog(CLabelView& view, ComponentId id)
{
    LabelDocument& doc = view.document();
    std::unique_ptr<Dialog> dialog;
    {
        auto lock = doc.lock();
        const auto* m = dynamic_cast<const M*>(doc.component(id));
        if (!m)
            return false;
        dialog = std::make_unique<Dialog>(*m, BuildAttribLabelContext(doc, id), &view);
    }
    if (dialog->exec() != QDialog::Accepted)
        return false;
    auto lock = doc.lock();
    auto* m = dynamic_cast<M*>(doc.component(id));
    if (!m)
        return false;
    dialog->commitTo(*m);
    return true;
}

} // namespace

AttribLabelContext BuildAttribLabelContext(const LabelDocument& doc, ComponentId id)
{
    AttribLabelContext context;
    const CComponentManager* self = doc.component(id);
    for (const LabelComponent& c : doc.components()) {
        if (c.id == id)
            continue;
        const QString name = nameOf(*c.manager);
        if (!name.isEmpty())
            context.otherNames.push_back(name);
        if (self && hasSources(self->kind()) && showsContent(c.manager->kind()) &&
            IsInSourceChain(self, c.manager.get()) == 0)
            context.objectCandidates.push_back({name, objectNamesOf(*c.manager)});
    }
    context.connections = doc.connections().copy();
    return context;
}

bool RunAttributeDialog(CLabelView& view, ComponentId id)
{
    ComponentKind kind = ComponentKind::None;
    {
        auto lock = view.document().lock();
        if (const CComponentManager* m = view.document().component(id))
            kind = m->kind();
    }
    switch (kind) {
    case ComponentKind::Text:
        return runDialog<CDlgTextAttrib, CTextManager>(view, id);
    case ComponentKind::Barcode:
        return runDialog<CDlgBarcodeAttrib, CCodebarManager>(view, id);
    case ComponentKind::Rfid:
        return runDialog<CDlgRfidAttrib, CRfidManager>(view, id);
    case ComponentKind::Picture:
        return runDialog<CDlgImageAttrib, CPictureManager>(view, id);
    case ComponentKind::Box:
        return runDialog<CDlgBoxAttrib, CBoxManager>(view, id);
    case ComponentKind::Ellipse:
        return runDialog<CDlgEllipseAttrib, CEllipseManager>(view, id);
    case ComponentKind::Line:
        return runDialog<CDlgLineAttrib, CLineManager>(view, id);
    default:
        return false;
    }
}

void InstallAttributeDialogs(CLabelView& view)
{
    static const char* const kInstalled = "tkAttributeDialogs";
    if (view.property(kInstalled).toBool())
        return;
    view.setProperty(kInstalled, true);
    QObject::connect(&view, &CLabelView::attributesRequested, &view,
                     [v = &view](ComponentId id) { v->EditAttributes(id, RunAttributeDialog); });
}

} // namespace tk
