#pragma once
// CDlgChildPagePattern: the page pattern page of the page setting dialog. It
// sets the decorations of the working page: a background picture with its
// margins from the page's edges, and the left and right laces with their
// distance from the edge and their width. The pictures go into the working
// page beside its record; the label view draws them once the dialog's page
// is applied to it.
//
// Opening fills the controls without writing anything into the page.

#include "platform/win/Message.h"
#include "printing/page/PageMessages.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tk {

class CPage;
class CSpinEditEx;

class CDlgChildPagePattern : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    // The path of a picture file the user chose; empty when none.
    using PickPicture = std::function<QString(QWidget* parent)>;

    // `page` is the host's working page; `host` receives
    // WM_PAGE_PREVIEW_CHANGED after every change.
    CDlgChildPagePattern(CPage* page, QObject* host, QWidget* parent = nullptr,
                         PickPicture pick = {}, PageMessage show = {});

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;
    void applyTexts();

    QCheckBox* backgroundBox() const { return backgroundOn_; }
    QPushButton* chooseButton() const { return choose_; }
    CSpinEditEx* backgroundMargin(int side) const
    {
        return margins_[side];
    } // left, right, top, bottom
    QCheckBox* leftLaceBox() const { return leftOn_; }
    QCheckBox* rightLaceBox() const { return rightOn_; }
    CSpinEditEx* leftLaceMargin() const { return leftMargin_; }
    CSpinEditEx* leftLaceWidth() const { return leftWidth_; }
    CSpinEditEx* rightLaceMargin() const { return rightMargin_; }
    CSpinEditEx* rightLaceWidth() const { return rightWidth_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void load();
    void OnBackgroundClicked(bool on);
    void OnChoosePicture();
    void OnLaceClicked(bool left, bool on);
    void OnValueChanged(int id);
    void OnArrow(int id, bool up);
    void tellHost();

    CPage* page_;
    QObject* host_;
    PickPicture pick_;
    PageMessage show_;
    bool loading_ = false;

    QCheckBox* backgroundOn_;
    QPushButton* choose_;
    CSpinEditEx* margins_[4];
    QCheckBox* leftOn_;
    QCheckBox* rightOn_;
    CSpinEditEx* leftMargin_;
    CSpinEditEx* leftWidth_;
    CSpinEditEx* rightMargin_;
    CSpinEditEx* rightWidth_;
    QLabel* marginLabels_[4];
    QLabel* laceLabels_[4];
};

} // namespace tk
