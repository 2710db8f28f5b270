#include "properties/source/CDlgChildDSTrim.h"

#include "app/controls/CEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

namespace {

const std::array<I32Field, 6> kChecks = {
    DataSourceRecord::TrimLeftSpaces, DataSourceRecord::TrimRightSpaces,
    DataSourceRecord::CutLeft,        DataSourceRecord::CutRight,
    DataSourceRecord::KeepLeft,       DataSourceRecord::KeepRight};
const std::array<I32Field, 4> kCounts = {
    DataSourceRecord::CutLeftCount, DataSourceRecord::CutRightCount,
    DataSourceRecord::KeepLeftCount, DataSourceRecord::KeepRightCount};

} // namespace

CDlgChildDSTrim::CDlgChildDSTrim(QWidget* parent) : ProcessingPage(parent)
{
    const char* checkIds[] = {"1020", "1021", "1022", "1023", "1026", "1028"};
    const char* countIds[] = {"1030", "1025", "1027", "1029"};
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = check(checkIds[i], kChecks[i]);
        grid->addWidget(checks_[i], int(i), 0);
    }
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        counts_[i] = countEdit(countIds[i], kCounts[i]);
        countLabels_[i] = new QLabel(this);
        grid->addWidget(countLabels_[i], int(i + 2), 1);
        grid->addWidget(counts_[i], int(i + 2), 2);
    }
    applyTexts();
}

void CDlgChildDSTrim::load(const DataSourceRecord& r)
{
    for (std::size_t i = 0; i < checks_.size(); ++i)
        checks_[i]->setChecked(r.get(kChecks[i]) != 0);
    for (std::size_t i = 0; i < counts_.size(); ++i)
        counts_[i]->setText(decimal(r.get(kCounts[i])));
}

void CDlgChildDSTrim::applyTexts()
{
    checks_[0]->setText(LangText(32010));
    checks_[1]->setText(LangText(32011));
    checks_[2]->setText(LangText(32012));
    checks_[3]->setText(LangText(32013));
    checks_[4]->setText(LangText(32014));
    checks_[5]->setText(LangText(32015));
    countLabels_[0]->setText(LangText(32016));
    countLabels_[1]->setText(LangText(32017));
    countLabels_[2]->setText(LangText(32018));
    countLabels_[3]->setText(LangText(32019));
}

} // namespace tk
