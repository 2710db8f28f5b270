/*
 * Lays out four sliders, each with a read-only field that follows its number, and a colour or
 * monochrome choice. The choice is tied to the record's ShowColor: load() checks the matching
 * button and a click stores 1 or 0.
 */
#include "properties/attrib/CDlgChildImageProcess.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace tk {

CDlgChildImageProcess::CDlgChildImageProcess(PictureAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record), colour_(new QButtonGroup(this))
{
    constexpr int kSliderIds[4] = {1140, 1141, 1142, 1143};
    constexpr int kEditIds[4] = {1150, 1025, 1026, 1027};
    constexpr int kStart[4] = {100, 0, 0, 0};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        labels_[i] = make<QLabel>(0);
        labels_[i]->setObjectName(QString());
        sliders_[i] = make<QSlider>(kSliderIds[i]);
        sliders_[i]->setOrientation(Qt::Horizontal);
        // The range has to be set before the start value, because a new slider ends at 99 and
        // would cut the first start value of 100 down to it.
        sliders_[i]->setRange(-100, 100);
        values_[i] = make<QLineEdit>(kEditIds[i]);
        values_[i]->setReadOnly(true);
        connect(sliders_[i], &QSlider::valueChanged, values_[i],
                [edit = values_[i]](int v) { edit->setText(QString::number(v)); });
        sliders_[i]->setValue(kStart[i]);
        // A new slider already stands at 0, so setValue(0) raises no valueChanged and the field
        // would stay empty without this line.
        values_[i]->setText(QString::number(kStart[i]));
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(sliders_[i], i, 1);
        grid->addWidget(values_[i], i, 2);
    }
    colourLabel_ = make<QLabel>(0);
    colourRadio_ = make<QRadioButton>(kColourId);
    monoRadio_ = make<QRadioButton>(kMonoId);
    colour_->addButton(colourRadio_, kColourId);
    colour_->addButton(monoRadio_, kMonoId);
    grid->addWidget(colourLabel_, 4, 0);
    grid->addWidget(colourRadio_, 4, 1);
    grid->addWidget(monoRadio_, 4, 2);
    grid->setRowStretch(5, 1);
    // Clicks alone raise idClicked, so checking a button from load() does not write to the record.
    connect(colour_, &QButtonGroup::idClicked, this, [this](int id) {
        record_.set(PictureAttributeRecord::ShowColor, id == kColourId ? 1 : 0);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildImageProcess::applyTexts()
{
    labels_[0]->setText(LangText(32160));
    labels_[1]->setText(LangText(32161));
    labels_[2]->setText(LangText(32162));
    labels_[3]->setText(LangText(32163));
    colourLabel_->setText(LangText(32164));
    colourRadio_->setText(LangText(32165));
    monoRadio_->setText(LangText(32166));
}

void CDlgChildImageProcess::load()
{
    const int colour = record_.get(PictureAttributeRecord::ShowColor);
    // A stored value other than 1 or 0, such as 2, is passed on as -1 to leave both buttons
    // unchecked, and it stays in the record until one is clicked.
    checkOnly(*colour_, colour == 1 ? kColourId : colour == 0 ? kMonoId : -1);
}

} // namespace tk
