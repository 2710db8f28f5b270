#pragma once
// The page of a keyboard-input source: the sample text printed until an
// answer is typed at print time, and the prompt shown then.

#include "properties/source/SourceSubPage.h"

class QLabel;

namespace tk {

class CEditEx;

class CDlgChildKeyboardData : public SourceSubPage
{
    Q_OBJECT
public:
    // The record's fields less their terminators.
    static constexpr int kSampleUnits = 1023;
    static constexpr int kPromptUnits = 127;

    explicit CDlgChildKeyboardData(QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    CEditEx* sample_;
    CEditEx* prompt_;
    QLabel* sampleLabel_;
    QLabel* promptLabel_;
};

} // namespace tk
