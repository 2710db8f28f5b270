#pragma once
// CDlgChildPrinterPara: the printer parameter page, a tab of the page setting
// dialog and of the print dialog. It writes every change at once into the
// host's working page record: paper type (the gap kind), print mode (the
// ribbon), cutter, gap or mark size, density (at most 15), speed (at most 8),
// feed offset, origin and the cut-every count.
//
// Opening shows the record as it is and writes nothing: the stored media
// kind (gap, black mark or continuous) is shown and kept, so a page or print
// dialog closed with OK leaves the media setting as it was.

#include "platform/win/Message.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;

namespace tk {

class CSpinEditEx;
class PageRecord;

class CDlgChildPrinterPara : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    // `page` is the host's working record; it outlives the page.
    explicit CDlgChildPrinterPara(PageRecord* page, QWidget* parent = nullptr);

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;
    void applyTexts();

    // The highest density and speed the printer takes.
    static constexpr int kMaxDensity = 15;
    static constexpr int kMaxSpeed = 8;

    QComboBox* paperTypeCombo() const { return paperType_; } // 1030
    QComboBox* printModeCombo() const { return printMode_; } // 1031
    QComboBox* cutterCombo() const { return cutter_; }       // 1032
    CSpinEditEx* gapEdit() const { return gap_; }            // 1122
    CSpinEditEx* densityEdit() const { return density_; }    // 1123
    CSpinEditEx* offsetEdit() const { return offset_; }      // 1124
    CSpinEditEx* speedEdit() const { return speed_; }        // 1125
    CSpinEditEx* originXEdit() const { return originX_; }    // 1126
    CSpinEditEx* originYEdit() const { return originY_; }    // 1127
    CSpinEditEx* cutEveryEdit() const { return cutEvery_; }  // 1261

signals:
    // Something in the record changed (for a preview or a modified mark).
    void pageChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void load();
    void OnPaperTypeChosen(int index);
    void OnPrintModeChosen(int index);
    void OnCutterChosen(int index);
    void OnValueChanged(int id);
    void OnArrow(int id, bool up);

    PageRecord* page_;
    bool loading_ = false;
    QComboBox* paperType_;
    QComboBox* printMode_;
    QComboBox* cutter_;
    CSpinEditEx* gap_;
    CSpinEditEx* density_;
    CSpinEditEx* offset_;
    CSpinEditEx* speed_;
    CSpinEditEx* originX_;
    CSpinEditEx* originY_;
    CSpinEditEx* cutEvery_;
    QLabel* cutEveryLabel_; // 1260
    // 1193 to 1200 and 1201, in that order.
    std::array<QLabel*, 9> labels_{};
};

} // namespace tk
