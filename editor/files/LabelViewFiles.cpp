/*
 * Moves labels between the open views and plain label data. Saving snapshots each view under its
 * document's lock, renders the preview and passes the result to the writer. Loading decodes the
 * whole file first, then empties and refills the views: page, components, object links,
 * connections, and last the database links and content. That order matters, because the later
 * steps look up by name what the earlier ones put into the document. ApplyLabelView takes the lock
 * step by step and does not hold it while the view applies the page or connections are restored.
 */
#include "editor/files/LabelViewFiles.h"

#include "editor/files/BinaryLabelFile.h"
#include "editor/files/PreviewImage.h"
#include "editor/print/LabelRender.h"
#include "editor/view/ComponentPlacing.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "platform/database/Database.h"

#include <QFileInfo>

#include <algorithm>

namespace tk::files {

namespace {

QString missingDatabaseMessage()
{
    return QStringLiteral("连接数据库文件不存在，请核对！");
}

// A decoded component made anew in the engine, through a detached manager
// that holds it. RFID fields and unknown kinds are not made.
std::unique_ptr<CComponentManager> makeComponent(const ComponentData& c, float sx, float sy,
                                                 float dots)
{
    // A null result is no error: ApplyLabelView skips the component and goes on with the rest of
    // the label.
    if (AttributeRecordSize(c.kind) == 0)
        return nullptr;
    const auto detached = MakeDetachedComponent(c);
    if (!detached)
        return nullptr;
    auto m = InstantiateComponent(nullptr, *detached, sx, sy, dots);
    // Pictures need this extra step, which works on the engine component and so has to follow its
    // creation.
    if (m && c.kind == ComponentKind::Picture)
        JQX_PreparePicture(m->component());
    return m;
}

// A component can have several sources naming the same other component; the search keeps it in the
// list once, in the order first met.
template <class T> void addOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Every object source of every component linked to the component of its
// name in the same label, both lists kept in step; a component never links
// to itself. Components that took a link push their sources again.
void linkObjectSources(LabelDocument& doc)
{
    // Call this with the document locked and after every component has been added, since a source
    // may name a component that comes later in drawing order.
    for (const LabelComponent& entry : doc.components()) {
        CComponentManager* m = entry.manager.get();
        bool linked = false;
        for (DataSource& src : m->GetDataSourceList()) {
            auto* obj = src.typedAs<ObjectSourceRecord>();
            if (!obj)
                continue;
            const std::u16string name = obj->get(ObjectSourceRecord::ObjectName);
            if (name.empty())
                continue;
            // The first other component with exactly this name wins, and later ones of the same
            // name are ignored. When none matches, the source's link stays as it was.
            for (const LabelComponent& other : doc.components()) {
                CComponentManager* c = other.manager.get();
                if (c == m || c->GetName() != name)
                    continue;
                // The link is a live handle of this run, which a file cannot carry over, so it is
                // set anew on each load.
                obj->set(ObjectSourceRecord::Link, std::uint32_t(c->dataSourceManager()));
                // If A has a source naming B, B enters A's source list and A enters B's dependent
                // list.
                addOnce(m->GetSourceList(), c);
                addOnce(c->GetDependentList(), m);
                linked = true;
                break;
            }
        }
        // Pushed once after all sources were looked at, however many of them were linked.
        if (linked)
            m->PushDataSources();
    }
}

bool databaseFileExists(const DbConnectionRecord& rec)
{
    // An empty path and a path to a folder both count as missing.
    const std::u16string path = rec.get(DbConnectionRecord::Path);
    return !path.empty() && QFileInfo(QString::fromStdU16String(path)).isFile();
}

// The binary form restores every connection and tells of each missing
// database file; the XML form opens the connections only when every file is
// there, and tells once otherwise.
void restoreConnections(LabelDocument& doc, const std::vector<DbConnectionRecord>& records,
                        LabelFileForm form, QStringList& notices)
{
    const bool xml = IsXmlForm(form);
    // True for an empty list too, so a label without connections gives no notice. With three
    // connections and one file missing, the XML form gives one notice and opens none, while a
    // binary form gives one notice and still tries all three.
    const bool allThere = std::all_of(records.begin(), records.end(), databaseFileExists);
    if (xml && !allThere)
        notices << missingDatabaseMessage();
    // Taken by value: the handle is reset and the connection restored on a copy, and the decoded
    // data stays as read.
    for (DbConnectionRecord rec : records) {
        rec.set(DbConnectionRecord::Handle, 0);
        if (!xml && !databaseFileExists(rec))
            notices << missingDatabaseMessage();
        if (!xml || allThere)
            DbRestoreConnection(rec);
        // The record is kept even when its database was not opened, so the label does not lose the
        // connection. The lock covers only the append, not the database work above.
        auto lock = doc.lock();
        doc.connections().append(rec);
    }
}

// The record the engine gives a component it adds, read from one added and
// released at once.
template <class R>
std::vector<std::uint8_t> defaultsOf(JqxHandle (*add)(JqxDevice*, float, float),
                                     R* (*get)(JqxHandle))
{
    // The bytes are copied out before the component is released, so the result does not depend on
    // its lifetime. The result is empty when the engine gives no record.
    const JqxHandle h = add(nullptr, 0, 0);
    std::vector<std::uint8_t> out;
    if (const R* r = get(h))
        out.assign(r->bytes().begin(), r->bytes().end());
    if (h)
        JQX_ReleaseComponent(h);
    return out;
}

} // namespace

// The list starts with one view, which LoadLabelFile relies on when it fills view 0.
LabelViewList::LabelViewList(QWidget* parent) : parent_(parent)
{
    addView();
}

LabelViewList::~LabelViewList() = default;

CLabelView* LabelViewList::view(int index)
{
    return index >= 0 && index < int(views_.size()) ? views_[std::size_t(index)].get() : nullptr;
}

CLabelView* LabelViewList::addView()
{
    views_.push_back(std::make_unique<CLabelView>(parent_));
    views_.back()->OnInitialUpdate();
    return views_.back().get();
}

void LabelViewList::removeViewsAfterFirst()
{
    // Shrinking destroys the later views, so pointers to them from view() or addView() must not be
    // used afterwards.
    if (views_.size() > 1)
        views_.resize(1);
}

// LoadLabelFile hands this to the XML decoder as its source of default attributes. A kind not
// listed here yields an empty vector.
std::vector<std::uint8_t> EngineDefaultAttributes(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return defaultsOf(&JQX_AddText, &JQX_GetTextAttrib);
    case ComponentKind::Barcode:
        return defaultsOf(&JQX_AddCodebar, &JQX_GetCodebarAttrib);
    case ComponentKind::Line:
        return defaultsOf(&JQX_AddLine, &JQX_GetLineAttrib);
    case ComponentKind::Box:
        return defaultsOf(&JQX_AddBox, &JQX_GetBoxAttrib);
    case ComponentKind::Ellipse:
        return defaultsOf(&JQX_AddEllipse, &JQX_GetEllipseAttrib);
    case ComponentKind::Picture:
        return defaultsOf(&JQX_AddPicture, &JQX_GetPictureAttrib);
    default:
        return {};
    }
}

// One lock spans the whole snapshot, so page, components and connections belong to the same state
// of the label.
LabelViewData CollectLabelView(CLabelView& view)
{
    LabelDocument& doc = view.document();
    auto lock = doc.lock();
    LabelViewData data;
    data.page = doc.page();
    data.printSettings = doc.printSettings();
    for (const LabelComponent& entry : doc.components()) {
        CComponentManager& m = *entry.manager;
        ComponentData c = SnapshotComponent(m);
        // Only kinds with data sources have their current content fetched from the engine; for
        // others the snapshot is taken as it is.
        if (KindHasDataSources(c.kind))
            JQX_GetContent(m.component(), &c.content);
        data.components.push_back(std::move(c));
    }
    data.connections = doc.connections().copy();
    return data;
}

QImage RenderPreviewOfView(CLabelView& view)
{
    LabelDocument& doc = view.document();
    // The handles gathered below still belong to the document's managers, so the lock is held
    // until the rendering is done.
    auto lock = doc.lock();
    std::vector<JqxHandle> decorations;
    for (const DecorationEntry& d : doc.decorations())
        if (d.picture)
            decorations.push_back(d.picture->component());
    std::vector<JqxHandle> components;
    for (const LabelComponent& c : doc.components())
        components.push_back(c.manager->component());
    const QImage image =
        print::RenderLabelBitmap(doc.pageRecord(), doc.dotsPerMm(), decorations, components);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_Grayscale8);
}

// Views and images are gathered in the same order, and a view whose rendering came out null still
// adds its null image. Each view is locked on its own, not all together.
LabelFileData CollectLabelFile(LabelViewHost& host)
{
    LabelFileData file;
    std::vector<QImage> images;
    for (int i = 0; i < host.viewCount(); ++i) {
        CLabelView* view = host.view(i);
        file.views.push_back(CollectLabelView(*view));
        images.push_back(RenderPreviewOfView(*view));
    }
    file.preview = EncodePreview(ComposePreviewImage(images));
    return file;
}

void ApplyLabelView(const LabelViewData& data, CLabelView& view, LabelFileForm form,
                    QStringList& notices)
{
    LabelDocument& doc = view.document();
    // The stored settings are laid over a copy of the page, leaving the decoded data unchanged.
    CPage page = data.page;
    PageRecord rec = page.record();
    if (form == LabelFileForm::Binary || form == LabelFileForm::BinaryTemplate)
        ApplyStoredSettingsBinary(rec);
    else
        ApplyStoredSettingsXml(rec);
    page.setRecord(rec);

    view.ReleaseLabelContents();
    {
        auto lock = doc.lock();
        doc.connections().clear();
        if (data.printSettings)
            doc.printSettings() = *data.printSettings;
    }
    view.ApplyPageRecord(page, IsXmlForm(form) ? CLabelView::DecorationRule::XmlFile
                                               : CLabelView::DecorationRule::View);
    {
        auto lock = doc.lock();
        // The dots and the view's scales are read only now, after the new page has been applied.
        const float dots = float(doc.dotsPerMm());
        for (const ComponentData& c : data.components)
            if (auto m = makeComponent(c, view.scaleX(), view.scaleY(), dots))
                doc.addComponent(std::move(m));
        linkObjectSources(doc);
    }
    // Connections must be in the document before the loop below, where database sources look for
    // them.
    restoreConnections(doc, data.connections, form, notices);
    {
        auto lock = doc.lock();
        for (const LabelComponent& entry : doc.components()) {
            // Its database sources find their connections here by name.
            LinkDatabaseSources(doc, *entry.manager);
            entry.manager->PushAttributes();
            RefreshComponentContent(entry.manager.get());
        }
        // Marked clean as the last change to the document, so that a freshly loaded label does not
        // count as edited.
        doc.history().markClean(doc);
    }
    view.viewport()->update();
}

bool LoadLabelFile(const QString& path, LabelViewHost& host, QString* message, QStringList* notices,
                   bool* isTemplate)
{
    // View 0 is used without a check further down, so a host without views is refused; the message
    // is not set in this case.
    if (host.viewCount() == 0)
        return false;
    XmlDecodeOptions options;
    options.attributeDefaults = EngineDefaultAttributes;
    LabelFileData data;
    // Up to here no view has been changed, so a file that cannot be read leaves the open labels
    // alone.
    if (!ReadLabelFile(path, data, message, options))
        return false;
    const LabelFileForm form = LabelFileFormOf(path);
    QStringList told;
    // The first view is reused and the others are made anew. Loading a one-label file over two
    // open labels leaves one view; a two-label file refills view 0 and adds a second.
    host.removeViewsAfterFirst();
    for (std::size_t i = 0; i < data.views.size(); ++i) {
        CLabelView* view = i == 0 ? host.view(0) : host.addView();
        ApplyLabelView(data.views[i], *view, form, told);
    }
    if (data.extraLabelsDropped)
        told << QStringLiteral("文件中的标签多于两个，只读取了前两个。");
    for (int i = 0; i < host.viewCount(); ++i) {
        LabelDocument& doc = host.view(i)->document();
        auto lock = doc.lock();
        doc.setFilePath(path.toStdU16String());
    }
    // Allows the warning about unstored content to be given once more for the newly loaded label.
    host.unstoredWarningShown = false;
    // Two missing databases add the same text twice; the user gets it once.
    told.removeDuplicates();
    if (notices)
        *notices = told;
    // The binary forms set the work area's template flag; the XML forms
    // leave it as it was.
    if (isTemplate && form == LabelFileForm::Binary)
        *isTemplate = false;
    if (isTemplate && form == LabelFileForm::BinaryTemplate)
        *isTemplate = true;
    return true;
}

bool SaveLabelFile(const QString& path, LabelViewHost& host, QString* message, QString* warning)
{
    const LabelFileForm form = LabelFileFormOf(path);
    const LabelFileData data = CollectLabelFile(host);
    if (warning)
        warning->clear();
    const QString unstored = UnstoredContentWarning(data, form);
    // The warning is handed out only the first time; later saves return it empty until another
    // file is loaded.
    if (!unstored.isEmpty() && !host.unstoredWarningShown) {
        host.unstoredWarningShown = true;
        if (warning)
            *warning = unstored;
    }
    // A failed save returns before the loop below, so the labels keep their unsaved state and
    // their former path.
    if (!WriteLabelFile(path, data, message))
        return false;
    for (int i = 0; i < host.viewCount(); ++i) {
        LabelDocument& doc = host.view(i)->document();
        auto lock = doc.lock();
        doc.history().markClean(doc);
        doc.setFilePath(path.toStdU16String());
    }
    return true;
}

// Writes one view's stream without a preview block, whatever the extension, and changes neither
// the document's path nor its clean mark.
bool SaveBinaryFile(CLabelView& view, const QString& path, QString* message)
{
    const std::vector<std::uint8_t> bytes = EncodeBinaryLabel(CollectLabelView(view));
    return SaveFileAtomically(path, bytes, message);
}

// The handles in the result still belong to the view's document, so use the result before the
// label's contents are released or replaced.
TemplateSource TemplateSourceOf(CLabelView& view)
{
    LabelDocument& doc = view.document();
    auto lock = doc.lock();
    TemplateSource source;
    source.page = doc.pageRecord();
    source.settings = doc.printSettings();
    source.dotsPerMm = doc.dotsPerMm();
    for (const DecorationEntry& d : doc.decorations())
        if (d.picture)
            source.decorations.push_back(d.picture->component());
    for (const LabelComponent& entry : doc.components()) {
        const CComponentManager& m = *entry.manager;
        // Kinds without data sources go to the fixed group without being asked. Both groups keep
        // the drawing order within themselves.
        if (KindHasDataSources(m.kind()) && m.IsPrintVariable())
            source.variableComponents.push_back(m.component());
        else
            source.fixedComponents.push_back(m.component());
    }
    return source;
}

int SavePrinterTemplateAs(CLabelView& view, int face, QString* message)
{
    QString labelPath;
    {
        // This scope ends the lock before TemplateSourceOf takes it again.
        auto lock = view.document().lock();
        labelPath = QString::fromStdU16String(view.document().filePath());
    }
    // The template's path is derived from the label's, so a label without a file path gives 1 and
    // leaves the message untouched.
    if (labelPath.isEmpty())
        return 1;
    return SavePrinterTemplate(PrinterTemplatePath(labelPath, face), TemplateSourceOf(view),
                               message);
}

} // namespace tk::files
