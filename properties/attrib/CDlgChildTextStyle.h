#pragma once
// The style page of the text dialog: how the text is laid out (the record's
// TextStyleKind): single line, single column or paragraph, each plain, with
// automatic spacing or filling its box, and arc.

#include "properties/attrib/CAttribPage.h"

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace tk {

class TextAttributeRecord;

enum TextStyleKind : int {
    kStyleLine = 1,
    kStyleLineSpaced = 2,
    kStyleLineFill = 3,
    kStyleColumn = 4,
    kStyleColumnSpaced = 5,
    kStyleColumnFill = 6,
    kStyleParagraph = 7,
    kStyleArc = 8,
};

class CDlgChildTextStyle : public CAttribPage
{
    Q_OBJECT
public:
    struct Button
    {
        int id;     // control id
        int textId; // its text
        int style;  // the TextStyleKind it stands for
        bool shown; // paragraph and arc are not offered
    };
    static const std::array<Button, 8> kButtons;
    // The arc button shows an arc text but does not make one.
    static constexpr int kArcButtonId = 1072;

    explicit CDlgChildTextStyle(TextAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;
    QButtonGroup* group() const { return group_; }

protected:
    void load() override;

private:
    TextAttributeRecord& record_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 8> radios_{};
    QLabel* prompt_;
};

} // namespace tk
