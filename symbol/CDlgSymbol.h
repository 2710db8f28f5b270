#pragma once
// The picker's modeless dialog: a tab of special symbols (the grid) and a tab
// of control characters (a list of the 32 rows of the table), Insert and
// Close. Insert, or a double-click, sends the chosen entry to the input
// window: a control character as its table index, a symbol as its UTF-16
// unit. Without a chosen entry nothing is sent. Close hides the dialog.

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace tk::symbol {

class CCharPlat;

class CDlgSymbol : public QDialog
{
    Q_OBJECT
public:
    enum Page { SymbolsPage = 0, ControlCharsPage = 1 };

    explicit CDlgSymbol(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    CCharPlat* grid() const { return grid_; }
    QTreeWidget* controlList() const { return list_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* closeButton() const { return close_; }
    int activePage() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void insertChosen();
    void sendControlChar(int row);
    void sendSymbol(char16_t c);

    QTabWidget* tabs_;
    CCharPlat* grid_;
    QTreeWidget* list_;
    QPushButton* insert_;
    QPushButton* close_;
};

} // namespace tk::symbol
