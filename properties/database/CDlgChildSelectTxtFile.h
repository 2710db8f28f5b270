#pragma once
// The wizard page of a delimited text file: its file name and a button that chooses it.

#include "properties/database/DbFilePage.h"

namespace tk {

class CDlgChildSelectTxtFile : public DbFilePage
{
    Q_OBJECT
public:
    explicit CDlgChildSelectTxtFile(QWidget* parent = nullptr);

    QString fileFilter() const override;
    void applyTexts() override;
};

} // namespace tk
