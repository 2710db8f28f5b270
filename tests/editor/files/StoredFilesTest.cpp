// Label files written by an earlier build and kept as they are: whatever
// changes in the writers, these must still open with the same contents.

#include "editor/files/LabelFileIo.h"

#include <gtest/gtest.h>

namespace tk::files {
namespace {

TEST(StoredLabelFiles, OpenWithTheirContents)
{
    for (const char* name : {"two_views.zrf", "two_views.zrx"}) {
        const QString path = QStringLiteral(TK_TEST_DATA_DIR "/files/") + QString::fromUtf8(name);
        LabelFileData f;
        QString message;
        ASSERT_TRUE(ReadLabelFile(path, f, &message)) << name << message.toStdString();
        const bool xml = LabelFileFormOf(path) == LabelFileForm::Xml;
        ASSERT_EQ(f.views.size(), 2u) << name;
        const LabelViewData& v = f.views[0];
        EXPECT_EQ(v.page.decorationBytes(DecorationKind::Background),
                  (std::vector<std::uint8_t>{5, 6}))
            << name;
        ASSERT_EQ(v.components.size(), 2u) << name;
        EXPECT_EQ(v.components[0].kind, ComponentKind::Text);
        EXPECT_EQ(v.components[1].kind, ComponentKind::Picture);
        EXPECT_EQ(v.components[1].pictureBytes, (std::vector<std::uint8_t>{1, 2, 3})) << name;
        // A screen source, a keyboard source (which the XML form does not
        // hold) and a counter.
        std::vector<std::int32_t> kinds;
        for (const DataSource& s : v.components[0].sources)
            kinds.push_back(s.kind());
        EXPECT_EQ(kinds,
                  xml ? (std::vector<std::int32_t>{7, 13}) : (std::vector<std::int32_t>{7, 15, 13}))
            << name;
        EXPECT_EQ(
            v.components[0].sources[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text),
            u"AB")
            << name;
        ASSERT_EQ(v.connections.size(), 1u) << name;
        EXPECT_EQ(v.connections[0].get(DbConnectionRecord::Path), u"/a.mdb") << name;
        ASSERT_EQ(f.views[1].components.size(), 1u) << name;
        EXPECT_TRUE(f.views[1].connections.empty()) << name;
        EXPECT_EQ(f.preview.jpeg, (std::vector<std::uint8_t>{0xFF, 0xD8})) << name;
    }
}

} // namespace
} // namespace tk::files
