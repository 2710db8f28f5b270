#pragma once
// The data-source tab of the text, barcode and RFID dialogs as the hosts
// build it when no other factory was set (CAttribHost::setDataSourcePageFactory):
// the data-source page over the host's working list and the processing panel.

#include "platform/records/DataSourceRecords.h"
#include "properties/attrib/AttribContext.h"

class QWidget;

namespace tk {

class CAttribHost;

// The page over the host's working list, with its processing panel put into
// `panelArea` and connected to the host's slots.
QWidget* makeDataSourcePage(DataSourceList& working, const AttribLabelContext& context,
                            CAttribHost& host, QWidget* panelArea);

} // namespace tk
