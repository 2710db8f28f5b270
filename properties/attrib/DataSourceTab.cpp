/*
 * Builds the data-source page and its processing panel, then wires them together and to the host.
 * The page announces requests, source changes and focus changes; the panel follows the current
 * record and the host reacts to the rest.
 */
#include "properties/attrib/DataSourceTab.h"

#include "properties/attrib/CAttribHost.h"
#include "properties/source/DataSourcePage.h"

#include <QLayout>

namespace tk {

QWidget* makeDataSourcePage(DataSourceList& working, const AttribLabelContext& context,
                            CAttribHost& host, QWidget* panelArea)
{
    DataSourcePageContext pageContext;
    pageContext.ownName = QString::fromStdU16String(host.workingManager().GetName());
    for (const ObjectCandidate& c : context.objectCandidates)
        pageContext.components.push_back({c.name, c.objectNames});
    pageContext.connections = context.connections;
    auto* page = new CDlgChildDataSource(working, std::move(pageContext));
    auto* panel = new CDlgChildMoreSet(panelArea);
    // panelArea must already have a layout, as the pointer is used unchecked.
    panelArea->layout()->addWidget(panel);
    QObject::connect(page, &CDlgChildDataSource::panelRequested, &host,
                     [&host, panel](bool wide, DataSourceRecord* record) {
                         // The panel is bound first, so it already holds the requested record when
                         // the host handles the request.
                         panel->bind(record);
                         host.onPanelRequested(wide, record);
                     });
    QObject::connect(page, &CDlgChildDataSource::currentSourceChanged, panel,
                     &CDlgChildMoreSet::bind);
    QObject::connect(page, &CDlgChildDataSource::focusedEditChanged, &host,
                     &CAttribHost::onFocusedEditChanged);
    return page;
}

} // namespace tk
