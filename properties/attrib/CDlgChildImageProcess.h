#pragma once
// The processing page of the picture dialog: colour or black and white. The
// brightness, contrast, hue and saturation sliders are shown with their
// values but not kept by the picture.

#include "properties/attrib/CAttribPage.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace tk {

class PictureAttributeRecord;

class CDlgChildImageProcess : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kColourId = 1148;
    static constexpr int kMonoId = 1149;

    explicit CDlgChildImageProcess(PictureAttributeRecord& record, QWidget* parent = nullptr);
    void applyTexts() override;

protected:
    void load() override;

private:
    PictureAttributeRecord& record_;
    QSlider* sliders_[4];
    QLineEdit* values_[4];
    QLabel* labels_[4];
    QLabel* colourLabel_;
    QButtonGroup* colour_;
    QRadioButton* colourRadio_;
    QRadioButton* monoRadio_;
};

} // namespace tk
