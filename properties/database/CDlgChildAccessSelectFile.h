#pragma once
// The wizard page of an Access database (.mdb or .accdb): its file name, browse, and a test of the
// connection. Access files are read without a user name or password.

#include "properties/database/DbFilePage.h"

namespace tk {

class CDlgChildAccessSelectFile : public DbFilePage
{
    Q_OBJECT
public:
    explicit CDlgChildAccessSelectFile(QWidget* parent = nullptr);

    QString fileFilter() const override;
    void applyTexts() override;
};

} // namespace tk
