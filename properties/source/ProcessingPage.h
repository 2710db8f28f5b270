#pragma once
// The base of the four pages of the processing panel. A page is bound to one
// source record and writes each change into it at once; filling its controls
// writes nothing.

#include "platform/records/DataSourceRecords.h"

#include <QWidget>

class QCheckBox;

namespace tk {

class CEditEx;
class CSpinEditEx;

class ProcessingPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProcessingPage(QWidget* parent = nullptr);

    // Null: unbound, every change ignored.
    void bind(DataSourceRecord* record);
    // Shows the bound record's values again.
    void reload();
    virtual void applyTexts() = 0;

protected:
    virtual void load(const DataSourceRecord& record) = 0;
    // The bound record when a change may be written, else null.
    DataSourceRecord* writable() const { return loading_ ? nullptr : record_; }
    void changeEvent(QEvent* event) override;

    // Controls that write one field.
    QCheckBox* check(const char* id, I32Field field);
    CEditEx* countEdit(const char* id, I32Field field);
    CEditEx* textEdit(const char* id, Text16Field field, int maxUnits);
    CSpinEditEx* lengthSpin(int id, I32Field field);

private:
    DataSourceRecord* record_ = nullptr;
    bool loading_ = false;
};

} // namespace tk
