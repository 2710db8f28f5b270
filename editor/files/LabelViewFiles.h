#pragma once
// Label files and label views: what a work area does to open a file into its
// views and to save them.
//
// Opening decodes the whole file first (LabelFileIo); only a file that
// decoded completely replaces the views' labels, so a damaged file leaves
// every view as it was. Saving collects every view into plain data through
// the component managers' own record writers, encodes it in the form of the
// path's extension and saves it atomically; the views are marked as not
// modified only when the file was written.
//
// LabelViewHost is what the files need of a work area: its list of label
// views, whose first view always exists. LabelViewList stands for the work
// area until the work area itself is built.

#include "editor/files/LabelFileData.h"
#include "editor/files/LabelFileIo.h"
#include "editor/files/PrinterTemplate.h"
#include "editor/view/LabelView.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tk::files {

class LabelViewHost
{
public:
    virtual ~LabelViewHost() = default;
    virtual int viewCount() const = 0;
    virtual CLabelView* view(int index) = 0;
    // A new view after the last one (AddLabelView).
    virtual CLabelView* addView() = 0;
    // Destroys every view but the first.
    virtual void removeViewsAfterFirst() = 0;
    // Whether the warning about what a form cannot store was shown for this
    // label already: it is shown once.
    bool unstoredWarningShown = false;
};

class LabelViewList : public LabelViewHost
{
public:
    // The first view is made at once, as a work area's first view is.
    explicit LabelViewList(QWidget* parent = nullptr);
    ~LabelViewList() override;
    int viewCount() const override { return int(views_.size()); }
    CLabelView* view(int index) override;
    CLabelView* addView() override;
    void removeViewsAfterFirst() override;

private:
    QWidget* parent_;
    std::vector<std::unique_ptr<CLabelView>> views_;
};

// The record a new component of the kind starts with in the engine.
std::vector<std::uint8_t> EngineDefaultAttributes(ComponentKind kind);

// One view as plain data: the page, the print settings, every component as
// its in-memory copy (RFID fields included, which the writers leave out)
// with its content, and the connections.
LabelViewData CollectLabelView(CLabelView& view);
// Every view, and the preview of all of them.
LabelFileData CollectLabelFile(LabelViewHost& host);

// Each view's label at its printer resolution, for the preview.
QImage RenderPreviewOfView(CLabelView& view);

// Replaces the view's label by the decoded one: its page with the settings
// the form takes from the settings store, its print settings (when the form
// holds them), its components made anew in the engine through the managers'
// record readers, its object sources linked again by name, its database
// connections restored. What the user must be told (a database file that
// does not exist) is appended to `notices`.
void ApplyLabelView(const LabelViewData& data, CLabelView& view, LabelFileForm form,
                    QStringList& notices);

// LoadLabelFile: reads the file into the host's views, one view per label of
// the file (every view but the first destroyed first). False with the
// message to show, and every view as it was, when the file cannot be read.
// `isTemplate` is the work area's template flag: a ZRF file clears it, a ZRT
// file sets it, the XML forms leave it as it is.
bool LoadLabelFile(const QString& path, LabelViewHost& host, QString* message,
                   QStringList* notices = nullptr, bool* isTemplate = nullptr);

// Saves the host's views in the form of the path's extension. `warning` gets
// the text about RFID fields or keyboard sources the form cannot store, the
// first time a save of this label meets them. On success every view is not
// modified any more and holds the path.
bool SaveLabelFile(const QString& path, LabelViewHost& host, QString* message,
                   QString* warning = nullptr);

// SaveBinaryFile: one view's stream in a file of its own.
bool SaveBinaryFile(CLabelView& view, const QString& path, QString* message);

// The template of a view: its records, decorations, and its components
// parted into fixed ones and texts and barcodes printed as variables.
TemplateSource TemplateSourceOf(CLabelView& view);

// SavePrinterTemplateAs without its save step: the template beside the
// label file the view was saved as (face 2 for the second view). 1 when the
// label has no path yet, else as SavePrinterTemplate.
int SavePrinterTemplateAs(CLabelView& view, int face, QString* message);

} // namespace tk::files
