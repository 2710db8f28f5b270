#pragma once
// Helpers of the data-source tests: building sources, a fixed clock, and a
// fixture that leaves the library's hooks as it found them.

#include "platform/datasource/DataSource.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {

// UTF-8 (as the document and the test sources are written) to UTF-16.
inline std::u16string u16(std::string_view s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            n = 3;
        } else {
            cp = c & 0x07;
            n = 4;
        }
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

inline std::string u8(std::u16string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// A source of the kind with its typed record, as the data-source page makes it.
inline DataSource makeSource(std::int32_t kind)
{
    DataSource src;
    src.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(src);
    return src;
}

inline DataSource screenSource(std::u16string_view text)
{
    DataSource src = makeSource(kSourceScreen);
    src.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, text);
    return src;
}

inline DataSource counterSource(std::u16string_view value)
{
    DataSource src = makeSource(kSourceSerial);
    src.typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue, value);
    return src;
}

inline DataSource keyboardSource(std::u16string_view text, std::u16string_view prompt = u"?")
{
    DataSource src = makeSource(kSourceKeyboard);
    auto* kb = src.typedAs<KeyboardSourceRecord>();
    kb->set(KeyboardSourceRecord::Text, text);
    kb->set(KeyboardSourceRecord::Prompt, prompt);
    return src;
}

inline DataSource objectSource(std::u16string_view name, Handle link = 0)
{
    DataSource src = makeSource(kSourceObject);
    auto* obj = src.typedAs<ObjectSourceRecord>();
    obj->set(ObjectSourceRecord::ObjectName, name);
    obj->set(ObjectSourceRecord::Link, link);
    return src;
}

// Managers made by a test are released when it ends; the hooks are reset.
class DataSourceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DS_SetClock([] { return ds::DateTime{2024, 3, 5, 14, 5, 9}; });
    }
    void TearDown() override
    {
        for (Handle h : handles_)
            DS_ReleaseDataSourceManager(h);
        DS_SetClock({});
        DS_SetDatabaseFieldReader({});
        DS_SetObjectResolver({});
    }

    Handle manager(const DataSourceList& sources)
    {
        const Handle h = DS_CreateDataSourceManager(u"");
        handles_.push_back(h);
        EXPECT_TRUE(DS_SetDataSourceList(h, sources));
        return h;
    }
    std::u16string update(Handle h)
    {
        EXPECT_TRUE(DS_UpdateContent(h));
        return DS_GetObjectContent(h);
    }

    std::vector<Handle> handles_;
};

} // namespace tk::test
