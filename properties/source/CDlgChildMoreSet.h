#pragma once
// The processing panel beside the data-source page: four tabs that edit how
// the text of one source is processed (trim, cut, keep, case, length limits,
// fill, prefix and suffix; docs/variable-data.md section 4). Every change is
// written into the bound record at once.

#include "platform/records/DataSourceRecords.h"

#include <QWidget>

class QTabWidget;

namespace tk {

class CDlgChildDSNormal;
class CDlgChildDSTrim;
class CDlgChildDSMaxLimit;
class CDlgChildDSMinLimit;

class CDlgChildMoreSet : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgChildMoreSet(QWidget* parent = nullptr);

    // The record the pages edit; null leaves them unbound (they then ignore
    // every change). Binding shows the record's values.
    void bind(DataSourceRecord* record);
    DataSourceRecord* record() const { return record_; }

    QTabWidget* tabs() const { return tabs_; }
    void applyTexts();

protected:
    void changeEvent(QEvent* event) override;

private:
    DataSourceRecord* record_ = nullptr;
    QTabWidget* tabs_;
    CDlgChildDSNormal* normal_;
    CDlgChildDSTrim* trim_;
    CDlgChildDSMaxLimit* max_;
    CDlgChildDSMinLimit* min_;
};

} // namespace tk
