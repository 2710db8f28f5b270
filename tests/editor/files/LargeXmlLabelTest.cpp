// An XML label at the size the reader accepts: two views of 10,000
// components, each with three data sources, saved to a file and opened
// again through the label file writer and reader.

#include "FileFixtures.h"

#include "editor/files/LabelFileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tk::files::test {
namespace {

constexpr int kComponentsPerView = 10000;
constexpr int kSourcesPerComponent = 3;

// Component i of the file: a text or a barcode with a place and three screen
// sources of its own, so that a component or source lost, repeated or taken
// for another shows as a difference.
ComponentData numbered(int i)
{
    ComponentData c;
    if (i % 2 == 0) {
        TextAttributeRecord rec;
        rec.set(TextAttributeRecord::Left, float(i % 997));
        rec.set(TextAttributeRecord::Top, float(i / 997));
        c.kind = ComponentKind::Text;
        c.attributes = bytesOf(rec);
    } else {
        BarcodeAttributeRecord rec;
        rec.set(BarcodeAttributeRecord::Left, float(i % 997));
        rec.set(BarcodeAttributeRecord::Top, float(i / 997));
        c.kind = ComponentKind::Barcode;
        c.attributes = bytesOf(rec);
    }
    for (int d = 1; d <= kSourcesPerComponent; ++d) {
        DataSource s = source(kSourceScreen);
        const std::string text = std::to_string(i) + "/" + std::to_string(d);
        s.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text,
                                             std::u16string(text.begin(), text.end()));
        c.sources.push_back(std::move(s));
    }
    return c;
}

TEST(LargeXmlLabel, TwentyThousandComponentsWithSourcesSaveAndOpenComplete)
{
    // A component as the file holds it: what one trip through the file gives
    // (fields the file does not hold are zero, as the reader leaves them).
    auto stored = [](const ComponentData& c) {
        LabelFileData one;
        one.views.emplace_back().components.push_back(c);
        std::vector<std::uint8_t> bytes;
        LabelFileData back;
        EXPECT_TRUE(EncodeXmlLabelFile(one, bytes));
        EXPECT_TRUE(DecodeXmlLabelFile(bytes, back));
        return back.views.at(0).components.at(0);
    };
    const ComponentData text = stored(numbered(0));
    const ComponentData barcode = stored(numbered(1));
    auto expected = [&](int i) {
        ComponentData c = i % 2 == 0 ? text : barcode;
        const ComponentData own = numbered(i);
        std::copy_n(own.attributes.begin(), 8, c.attributes.begin()); // Left and Top
        for (int d = 0; d < kSourcesPerComponent; ++d)
            c.sources[d].typed = own.sources[d].typed;
        return c;
    };

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.zrx");
    {
        LabelFileData file;
        int i = 0;
        for (int v = 0; v < 2; ++v) {
            LabelViewData& view = file.views.emplace_back();
            for (int c = 0; c < kComponentsPerView; ++c)
                view.components.push_back(expected(i++));
        }
        QString message;
        ASSERT_TRUE(WriteLabelFile(path, file, &message)) << message.toStdString();
    }

    LabelFileData back;
    QString message;
    ASSERT_TRUE(ReadLabelFile(path, back, &message)) << message.toStdString();
    ASSERT_EQ(back.views.size(), 2u);
    int i = 0;
    for (int v = 0; v < 2; ++v) {
        const std::vector<ComponentData>& read = back.views[v].components;
        ASSERT_EQ(read.size(), std::size_t(kComponentsPerView)) << "view " << v;
        for (const ComponentData& c : read) {
            const ComponentData e = expected(i);
            ASSERT_EQ(c.kind, e.kind) << "component " << i;
            ASSERT_EQ(c.attributes, e.attributes) << "component " << i;
            ASSERT_EQ(c.sources.size(), e.sources.size()) << "component " << i;
            for (int d = 0; d < kSourcesPerComponent; ++d) {
                ASSERT_TRUE(c.sources[d].rec == e.sources[d].rec) << i << "/" << d;
                ASSERT_TRUE(c.sources[d].typed == e.sources[d].typed) << i << "/" << d;
            }
            ++i;
        }
    }
}

} // namespace
} // namespace tk::files::test
