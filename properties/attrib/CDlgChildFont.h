#pragma once
// The font page of the text dialog: face, style, size and underline of the
// LOGFONT inside the text record. The height holds the point size itself.

#include "properties/attrib/CAttribPage.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace tk {

class TextAttributeRecord;

class CDlgChildFont : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr std::array<int, 16> kSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                   20, 22, 24, 26, 28, 36, 48, 72};
    static constexpr int kBold = 700;
    static constexpr int kNormal = 400;

    explicit CDlgChildFont(TextAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

    QTreeWidget* faceList() const { return faces_; }
    QTreeWidget* styleList() const { return styles_; }
    QTreeWidget* sizeList() const { return sizes_; }
    QLineEdit* faceEdit() const { return faceEdit_; }
    QLineEdit* sizeEdit() const { return sizeEdit_; }

protected:
    void load() override;

private:
    void faceChosen();
    void styleChosen();
    void sizeChosen();

    TextAttributeRecord& record_;
    QTreeWidget* faces_;
    QLineEdit* faceEdit_;
    QTreeWidget* styles_;
    QTreeWidget* sizes_;
    QLineEdit* sizeEdit_;
    QCheckBox* underline_;
    QCheckBox* strikeOut_;
    QLabel* faceLabel_;
    QLabel* styleLabel_;
    QLabel* sizeLabel_;
};

} // namespace tk
