/*
 * Lays out six labelled, disabled combo boxes and sets the label texts.
 */
#include "properties/attrib/CDlgChildSymbolQr.h"

#include "platform/language/Language.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace tk {

CDlgChildSymbolQr::CDlgChildSymbolQr(QWidget* parent) : CAttribPage(parent)
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        // Ids run in row order: labels from 1086 to 1091, boxes from 1030 to 1035.
        labels_[std::size_t(i)] = make<QLabel>(1086 + i);
        boxes_[std::size_t(i)] = make<QComboBox>(1030 + i);
        boxes_[std::size_t(i)]->setEnabled(false);
        grid->addWidget(labels_[std::size_t(i)], i, 0);
        grid->addWidget(boxes_[std::size_t(i)], i, 1);
    }
    // No reload follows, because this page's load is empty.
    applyTexts();
}

void CDlgChildSymbolQr::applyTexts()
{
    labels_[0]->setText(LangText(30913));
    labels_[1]->setText(LangText(30914));
    labels_[2]->setText(LangText(30915));
    labels_[3]->setText(LangText(30916));
    labels_[4]->setText(LangText(30917));
    labels_[5]->setText(LangText(30918));
}

} // namespace tk
