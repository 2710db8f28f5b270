#pragma once
// Small makers shared by the label view tests: pages, and (from the
// component-manager suites) components and data sources.

#include "model/Page.h"
#include "tests/model/components/TestComponents.h"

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

// The source with a prefix put before what it gives.
inline DataSource prefixed(DataSource s, std::u16string_view prefix)
{
    s.rec.set(DataSourceRecord::Prefix, prefix);
    return s;
}

} // namespace tk::test
