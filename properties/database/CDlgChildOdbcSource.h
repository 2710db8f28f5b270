#pragma once
// The wizard page of an ODBC source: its data-source name, as the system's ODBC settings define it
// (user and password live there), and a test of the connection.

#include "properties/database/DbFilePage.h"

namespace tk {

class CDlgChildOdbcSource : public DbFilePage
{
    Q_OBJECT
public:
    explicit CDlgChildOdbcSource(QWidget* parent = nullptr);

    void applyTexts() override;
};

} // namespace tk
