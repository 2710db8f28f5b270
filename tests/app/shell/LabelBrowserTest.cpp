// The label browser on a real folder tree: what it offers, with the previews
// of the files, moving between folders and places with the mouse, and what it
// gives back.

#include "LabelFileFixtures.h"

#include "app/controls/InterfaceLanguage.h"
#include "app/shell/CDlgLoadLabel.h"
#include "platform/language/Language.h"
#include "tests/support/ItemViewDriver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

using tk::shell::CDlgLoadLabel;
using tk::shell::test::NearColour;
using tk::shell::test::WriteLabelWithPreview;
using tk::test::clickItem;
using tk::test::doubleClickItem;

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<QString> texts(const QListWidget* list)
{
    std::vector<QString> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text());
    return out;
}

// Gives null when no entry has exactly this text, and the first one when several do.
QListWidgetItem* itemNamed(const QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// The colour in the middle of an entry's icon.
QColor iconColour(const QListWidgetItem* item)
{
    // The icon may give a pixmap smaller than asked for, so the middle is taken from the size that
    // came back. One pixel is enough because each preview has a single colour.
    const QImage image = item->icon().pixmap(128, 96).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Each test gets its own temporary tree with a folder of the user's labels and a template folder,
// removed again with the fixture.
class LabelBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare English texts, and the language stays as an earlier test left it, so
        // it is set before each one.
        ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("English")));
        // Both paths end in a slash: the dialog reports its folder in this form, and file names
        // are appended to them directly.
        mine = dir.path() + QStringLiteral("/mine/");
        system = dir.path() + QStringLiteral("/Template/");
        // Capital Z sorts before small a by character code, so these two folders show whether case
        // is ignored. The hidden folder must not be offered at all.
        for (const QString& f : {mine + "Zeta folder", mine + "alpha", mine + ".hidden", system})
            ASSERT_TRUE(QDir().mkpath(f));
        WriteLabelWithPreview(mine + "red.zrf", Qt::red);
        WriteLabelWithPreview(mine + "Blue.ZRX", Qt::blue);
        WriteLabelWithPreview(mine + "green.zrt", Qt::green);
        WriteLabelWithPreview(mine + "alpha/inner.zrf", Qt::red);
        WriteLabelWithPreview(system + "shop.zrx", Qt::yellow);
        // Opening for writing is enough to create the file, which must stay out of the list
        // because of its extension.
        QFile junk(mine + "notes.txt");
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // A label file without a usable preview still is offered.
        QFile broken(mine + "broken.zrf");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The tag alone, with no count or image after it. The file is closed, and so written out,
        // when SetUp ends.
        broken.write("JPEG");
    }
    QTemporaryDir dir;
    QString mine;
    QString system;
};

TEST_F(LabelBrowser, OffersFoldersThenLabelFilesWithTheirPreviews)
{
    CDlgLoadLabel dialog(nullptr, mine, system);
    dialog.show();
    EXPECT_EQ(dialog.currentFolder(), mine);
    EXPECT_EQ(dialog.folderEdit()->text(), mine);
    // Folders come first, and each group is sorted without regard to case: alpha before Zeta
    // folder, Blue before broken. Files appear without their extensions.
    EXPECT_EQ(texts(dialog.entryList()),
              (std::vector<QString>{"alpha", "Zeta folder", "Blue", "broken", "green", "red"}));
    EXPECT_TRUE(NearColour(iconColour(itemNamed(dialog.entryList(), "red")), Qt::red));
    EXPECT_TRUE(NearColour(iconColour(itemNamed(dialog.entryList(), "Blue")), Qt::blue));
    EXPECT_TRUE(NearColour(iconColour(itemNamed(dialog.entryList(), "green")), Qt::green));
    EXPECT_FALSE(itemNamed(dialog.entryList(), "broken")->icon().isNull());
    // Nothing is selected yet, so there is nothing for OK to accept.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
}

TEST_F(LabelBrowser, FoldersOpenWithADoubleClickAndUpGoesBack)
{
    CDlgLoadLabel dialog(nullptr, mine, system);
    dialog.show();
    doubleClickItem(dialog.entryList(), itemNamed(dialog.entryList(), "alpha"));
    EXPECT_EQ(dialog.currentFolder(), mine + "alpha/");
    EXPECT_EQ(texts(dialog.entryList()), (std::vector<QString>{"inner"}));
    QTest::mouseClick(dialog.upButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.currentFolder(), mine);
    // OK on a selected folder opens it as well.
    clickItem(dialog.entryList(), itemNamed(dialog.entryList(), "alpha"));
    ASSERT_TRUE(dialog.okButton()->isEnabled());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.currentFolder(), mine + "alpha/");
    // OK on a folder only moves into it; the dialog must not close as it does for a file.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LabelBrowser, GivesTheChosenFileAndWhetherItIsATemplate)
{
    // The item is the text shown, the file its name on disk. Only the .zrt row is a template, and
    // the two ways of choosing are spread over the rows.
    const struct
    {
        const char* item;
        const char* file;
        bool isTemplate;
        bool byDoubleClick;
    } rows[] = {
        {"red", "red.zrf", false, true},
        {"Blue", "Blue.ZRX", false, false},
        {"green", "green.zrt", true, true},
    };
    for (const auto& row : rows) {
        // An accepted dialog is finished, so each row needs a new one.
        CDlgLoadLabel dialog(nullptr, mine, system);
        dialog.show();
        QListWidgetItem* item = itemNamed(dialog.entryList(), QString::fromLatin1(row.item));
        if (row.byDoubleClick) {
            doubleClickItem(dialog.entryList(), item);
        } else {
            clickItem(dialog.entryList(), item);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << row.item;
        // The path must carry the extension as it is spelled on disk: the entry "Blue" gives
        // Blue.ZRX.
        EXPECT_EQ(dialog.chosenPath(), mine + row.file) << row.item;
        EXPECT_EQ(dialog.isTemplate(), row.isTemplate) << row.item;
    }
}

TEST_F(LabelBrowser, SystemLabelsComeFromTheTemplateFolderAndCancelChoosesNothing)
{
    CDlgLoadLabel dialog(nullptr, mine, system);
    dialog.show();
    QListWidget* places = dialog.placesList();
    // The items are read by position below: my labels, system labels, then the disk's root.
    ASSERT_GE(places->count(), 3);
    EXPECT_EQ(places->item(0)->text(), QStringLiteral("My labels"));
    EXPECT_EQ(places->item(2)->text(), LangText(45010) + "/");
    // A single click opens a place, unlike a folder in the list, which takes a double click or OK.
    clickItem(places, places->item(1));
    EXPECT_EQ(dialog.currentFolder(), system);
    EXPECT_EQ(texts(dialog.entryList()), (std::vector<QString>{"shop"}));
    EXPECT_TRUE(NearColour(iconColour(itemNamed(dialog.entryList(), "shop")), Qt::yellow));
    // By keyboard: up to my labels, then Enter.
    places->setFocus();
    QTest::keyClick(places, Qt::Key_Up);
    QTest::keyClick(places, Qt::Key_Return);
    EXPECT_EQ(dialog.currentFolder(), mine);

    // A file is selected before Cancel is pressed, so the empty path shows that Cancel drops a
    // selection and not merely that there was none.
    clickItem(dialog.entryList(), itemNamed(dialog.entryList(), "red"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.chosenPath().isEmpty());
}

TEST_F(LabelBrowser, AMissingTemplateFolderShowsNothingAndTextsFollowTheLanguage)
{
    // This folder is never created. The dialog must still open and list nothing for it.
    CDlgLoadLabel dialog(nullptr, mine, dir.path() + "/no-template");
    dialog.show();
    clickItem(dialog.placesList(), dialog.placesList()->item(1));
    EXPECT_EQ(dialog.entryList()->count(), 0);
    // The language changes while the dialog is open, so its texts have to be replaced in place.
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打开标签"));
    EXPECT_EQ(dialog.placesList()->item(1)->text(), QStringLiteral("系统标签"));
    EXPECT_EQ(dialog.placesList()->item(2)->text(), QStringLiteral("本地磁盘 /"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("确定"));
    // Switching back checks the other direction and also leaves English set for the tests that
    // follow.
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("English")));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
}

TEST(LabelBrowserDefaults, TheTemplateFolderLiesBesideTheProgram)
{
    EXPECT_EQ(tk::shell::DefaultTemplateFolder(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Template/"));
    // The argument is the extension with its dot, not a path, and its case does not matter.
    for (const char* e : {".zrf", ".ZRX", ".Zrt"})
        EXPECT_TRUE(CDlgLoadLabel::IsOfferedLabelFile(QString::fromLatin1(e))) << e;
    // A .ztx file is not offered here although ReadLabelFilePreview can read one. The last entry
    // shows that the whole extension is compared and not just its beginning.
    for (const char* e : {".ztx", ".txt", "", ".zrfx"})
        EXPECT_FALSE(CDlgLoadLabel::IsOfferedLabelFile(QString::fromLatin1(e))) << e;
}

} // namespace
