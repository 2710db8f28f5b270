#pragma once
// The data-source page of the text, barcode and RFID dialogs: the ordered list
// of a component's variable-data sources (docs/variable-data.md), the kind box,
// and under them the page of the selected source's kind.
//
// How a host uses it:
//
//   DataSourceList working;                   // the host's working copy
//   DS_GetTextDataSourceList(handle, working);
//   auto* page = new CDlgChildDataSource(working, context, tabs);
//   auto* panel = new CDlgChildMoreSet(panelFrame);
//   connect(page, &CDlgChildDataSource::panelRequested, host,
//           [=](bool wide, DataSourceRecord* r) { host->setWide(wide); panel->bind(r); });
//   connect(page, &CDlgChildDataSource::currentSourceChanged, panel, &CDlgChildMoreSet::bind);
//   ...on OK: DS_SetDataSourceList(handle, working); on Cancel: drop it.
//
// The page edits the list the host passes in, in place, and the list must
// outlive the page. Nobody else changes the list while the page is open: the
// page adds, retypes, deletes and moves sources, and after each such change
// emits currentSourceChanged with the record now selected (or null), so a
// receiver holding a record of the list drops it there. A record pointer is
// good until the next currentSourceChanged.

#include "platform/records/DataSourceRecords.h"
#include "properties/source/DataSourcePageContext.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace tk {

class SourceSubPage;

class CDlgChildDataSource : public QWidget
{
    Q_OBJECT
public:
    // Kinds 7 to 15 are the rows 0 to 8 of the kind box.
    static constexpr int kFirstKind = kSourceScreen;
    static constexpr int kKindCount = 9;

    CDlgChildDataSource(DataSourceList& sources, DataSourcePageContext context,
                        QWidget* parent = nullptr);
    ~CDlgChildDataSource() override;

    // The source of the selected row, null on the "add" row.
    DataSource* currentSource();
    // The selected row, -1 when none.
    int currentRow() const;
    // The page shown under the list (for tests and hosts).
    QWidget* currentSubPage() const;

    void applyTexts();

signals:
    // The processing panel is to be shown for `record` (wide) or hidden
    // (narrow, record null).
    void panelRequested(bool wide, DataSourceRecord* record);
    // After every change of the selection or of the list: the record of the
    // selected source, null on the "add" row.
    void currentSourceChanged(DataSourceRecord* record);
    // An edit of a sub-page took the focus (the symbol picker inserts there).
    void focusedEditChanged(QWidget* edit);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RefreshDataSourceList();
    void SelectSourceRow();
    void ApplyKindSelection();
    void SetSourceKind(int kind);
    void DeleteCurrentSource();
    void MoveSourceUp();
    void MoveSourceDown();
    void ToggleProcessingPanel();
    void showSubPage(int kind);
    void selectRow(int row);

    DataSourceList& sources_;
    DataSourcePageContext context_;
    QTreeWidget* list_;
    QComboBox* kindBox_;
    QPushButton* delete_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* panel_;
    QLabel* kindLabel_;
    QStackedWidget* stack_;
    // The pages of kinds 7 to 15 (kind 12 has the empty page), then the empty page.
    std::array<SourceSubPage*, kKindCount> pages_{};
    SourceSubPage* empty_ = nullptr;
    int currentRow_ = -1;
    bool panelWide_ = false;
    bool refreshing_ = false;
};

} // namespace tk
