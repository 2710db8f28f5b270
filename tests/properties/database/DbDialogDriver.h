#pragma once
// Driving the database dialogs like a person: clicks and keys on the real
// widgets of a shown dialog, nested dialogs answered through the dialogs'
// hooks, and messages recorded instead of shown.

#include "platform/database/Database.h"
#include "platform/language/Language.h"
#include "properties/database/CDlgChildDBPlat.h"
#include "properties/database/CDlgChildExcelTable.h"
#include "properties/database/CDlgChildTxtDelimiter.h"
#include "properties/database/CDlgChildTxtTitle.h"
#include "properties/database/CDlgDBWizard.h"
#include "properties/database/CExtDbTableName.h"
#include "properties/database/DbFilePage.h"
#include "properties/database/DbPreviewTable.h"
#include "tests/platform/database/DbTestSupport.h"
#include "tests/support/ComboBoxDriver.h"
#include "tests/support/ItemViewDriver.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace tk::test {

inline QString qs(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

inline void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Radio buttons and check boxes take clicks on their mark and text only.
    const bool marked = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                      marked ? QPoint(6, w->height() / 2) : w->rect().center());
}

// Replaces the text of an edit by typing, as a person does.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Backspace from the end: number edits refuse the clipboard keys.
    QTest::keyClick(edit, Qt::Key_End);
    for (qsizetype n = edit->text().size(); n > 0; --n)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline std::vector<std::u16string> headerOf(const QTableWidget* t)
{
    std::vector<std::u16string> out;
    for (int c = 0; c < t->columnCount(); ++c)
        out.push_back(t->horizontalHeaderItem(c)
                          ? t->horizontalHeaderItem(c)->text().toStdU16String()
                          : std::u16string());
    return out;
}

inline std::vector<std::vector<std::u16string>> rowsOf(const QTableWidget* t)
{
    std::vector<std::vector<std::u16string>> out;
    for (int r = 0; r < t->rowCount(); ++r) {
        std::vector<std::u16string> row;
        for (int c = 0; c < t->columnCount(); ++c)
            row.push_back(t->item(r, c) ? t->item(r, c)->text().toStdU16String() : u"");
        out.push_back(row);
    }
    return out;
}

// The hooks of a test: messages are recorded, the file chooser answers
// `chosenFile`, deletions are confirmed, the connection-name dialog is
// answered with `connectionName`, and any other nested dialog goes to
// `nested`.
struct DialogHooks
{
    std::vector<QString> messages;
    QString chosenFile;
    QString connectionName = QStringLiteral("conn");
    int nameDialogs = 0;
    int confirmations = 0;
    std::function<int(QDialog&)> nested;

    DbDialogHooks hooks()
    {
        DbDialogHooks h;
        h.message = [this](QWidget*, const QString& text) { messages.push_back(text); };
        h.chooseFile = [this](QWidget*, const QString&, const QString&) { return chosenFile; };
        h.confirm = [this](QWidget*, const QString&) {
            ++confirmations;
            return true;
        };
        h.run = [this](QDialog& d) -> int {
            if (auto* ask = qobject_cast<CExtDbTableName*>(&d)) {
                ++nameDialogs;
                ask->show();
                typeInto(ask->nameEdit(), connectionName);
                click(ask->okButton());
                return ask->result();
            }
            return nested ? nested(d) : QDialog::Rejected;
        };
        return h;
    }
    QString lastMessage() const { return messages.empty() ? QString() : messages.back(); }
};

// The ways a connection of the library can fail to be had, as the dialogs'
// createConnection hook answers them.
struct NoConnection
{
    const char* name;
    std::function<std::int32_t()> make;
};
inline std::vector<NoConnection> noConnections()
{
    return {
        {"none can be made", [] { return std::int32_t(0); }},
        {"a handle that names nothing",
         [] {
             const std::int32_t h = Ado_CreateInstance();
             Ado_ReleaseInstance(h);
             return h;
         }},
    };
}

inline void showWizard(CDlgDBWizard& w)
{
    w.show();
    w.activateWindow();
    TK_WAIT_FOR(w.isVisible());
}

inline DbFilePage* filePageOf(CDlgDBWizard& w)
{
    return qobject_cast<DbFilePage*>(w.page(w.step()));
}

// From the platform page to the page after the file: the platform's radio,
// Next, the file's name typed, Next.
inline void choosePlatformAndFile(CDlgDBWizard& w, int radio, const QString& path)
{
    click(w.platformPage()->button(radio));
    click(w.nextButton());
    DbFilePage* page = filePageOf(w);
    ASSERT_NE(page, nullptr);
    typeInto(page->pathEdit(), path);
    click(w.nextButton());
}

// On the table page: adds the tables of these names, one by one.
inline void addTables(CDlgDBWizard& w, const std::vector<QString>& names)
{
    QTreeWidget* list = w.tablePage()->availableList();
    for (const QString& n : names) {
        const auto found = list->findItems(n, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << n.toStdString();
        clickItem(list, found.front());
        click(w.tablePage()->addButton());
    }
}

} // namespace tk::test
