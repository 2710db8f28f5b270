#pragma once
// CDlgChildPage: the paper page of the page setting dialog. It edits the
// dialog's working page record in place: the paper width and height (as
// entered, up to 115 mm, and the printable size, at most 104 mm across the
// print head), the orientation, the resolution and two-part editing. Each
// change of the size tells the host (WM_PAGE_PREVIEW_RESIZED or
// WM_PAGE_PREVIEW_CHANGED) so that it repaints the preview.
//
// Opening fills the controls without writing anything into the record.

#include "platform/win/Message.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace tk {

class CSpinEditEx;
class PageRecord;

class CDlgChildPage : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    // `page` is the host's working record; `host` receives the preview
    // messages.
    CDlgChildPage(PageRecord* page, QObject* host, QWidget* parent = nullptr);

    // Apply the page to every label of the file (read by the caller after OK).
    bool applyToAll() const { return applyToAll_ != 0; }
    // Two-part editing is checked.
    bool twoPartShown() const { return twoPartShown_ != 0; }

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;
    void applyTexts();

    CSpinEditEx* widthEdit() const { return width_; }      // 1117
    CSpinEditEx* heightEdit() const { return height_; }    // 1118
    CSpinEditEx* dpiEdit() const { return dpi_; }          // 1120
    QComboBox* sizeCombo() const { return size_; }         // 1030
    QComboBox* dpiCombo() const { return dpiCombo_; }      // 1031
    QRadioButton* portrait() const { return portrait_; }   // 1016
    QRadioButton* landscape() const { return landscape_; } // 1017
    QCheckBox* twoPartBox() const { return twoPart_; }     // 1038
    QCheckBox* applyToAllBox() const { return applyAll_; } // 1037

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void OnPaperSizeChosen(int index);
    void OnDpiChosen(int index);
    void OnPaperValueChanged(int id);
    void OnArrow(int id, bool up);
    void OnOrientationChosen(bool landscape);
    void OnTwoPartClicked();
    // Writes one edge from the value typed or stepped: false when the
    // record already held it.
    bool writeEdge(bool width, float value);
    void readOrientation();
    void tellHost(win::MessageId message);

    PageRecord* page_;
    QObject* host_;
    std::int32_t applyToAll_ = 0;
    std::int32_t twoPartShown_ = 0;
    bool loading_ = false;
    bool focusWidthOnShow_ = false;

    CSpinEditEx* width_;
    CSpinEditEx* height_;
    CSpinEditEx* dpi_;
    QComboBox* size_;
    QComboBox* dpiCombo_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QCheckBox* twoPart_;
    QCheckBox* applyAll_;
    QLabel* sizeGroup_;   // 1177
    QLabel* widthLabel_;  // 1115
    QLabel* heightLabel_; // 1116
    QLabel* dpiGroup_;    // 1178
    QLabel* dpiLabel_;    // 1119
};

} // namespace tk
