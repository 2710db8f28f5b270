#pragma once
// The wizard page of an Excel workbook (.xls or .xlsx): its file name, browse, and a test of the
// connection.

#include "properties/database/DbFilePage.h"

namespace tk {

class CDlgChildExcelSelectFile : public DbFilePage
{
    Q_OBJECT
public:
    explicit CDlgChildExcelSelectFile(QWidget* parent = nullptr);

    QString fileFilter() const override;
    void applyTexts() override;
};

} // namespace tk
