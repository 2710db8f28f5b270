#include "properties/attrib/DataSourceTab.h"

#include "properties/attrib/CAttribHost.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

// 1 builds the data-source page and its processing panel of
// properties/source; 0 a placeholder that shows the number of sources and
// changes none.
#define TK_ATTRIB_WITH_SOURCE_PAGE 0

#if TK_ATTRIB_WITH_SOURCE_PAGE
#include "properties/source/DataSourcePage.h"
#endif

namespace tk {

#if TK_ATTRIB_WITH_SOURCE_PAGE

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
    panelArea->layout()->addWidget(panel);
    QObject::connect(page, &CDlgChildDataSource::panelRequested, &host,
                     [&host, panel](bool wide, DataSourceRecord* record) {
                         panel->bind(record);
                         host.onPanelRequested(wide, record);
                     });
    QObject::connect(page, &CDlgChildDataSource::currentSourceChanged, panel,
                     &CDlgChildMoreSet::bind);
    QObject::connect(page, &CDlgChildDataSource::focusedEditChanged, &host,
                     &CAttribHost::onFocusedEditChanged);
    return page;
}

#else

QWidget* makeDataSourcePage(DataSourceList& working, const AttribLabelContext&, CAttribHost&,
                            QWidget*)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(page);
    label->setObjectName(QStringLiteral("sourceCount"));
    label->setText(QString::number(working.size()));
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

#endif

} // namespace tk
