#pragma once
// Small makers shared by the label view tests: pages and data sources.

#include "model/Page.h"
#include "model/components/ComponentManager.h"
#include "platform/datasource/DataSourceList.h"

#include <string>
#include <string_view>

namespace tk::test {

// A page holding one label of w x h mm.
inline PageRecord pageOf(float w, float h)
{
    PageRecord r = CPage::defaultRecord();
    r.set(PageRecord::PageWidth, w);
    r.set(PageRecord::PageHeight, h);
    r.set(PageRecord::LabelWidth, w);
    r.set(PageRecord::LabelHeight, h);
    return r;
}

// A source of the kind with its typed record.
inline DataSource sourceOf(std::int32_t kind)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(s);
    return s;
}

// A fixed text, with a prefix put before it when given.
inline DataSource screenSource(std::u16string_view text, std::u16string_view prefix = {})
{
    DataSource s = sourceOf(kSourceScreen);
    s.rec.set(DataSourceRecord::Prefix, prefix);
    s.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, text);
    return s;
}

// The content of the component of that name.
inline DataSource objectSource(std::u16string_view name)
{
    DataSource s = sourceOf(kSourceObject);
    s.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::ObjectName, name);
    return s;
}

// What the engine shows of the component.
inline std::u16string contentOf(const CComponentManager& m)
{
    std::u16string out;
    JQX_GetContent(m.component(), &out);
    return out;
}

} // namespace tk::test
