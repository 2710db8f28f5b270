#pragma once
// Builders and a person's gestures for the attribute dialog suites: detached
// components full of arbitrary bytes, their bytes as one snapshot, and
// clicks and keys on the dialogs' controls.

#include "model/components/ComponentFactory.h"
#include "platform/datasource/DataSourceList.h"
#include "properties/attrib/AttribServices.h"
#include "properties/attrib/CAttribHost.h"

#include "tests/app/controls/WidgetTestSupport.h"
#include "tests/model/components/TestComponents.h"
#include "tests/support/ComboBoxDriver.h"
#include "tests/support/ItemViewDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace tk::test {

template <class R> void fillArbitrary(R& record, unsigned seed)
{
    std::mt19937 rng(seed);
    for (std::uint8_t& b : record.bytes())
        b = std::uint8_t(rng());
}

// A source of the kind with arbitrary bytes in its main record but for its
// kind and its processing fields.
inline DataSource arbitrarySource(std::int32_t kind, unsigned seed)
{
    DataSource s;
    fillArbitrary(s.rec, seed);
    for (std::size_t at = DataSourceRecord::TrimLeftSpaces.offset;
         at < DataSourceRecord::Suffix.offset + DataSourceRecord::Suffix.width(); ++at)
        s.rec.bytes()[at] = 0;
    s.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(s);
    return s;
}

// Every byte a dialog could change: the record, the sources and, for a
// picture, its source block and image.
template <class M> std::vector<std::uint8_t> snapshot(M& m)
{
    std::vector<std::uint8_t> out(m.record().bytes().begin(), m.record().bytes().end());
    for (const DataSource& s : m.GetDataSourceList()) {
        out.insert(out.end(), s.rec.bytes().begin(), s.rec.bytes().end());
        const auto typed = typedSourceBytes(s);
        out.insert(out.end(), typed.begin(), typed.end());
    }
    if constexpr (requires { m.source(); }) {
        out.insert(out.end(), m.source().block.bytes().begin(), m.source().block.bytes().end());
        out.insert(out.end(), m.source().image.begin(), m.source().image.end());
    }
    return out;
}

inline std::vector<std::uint8_t> fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

template <class W = QWidget> W* control(QWidget& root, const char* name)
{
    W* w = root.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

// A click where a person clicks a check box or a radio button: on its box.
inline void click(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

inline void selectTab(CAttribHost& host, int index)
{
    QTabBar* bar = host.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(host.tabs()->currentIndex(), index);
}

// Replaces the edit's text by typing, as a person does.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The modal run the view makes: the person edits in the open dialog, then
// presses the button. Whatever runs before the dialog opens (the gestures
// that open it) may handle events first: the dialog is waited for.
template <class Dlg> void whenOpen(std::function<void(Dlg&)> act)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, waited] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal && waited->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        auto* dialog = qobject_cast<Dlg*>(modal);
        EXPECT_NE(dialog, nullptr) << "the dialog did not open";
        if (dialog)
            act(*dialog);
        // A step that failed must not leave the modal run waiting.
        if (modal && modal->isVisible())
            modal->reject();
    });
    timer->start(5);
}

// Collects the warnings the dialogs give while it lives.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        attrib::setWarningHook([this](QWidget*, const QString& t) { texts.push_back(t); });
    }
    ~WarningRecorder() { attrib::setWarningHook({}); }
    std::vector<QString> texts;
};

} // namespace tk::test
