#pragma once
// The modal attribute dialog of a component (a host): a tab control whose
// pages edit the host's working copy of the component, OK and Cancel, and for
// the kinds with variable data a data-source tab and a processing panel at the
// right that the host widens to show.
//
// The host owns its working manager: a detached copy of the component's
// record and data-source list, made when the host is built. Pages write into
// it at once; the component itself changes only when the caller copies the
// working manager back after OK (each dialog's Edit does that). Cancel, or a
// host destroyed without OK, leaves the component as it was.
//
// Enter in any page ends the dialog with OK, Escape with Cancel: the only
// default button is OK, every other push button is made not to become one.
// OK refuses a name that another component of the label has.

#include "model/components/ComponentManager.h"
#include "platform/win/Message.h"
#include "properties/attrib/AttribContext.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace tk {

class CAttribHost;

// Builds the data-source tab's page over the host's working list. It may put
// a processing panel into `panelArea` (the host shows that area while wide),
// and connects the page to the host's slots below. The page is parented by
// the host's tab control.
using DataSourcePageFactory =
    std::function<QWidget*(DataSourceList& working, const AttribLabelContext& context,
                           CAttribHost& host, QWidget* panelArea)>;

class CAttribHost : public QDialog, public win::MessageReceiver
{
    Q_OBJECT
public:
    // Control ids of the host.
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kSymbolButtonId = 1014;
    static constexpr int kPanelAreaId = 1016;
    // The right-hand processing panel's width when the host is wide.
    static constexpr int kPanelWidth = 300;

    ~CAttribHost() override;

    CComponentManager& workingManager() { return *working_; }
    const AttribLabelContext& context() const { return context_; }
    QTabWidget* tabs() const { return tabs_; }
    QWidget* panelArea() const { return panelArea_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The tab of each page, -1 for a page that has none.
    int tabOf(QWidget* page) const;

    bool isWide() const { return wide_; }
    // The data-source page's edit that had the focus last (null for none).
    QWidget* focusedEdit() const { return focusedEdit_; }
    int narrowWidth() const { return narrowWidth_; }
    int wideWidth() const;

    // Builds the data-source page of the hosts that have one; an empty
    // factory restores the default, makeDataSourcePage (DataSourceTab.h).
    static void setDataSourcePageFactory(DataSourcePageFactory factory);

    void applyTexts();
    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

public slots:
    // Shows (wide) or hides the processing panel; left and top stay.
    void setWide(bool wide);
    // The data-source page asks for the processing panel (the window
    // message 1318): widen or narrow; the page itself binds its panel.
    void onPanelRequested(bool wide, DataSourceRecord* record);
    // The page's edit that has the focus (1317): the symbol picker's target.
    void onFocusedEditChanged(QWidget* edit);
    void accept() override;

protected:
    // captionId 0 keeps a caption set by the subclass (setCaptionText).
    CAttribHost(std::unique_ptr<CComponentManager> working, int tabControlId, int captionId,
                bool withSymbolButton, AttribLabelContext context, QWidget* parent);

    // Text id 0: the host sets the tab's fixed text itself.
    void addPage(QWidget* page, int tabTextId);
    // The data-source tab over the working manager's list.
    QWidget* addDataSourcePage(int tabTextId);
    // After the last page: the widths are measured, the dialog opens narrow
    // on the tab given.
    void finishPages(int startTab);
    void setCaptionText(const QString& text) { caption_ = text; }
    void changeEvent(QEvent* event) override;
    // Called by accept(): false keeps the dialog open (the host has told the
    // person why).
    virtual bool validate();

private:
    bool nameIsTaken() const;

    std::unique_ptr<CComponentManager> working_;
    AttribLabelContext context_;
    int captionId_;
    QString caption_;
    QTabWidget* tabs_;
    QWidget* panelArea_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* symbol_ = nullptr;
    std::vector<int> tabTextIds_;
    bool wide_ = false;
    int narrowWidth_ = 0;
    QPointer<QWidget> focusedEdit_;
};

// The modal run of a dialog over a component: on OK the dialog's working copy
// goes back onto the component, and the answer is true.
template <class Dialog, class M>
bool runAttribDialog(M& component, AttribLabelContext context, QWidget* parent)
{
    Dialog dialog(component, std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.commitTo(component);
    return true;
}

} // namespace tk
