#pragma once
// Helpers of the data-source tests: building sources, a fixed clock, and a
// fixture that leaves the library's hooks as it found them.

#include "platform/core/Utf8.h"
#include "platform/datasource/DataSource.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {

// UTF-8 (as the document and the test sources are written) to UTF-16 and back.
inline std::u16string u16(std::string_view s)
{
    return Utf8ToUtf16(s);
}

inline std::string u8(std::u16string_view s)
{
    return Utf16ToUtf8(s);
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
