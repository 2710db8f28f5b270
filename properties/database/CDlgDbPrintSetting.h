#pragma once
// The stepping page of a database connection: the current record, the
// direction, how many labels print per step, the step, and the automatic
// reset with its limit and the record it resets to.
//
// The page edits the record it is bound to, in place, as the user types;
// binding fills the controls without writing anything. The spin arrows step
// a value by one. The settings dialog
// binds it to a record of its own copy of the list.

#include "platform/records/DbConnectionRecord.h"
#include "platform/win/Message.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace tk {

class CSpinEditEx;
class SteppingFields;

class CDlgDbPrintSetting : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    explicit CDlgDbPrintSetting(QWidget* parent = nullptr);

    // The record edited from now on (none: the page edits nothing).
    void bind(DbConnectionRecord* record);
    DbConnectionRecord* record() const { return record_; }

    CSpinEditEx* spin(int controlId) const;
    QComboBox* directionBox() const { return direction_; }
    QCheckBox* autoResetBox() const { return autoReset_; }
    void applyTexts();

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fill();
    void store(int controlId);
    void stepBy(int controlId, int delta);

    DbConnectionRecord* record_ = nullptr;
    SteppingFields* fields_;
    CSpinEditEx* current_;
    CSpinEditEx* frequency_;
    CSpinEditEx* step_;
    CSpinEditEx* limit_;
    CSpinEditEx* resetValue_;
    QComboBox* direction_;
    QCheckBox* autoReset_;
};

} // namespace tk
