#pragma once
// Label documents printed by a job on the test printer: a 40 x 30 mm label
// at 8 dots per mm sent to the printer's loopback port, and components given
// their data sources as the property dialogs give them.

#include "editor/view/LabelDocument.h"
#include "model/components/ContentLinks.h"
#include "platform/datasource/DataSource.h"

namespace tk::print::test {

inline void prepareForTestPrinter(LabelDocument& doc, int port)
{
    PageRecord& p = doc.pageRecord();
    p.set(PageRecord::PageWidth, 40.f);
    p.set(PageRecord::PageHeight, 30.f);
    p.set(PageRecord::LabelWidth, 40.f);
    p.set(PageRecord::LabelHeight, 30.f);
    p.set(PageRecord::Rows, 1);
    p.set(PageRecord::Columns, 1);
    p.set(PageRecord::PageMode, 0);
    doc.setDotsPerMm(8);
    PrintSettingsBlock& s = doc.printSettings();
    s.set(PrintSettingsBlock::PortKind, PortNetwork);
    s.set(PrintSettingsBlock::NetworkAddress, 0x7F000001u);
    s.set(PrintSettingsBlock::NetworkPort, port);
    s.set(PrintSettingsBlock::SameLabelCopies, 1);
}

// The component's sources become `list`, reach the library and give the
// component its content.
inline void withSources(CComponentManager& m, DataSourceList list)
{
    m.GetDataSourceList() = std::move(list);
    m.PushAttributes();
    if (m.dataSourceManager())
        DS_UpdateContent(m.dataSourceManager());
    RefreshComponentContent(&m);
}

} // namespace tk::print::test
