#include "app/controls/InterfaceLanguage.h"

#include "platform/language/Language.h"

#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that sets its text from the tables, as every window does.
class TextWindow : public QLabel
{
public:
    TextWindow() { setText(LangText(10012)); }
    int changes = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange) {
            ++changes;
            setText(LangText(10012));
        }
        QLabel::changeEvent(e);
    }
};

TEST(InterfaceLanguage, OpenWindowsTakeTheNewLanguageAndOthersAreLeftAlone)
{
    auto window = std::make_unique<TextWindow>();
    window->show();
    EXPECT_EQ(window->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("Chinese")));
    EXPECT_EQ(window->text(), QStringLiteral("取消"));
    EXPECT_EQ(window->changes, 1);
    EXPECT_FALSE(tk::ApplyInterfaceLanguage(QStringLiteral("Klingon")));
    EXPECT_EQ(window->changes, 1);
    EXPECT_EQ(tk::lang::Current(), tk::lang::Language::Chinese);
    ASSERT_TRUE(tk::ApplyInterfaceLanguage(QStringLiteral("English")));
    EXPECT_EQ(window->text(), QStringLiteral("Cancel"));
}

} // namespace
