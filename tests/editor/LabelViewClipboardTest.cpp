// Copy, cut and paste in a label view, through the view's own clipboard and
// the system clipboard (offscreen, within this process), and our clipboard
// form: every field kept, and damaged or hostile bytes refused whole.

#include "editor/view/ComponentClipboardCodec.h"
#include "editor/view/ComponentPlacing.h"
#include "editor/view/LabelView.h"
#include "model/components/ComponentFactory.h"
#include "model/components/ContentLinks.h"
#include "tests/editor/DatabaseField.h"
#include "tests/editor/LabelViewTestData.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

using namespace tk;
using namespace tk::test;

namespace {

class LabelViewClipboard : public ::testing::Test
{
public:
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        view.ApplyPageRecord(pageOf(100, 60));
    }

    ComponentId add(std::unique_ptr<CComponentManager> m)
    {
        AssignDefaultName(doc(), *m);
        return doc().addComponent(std::move(m));
    }

    ComponentId addText(std::u16string_view content, DataSourceList sources = {})
    {
        // At the view's scale, as a text made again by Undo is.
        auto t = CreateTextComponent(4, 5, content, view.scaleX(), view.scaleY(),
                                     float(doc().dotsPerMm()));
        if (!sources.empty())
            setSources(*t, std::move(sources));
        // Laid out as the label shows it.
        RefreshComponentContent(t.get());
        return add(std::move(t));
    }

    std::vector<ComponentData> label() const { return labelData(view.document()); }
    std::vector<ComponentId> ids() const
    {
        std::vector<ComponentId> out;
        for (const LabelComponent& c : view.document().components())
            out.push_back(c.id);
        return out;
    }
    CComponentManager* at(std::size_t i) const
    {
        return view.document().components()[i].manager.get();
    }
    std::vector<CComponentManager*> selected() const
    {
        std::vector<CComponentManager*> out;
        for (ComponentId id : view.document().selection())
            out.push_back(view.document().component(id));
        return out;
    }

    LabelDocument& doc() { return view.document(); }

    CLabelView view;
};

void setOurClipboard(const QByteArray& bytes)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kComponentsMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Where two labels differ first, for the message of a failed comparison.
QByteArray asBytes(const std::vector<std::uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

} // namespace

TEST_F(LabelViewClipboard, CopyPasteTwiceThenUndoTwiceLeavesTheLabelAsItWas)
{
    const ComponentId t = addText(u"abc");
    const ComponentId r = add(CreateRfidComponent(nullptr, 30, 5, 4, 4, 8));
    const ComponentId b = add(CreateBarcodeComponent(nullptr, 40, 20, 4, 4, 8));
    const ComponentId box = add(CreateBoxComponent(nullptr, 60, 30, 4, 4, 8));
    for (ComponentId id : {t, r, b, box})
        doc().select(id);
    doc().history().markClean(doc());
    const auto before = label();
    const auto idsBefore = ids();

    // The RFID field is not copied.
    EXPECT_EQ(view.CopySelection(), 3);
    ASSERT_EQ(doc().clipboard().size(), 3u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));

    for (int paste = 1; paste <= 2; ++paste) {
        ASSERT_EQ(view.PasteClipboard(), 3) << paste;
        ASSERT_EQ(doc().components().size(), 4u + 3u * std::size_t(paste));
        // Selected alone: the components just made, on top, in clipboard order.
        const auto sel = selected();
        ASSERT_EQ(sel.size(), 3u);
        const std::size_t first = 4 + 3 * std::size_t(paste - 1);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(sel[i], at(first + i)) << paste;
            EXPECT_EQ(JQX_IsSelected(sel[i]->component()), int(i) + 1);
        }
        // 10 mm right and down of the copied ones for each paste so far.
        const CComponentManager* copied[] = {doc().component(t), doc().component(b),
                                             doc().component(box)};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(JQX_GetComponentLeft(sel[i]->component()),
                            JQX_GetComponentLeft(copied[i]->component()) + 10.0f * float(paste))
                << paste << " #" << i;
            EXPECT_FLOAT_EQ(JQX_GetComponentTop(sel[i]->component()),
                            JQX_GetComponentTop(copied[i]->component()) + 10.0f * float(paste));
            EXPECT_EQ(sel[i]->kind(), copied[i]->kind());
        }
        // Fresh names, none taken twice.
        EXPECT_NE(sel[0]->GetName(), doc().component(t)->GetName());
        EXPECT_NE(sel[1]->GetName(), doc().component(b)->GetName());
        EXPECT_EQ(engineContent(*sel[0]), u"abc");
    }
    std::vector<std::u16string> names;
    for (const LabelComponent& c : doc().components())
        if (c.manager->kind() == ComponentKind::Text)
            names.push_back(c.manager->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(label(), before), "");
    EXPECT_EQ(ids(), idsBefore);
    EXPECT_FALSE(doc().modified);
    EXPECT_FALSE(view.canUndo());
}

TEST_F(LabelViewClipboard, EachPasteLandsAStepFurtherUntilTheNextCopy)
{
    const ComponentId box = add(CreateBoxComponent(nullptr, 5, 4, 4, 4, 8));
    const ComponentId other = add(CreateBoxComponent(nullptr, 2, 30, 4, 4, 8));
    const auto corner = [](const CComponentManager* m) {
        return std::pair(JQX_GetComponentLeft(m->component()), JQX_GetComponentTop(m->component()));
    };
    const auto pasted = [&] {
        EXPECT_EQ(view.PasteClipboard(), 1);
        return corner(selected().front());
    };
    using Corner = std::pair<float, float>;
    doc().select(box);
    ASSERT_EQ(view.CopySelection(), 1);
    EXPECT_EQ(pasted(), Corner(15, 14));
    EXPECT_EQ(pasted(), Corner(25, 24));
    EXPECT_EQ(pasted(), Corner(35, 34));

    // A new copy, even of the same component, starts again at one step.
    doc().clearSelection();
    doc().select(box);
    ASSERT_EQ(view.CopySelection(), 1);
    EXPECT_EQ(pasted(), Corner(15, 14));
    EXPECT_EQ(pasted(), Corner(25, 24));

    // So does our content copied in another program.
    doc().clearSelection();
    doc().select(other);
    const auto bytes = EncodeComponentClipboard({SnapshotComponent(*doc().component(other))});
    setOurClipboard(asBytes(bytes));
    EXPECT_EQ(pasted(), Corner(12, 40));
    EXPECT_EQ(pasted(), Corner(22, 50));
}

TEST_F(LabelViewClipboard, CopyPutsAPictureOfTheSelectionOnTheSystemClipboard)
{
    // Two boxes with 1 mm edges, 20 mm apart; the picture covers both and the gap.
    auto boxAt = [&](float left, float top) {
        auto m = CreateBoxComponent(nullptr, left, top, view.scaleX(), view.scaleY(),
                                    float(doc().dotsPerMm()));
        BoxAttributeRecord* r = JQX_GetBoxAttrib(m->component());
        r->set(BoxAttributeRecord::Width, 10.f);
        r->set(BoxAttributeRecord::Height, 5.f);
        r->set(BoxAttributeRecord::Thickness, 1.f);
        m->PullAttributes();
        doc().select(add(std::move(m)));
    };
    boxAt(10, 10);
    boxAt(40, 20);
    view.setZoom(2.0f);
    ASSERT_EQ(view.CopySelection(), 2);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("image/png")));
    EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(kComponentsMimeType)));
    QImage image;
    ASSERT_TRUE(image.loadFromData(mime->data(QStringLiteral("image/png")), "PNG"));

    // At 100 %: the view's pixels per mm at zoom 1.
    const double pxPerMm = view.scaleX() / view.zoom();
    JqxRectF a, b;
    ASSERT_EQ(JQX_GetCrisisRect(selected()[0]->component(), &a), JqxOk);
    ASSERT_EQ(JQX_GetCrisisRect(selected()[1]->component(), &b), JqxOk);
    EXPECT_NEAR(image.width(), (b.right - a.left) * pxPerMm, 1.0);
    EXPECT_NEAR(image.height(), (b.bottom - a.top) * pxPerMm, 1.0);

    const auto ink = [&](double xMm, double yMm) {
        const QPoint p(int((xMm - a.left) * pxPerMm), int((yMm - a.top) * pxPerMm));
        return qGray(image.pixel(p)) < 128;
    };
    // On each box's edges, and not inside them nor in the gap between them.
    EXPECT_TRUE(ink(10.5, 12.5));
    EXPECT_TRUE(ink(15, 10.5));
    EXPECT_TRUE(ink(49.5, 22.5));
    EXPECT_TRUE(ink(45, 24.5));
    EXPECT_FALSE(ink(15, 12.5));
    EXPECT_FALSE(ink(45, 22.5));
    EXPECT_FALSE(ink(30, 17));
    EXPECT_FALSE(ink(45, 12));
}

TEST_F(LabelViewClipboard, WhatTheEngineChangedGoesWithTheCopy)
{
    const ComponentId t = addText(u"bold");
    CComponentManager* m = doc().component(t);
    // Made bold in the engine only, as the font style command does.
    JQX_SetFontBold(m->component(), 1);
    doc().select(t);
    ASSERT_EQ(view.CopySelection(), 1);
    ASSERT_EQ(view.PasteClipboard(), 1);
    LogFontW font;
    ASSERT_EQ(JQX_GetLogFont(selected().front()->component(), &font), JqxOk);
    EXPECT_EQ(font.get(LogFontW::Weight), 700);
}

TEST_F(LabelViewClipboard, KeyboardSourcesAndLinksByNameSurviveAPaste)
{
    const ComponentId shown = addText(u"shown");
    const std::u16string shownName = doc().component(shown)->GetName();
    const ComponentId asking =
        addText(u"", {keyboardSource(u"sample", u"Your name?"), objectSource(shownName)});
    RelinkObjectSources(doc(), *doc().component(asking));
    doc().select(asking);
    const auto copied = SnapshotComponent(*doc().component(asking));
    ASSERT_EQ(view.CopySelection(), 1);
    // Taken from the system clipboard: the view's own is emptied.
    doc().clipboard().clear();
    ASSERT_EQ(view.PasteClipboard(), 1);
    CComponentManager* pasted = selected().front();
    const auto data = SnapshotComponent(*pasted);
    ASSERT_EQ(data.sources.size(), 2u);
    EXPECT_EQ(data.sources[0], copied.sources[0]) << "the sample text and prompt";
    // The pasted text shows the content of the component of that name here.
    const auto& sources = pasted->sourceList();
    EXPECT_NE(std::find(sources.begin(), sources.end(), doc().component(shown)), sources.end());
}

TEST_F(LabelViewClipboard, APastedDatabaseFieldShowsTheRecordOfItsConnection)
{
    // A text showing the field ShortTextCol of the label's connection
    // "dates", whose first record holds "Hello".
    const DatabaseFieldReading reading;
    DbConnectionRecord rec;
    ASSERT_NO_FATAL_FAILURE(restoreDatesConnection(rec));
    doc().connections().append(rec);
    const DataSource field = databaseField(rec);
    const ComponentId original = addText(u"", {field});
    std::u16string shown;
    JQX_GetContent(doc().component(original)->component(), &shown);
    ASSERT_EQ(shown, u"Hello");

    doc().select(original);
    ASSERT_EQ(view.CopySelection(), 1);
    ASSERT_EQ(view.PasteClipboard(), 1);
    CComponentManager* pasted = selected().front();
    JQX_GetContent(pasted->component(), &shown);
    EXPECT_EQ(shown, u"Hello");
}

TEST_F(LabelViewClipboard, CutTakesTheCopiedAndLeavesAnRfidField)
{
    const ComponentId t = addText(u"cut me");
    const ComponentId r = add(CreateRfidComponent(nullptr, 30, 5, 4, 4, 8));
    doc().select(t);
    doc().select(r);
    doc().history().markClean(doc());
    const auto before = label();
    EXPECT_EQ(view.CutSelection(), 1);
    ASSERT_EQ(ids(), std::vector<ComponentId>{r});
    EXPECT_TRUE(doc().modified);
    ASSERT_TRUE(view.UndoRedo(UndoDirection::Undo));
    EXPECT_EQ(difference(label(), before), "");
    EXPECT_EQ(ids(), (std::vector<ComponentId>{t, r}));
    // Pasting brings the text back beside its original.
    EXPECT_EQ(view.PasteClipboard(), 1);
    EXPECT_EQ(doc().components().size(), 3u);
}

TEST_F(LabelViewClipboard, NothingSelectedCopiesNothingAndKeepsBothClipboards)
{
    const ComponentId t = addText(u"kept");
    doc().select(t);
    ASSERT_EQ(view.CopySelection(), 1);
    doc().clearSelection();
    EXPECT_EQ(view.CopySelection(), 0);
    EXPECT_EQ(doc().clipboard().size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(view.CutSelection(), 0);
    EXPECT_EQ(doc().components().size(), 1u);
}

TEST_F(LabelViewClipboard, AnotherViewPastesWhatOneCopied)
{
    const ComponentId t = addText(u"across");
    doc().select(t);
    ASSERT_EQ(view.CopySelection(), 1);
    CLabelView other;
    other.ApplyPageRecord(pageOf(100, 60));
    ASSERT_EQ(other.PasteClipboard(), 1);
    EXPECT_EQ(engineContent(*other.document().components().front().manager), u"across");
}

TEST_F(LabelViewClipboard, ADamagedClipboardOfOursChangesNothing)
{
    const ComponentId t = addText(u"one");
    doc().select(t);
    ASSERT_EQ(view.CopySelection(), 1);
    const auto good = EncodeComponentClipboard(doc().clipboard());
    doc().history().markClean(doc());
    const auto before = label();
    const auto selection = doc().selection();

    auto wrongCount = good;
    wrongCount[8] = 0xFF; // the count of components
    auto wrongKind = good;
    wrongKind[12] = 0x77;
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"not ours", QByteArray("hello")},
        {"cut short", asBytes(good).left(good.size() / 2)},
        {"one byte short", asBytes(good).chopped(1)},
        {"a count past the bytes", asBytes(wrongCount)},
        {"an unknown kind", asBytes(wrongKind)},
        {"bytes after the end", asBytes(longer)},
    };
    for (const auto& row : rows) {
        setOurClipboard(row.bytes);
        // The view's own clipboard holds a copy, yet a damaged one of ours
        // is refused rather than passed over.
        EXPECT_EQ(view.PasteClipboard(), 0) << row.name;
        EXPECT_EQ(label(), before) << row.name;
        EXPECT_EQ(doc().selection(), selection) << row.name;
        EXPECT_FALSE(doc().modified) << row.name;
        EXPECT_FALSE(view.canUndo()) << row.name;
    }
    // Plain text of another program is not ours: the view's own copy is pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EXPECT_EQ(view.PasteClipboard(), 1);
}

TEST(ComponentClipboardCodec, KeepsEveryFieldOfEveryKind)
{
    std::vector<ComponentData> all;
    auto text = CreateTextComponent(1, 2, u"t", 4, 4, 8);
    setSources(*text, {screenSource(u"s"), keyboardSource(u"k", u"p"), typedSource(kSourceDate)});
    all.push_back(SnapshotComponent(*text));
    all.back().content = u"t\u4e2d";
    all.push_back(SnapshotComponent(*CreateBarcodeComponent(nullptr, 1, 2, 4, 4, 8)));
    all.push_back(SnapshotComponent(*CreateLineComponent(nullptr, 1, 2, 4, 4, 8)));
    all.push_back(SnapshotComponent(*CreateBoxComponent(nullptr, 1, 2, 4, 4, 8)));
    all.push_back(SnapshotComponent(*CreateEllipseComponent(nullptr, 1, 2, 4, 4, 8)));
    ComponentData picture = SnapshotComponent(*CreatePictureComponent(nullptr, 1, 2, 4, 4, 8));
    picture.pictureBytes = {1, 2, 3, 4, 5};
    picture.pictureDatabase = DatabaseSourceRecord{};
    all.push_back(picture);
    all.push_back(SnapshotComponent(*CreateRfidComponent(nullptr, 1, 2, 4, 4, 8)));

    const auto bytes = EncodeComponentClipboard(all);
    const auto back = DecodeComponentClipboard(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);

    // Every shorter piece of a sound form is refused whole.
    for (std::size_t n = 0; n < bytes.size(); n += 97) {
        std::string why;
        EXPECT_FALSE(DecodeComponentClipboard(std::span(bytes).first(n), &why)) << n;
        EXPECT_FALSE(why.empty()) << n;
    }
    EXPECT_TRUE(DecodeComponentClipboard(EncodeComponentClipboard({})));
}

// Two running programs on one X display (Xvfb, started here, with the xcb
// platform): what one copies the other pastes, through the display's
// clipboard.
TEST(LabelViewClipboardX11, CopyInOneProgramPasteInAnother)
{
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // ThreadSanitizer's runtime cannot follow the process clone QProcess
    // starts programs with; this test starts no thread of its own.
    GTEST_SKIP() << "not under ThreadSanitizer";
#endif
#endif
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/debian-packages.txt lists it)";
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000));
    TK_WAIT_FOR(server.canReadLine() || server.state() != QProcess::Running);
    const QString display = QString::fromLatin1(server.readLine()).trimmed();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    // Under the address sanitizer: the system's X keyboard library reads a
    // name with strndup past its end where no terminator is needed, which
    // strict string checks report; that library is not ours to check.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":strict_string_checks=0"));
    const QString peer = QStringLiteral(TK_BIN_DIR "/clipboard_peer");
    QProcess copier;
    copier.setProcessEnvironment(env);
    copier.start(peer, {QStringLiteral("copy"), QStringLiteral("between programs")});
    ASSERT_TRUE(copier.waitForStarted(10000));
    TK_WAIT_FOR(copier.canReadLine() || copier.state() != QProcess::Running);
    EXPECT_EQ(copier.readLine().trimmed(), QByteArray("copied"));

    QProcess paster;
    paster.setProcessEnvironment(env);
    paster.start(peer, {QStringLiteral("paste")});
    ASSERT_TRUE(paster.waitForStarted(10000));
    TK_WAIT_FOR(paster.state() == QProcess::NotRunning);
    EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
    EXPECT_EQ(paster.readAllStandardOutput().trimmed(), QByteArray("pasted 1 between programs"));

    copier.closeWriteChannel();
    TK_WAIT_FOR(copier.state() == QProcess::NotRunning);
    server.terminate();
    server.waitForFinished(10000);
}
