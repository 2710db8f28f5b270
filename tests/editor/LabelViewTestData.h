#pragma once
// Small makers shared by the label view tests: pages, and (from the
// component-manager suites) components and data sources.

#include "editor/view/LabelDocument.h"
#include "model/Page.h"
#include "tests/model/components/TestComponents.h"

#include <string>
#include <string_view>
#include <vector>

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

// The source with a prefix put before what it gives.
inline DataSource prefixed(DataSource s, std::u16string_view prefix)
{
    s.rec.set(DataSourceRecord::Prefix, prefix);
    return s;
}

// Every component's data in list order: the label as it would be saved.
inline std::vector<ComponentData> labelData(const LabelDocument& doc)
{
    std::vector<ComponentData> out;
    for (const LabelComponent& c : doc.components())
        out.push_back(SnapshotComponent(*c.manager));
    return out;
}

// Where two labels' data first differ, for a readable failure; empty when
// they are the same.
inline std::string difference(const std::vector<ComponentData>& a,
                              const std::vector<ComponentData>& b)
{
    if (a.size() != b.size())
        return "the count of components";
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string at = "component " + std::to_string(i) + ": ";
        if (a[i].attributes != b[i].attributes)
            for (std::size_t k = 0; k < a[i].attributes.size(); ++k)
                if (a[i].attributes[k] != b[i].attributes[k])
                    return at + "attribute byte " + std::to_string(k);
        if (a[i].sources != b[i].sources)
            return at + "the data sources";
        if (!(a[i] == b[i]))
            return at + "the picture or content";
    }
    return "";
}

} // namespace tk::test
