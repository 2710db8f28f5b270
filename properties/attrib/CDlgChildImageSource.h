#pragma once
// The source page of the picture dialog: where the picture comes from (kept
// with the label, a linked file, or a database field), the picture file, and
// how the picture is sized in its box (its own size, proportional, or fitted)
// with the box's width and height.

#include "properties/attrib/CAttribPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tk {

class CPictureManager;

class CDlgChildImageSource : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kOwnSizeId = 1135;
    static constexpr int kProportionalId = 1136;
    static constexpr int kFitId = 1137;
    static constexpr int kWidthId = 1121;
    static constexpr int kHeightId = 1119;

    explicit CDlgChildImageSource(CPictureManager& manager, QWidget* parent = nullptr);
    void applyTexts() override;

    // The folder the file button starts in: "pic" beside the program.
    static QString pictureFolder();

protected:
    void load() override;
    void spinChanged(int id) override;

private:
    void kindChosen(int kind);
    void showKind(int kind);
    void modeChosen(int id);
    void enableBySizeMode(int mode);
    void loadFile(const QString& folder, bool linked);

    CPictureManager& manager_;
    QLabel* typeLabel_;
    QComboBox* type_;
    QGroupBox* fromGroup_;
    QPushButton* fileButton_;
    QPushButton* scanButton_;
    QLineEdit* fileEdit_;
    QPushButton* chooseButton_;
    QComboBox* sourceBox_;
    QComboBox* fieldBox_;
    QPushButton* dbButton_;
    QLabel* sizeLabel_;
    QButtonGroup* modes_;
    QRadioButton* modeRadios_[3];
    QCheckBox* lock_;
    QLabel* widthLabel_;
    QLabel* heightLabel_;
    CSpinEditEx* width_;
    CSpinEditEx* height_;
};

} // namespace tk
