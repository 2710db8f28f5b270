#pragma once
// The page under the data-source list for the "add" row and for a source
// without settings of its own.

#include "properties/source/SourceSubPage.h"

class QLabel;

namespace tk {

class CDlgEmpty : public SourceSubPage
{
    Q_OBJECT
public:
    explicit CDlgEmpty(QWidget* parent = nullptr);
    void applyTexts() override;

private:
    QLabel* label_;
};

} // namespace tk
