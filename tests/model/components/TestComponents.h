#pragma once
// Small builders shared by the component-manager suites.

#include "model/components/ComponentFactory.h"
#include "platform/datasource/DataSource.h"
#include "platform/datasource/DataSourceList.h"

#include <memory>
#include <string>

namespace tk::test {

// Screen scale 4 px/mm, 8 dots/mm (203 dpi).
inline std::unique_ptr<CTextManager> makeText(std::u16string_view content = u"Hello")
{
    return CreateTextComponent(2, 3, content, 4, 4, 8);
}

inline DataSource screenSource(std::u16string_view text)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kSourceScreen);
    AllocTypedSourceRecord(s);
    s.typedAs<ScreenSourceRecord>()->set(ScreenSourceRecord::Text, text);
    return s;
}

inline DataSource objectSource(std::u16string_view name, Handle link = 0)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kSourceObject);
    AllocTypedSourceRecord(s);
    s.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::ObjectName, name);
    s.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::Link, link);
    return s;
}

inline DataSource typedSource(std::int32_t kind)
{
    DataSource s;
    s.rec.set(DataSourceRecord::Kind, kind);
    AllocTypedSourceRecord(s);
    return s;
}

// A keyboard source asked at print time: its sample text and its prompt.
inline DataSource keyboardSource(std::u16string_view sample, std::u16string_view prompt)
{
    DataSource s = typedSource(kSourceKeyboard);
    s.typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Text, sample);
    s.typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Prompt, prompt);
    return s;
}

inline void setSources(CComponentManager& m, DataSourceList list)
{
    m.GetDataSourceList() = std::move(list);
    m.PushAttributes();
}

inline std::u16string engineContent(const CComponentManager& m)
{
    std::u16string out;
    JQX_GetContent(m.component(), &out);
    return out;
}

// Links `source` as a source of `dependant`, both ways, as the label view does.
inline void link(CComponentManager& dependant, CComponentManager& source)
{
    dependant.GetSourceList().push_back(&source);
    source.GetDependentList().push_back(&dependant);
}

} // namespace tk::test
