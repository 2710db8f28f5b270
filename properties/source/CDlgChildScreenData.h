#pragma once
// The page of a screen-text source: the text in a symbol edit, which shows
// control characters as tokens.

#include "properties/source/SourceSubPage.h"

class QLabel;

namespace tk {

class CSymbolEdit;

class CDlgChildScreenData : public SourceSubPage
{
    Q_OBJECT
public:
    explicit CDlgChildScreenData(QWidget* parent = nullptr);
    CSymbolEdit* edit() const { return edit_; }
    void applyTexts() override;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeText();

    QLabel* label_;
    CSymbolEdit* edit_;
};

} // namespace tk
