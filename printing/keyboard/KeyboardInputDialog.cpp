/*
 * Asks for the texts of several keyboard records in one modal form and stores the answers on
 * Print. PromptKeyboardData gathers the records and runs the dialog, whose constructor builds the
 * rows. A row's edit and its record share one index in edits_ and records_, which is how takeTexts
 * pairs them. The dialog holds plain pointers, so the records must outlive it.
 */
#include "printing/keyboard/KeyboardInputDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tk {

KeyboardInputDialog::KeyboardInputDialog(std::vector<KeyboardSourceRecord*> records,
                                         QWidget* parent)
    : QDialog(parent), records_(std::move(records))
{
    setWindowTitle(QStringLiteral("键盘变量输入"));
    frame_ = new QScrollArea(this);
    frame_->setObjectName(QStringLiteral("1004"));
    // The form keeps the size it is given, so buildRows has to resize it to its rows; the area
    // then scrolls what does not fit.
    frame_->setWidgetResizable(false);
    form_ = new QWidget;
    frame_->setWidget(form_);
    print_ = new QPushButton(QStringLiteral("打印"), this);
    print_->setObjectName(QStringLiteral("1240"));
    print_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    resize(420, 320);
    connect(print_, &QPushButton::clicked, this, [this] {
        // The texts reach the records before accept() ends the dialog, so the caller finds them
        // filled in. Cancel goes straight to reject() and skips this step.
        takeTexts();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buildRows();
}

void KeyboardInputDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!edits_.empty())
        edits_.front()->setFocus();
}

void KeyboardInputDialog::buildRows()
{
    // A second run would append another set of rows, and edits_ would no longer match records_ by
    // index.
    if (built_)
        return;
    built_ = true;
    // The form's width less 20 for the scroll bar.
    const int w =
        std::max(100, frame_->viewport()->width() > 100 ? frame_->viewport()->width() : 400) - 20;
    int n = 0;
    for (KeyboardSourceRecord* rec : records_) {
        // Rows are 72 apart: the first starts at 10, the second at 82, each edit 24 below the top
        // of its prompt.
        const int top = 10 + 72 * n;
        auto* prompt =
            new QLabel(QString::fromStdU16String(rec->get(KeyboardSourceRecord::Prompt)), form_);
        prompt->setGeometry(QRect(QPoint(10, top), QPoint(w, top + 24)));
        auto* edit = new QLineEdit(form_);
        edit->setObjectName(QString::number(kFirstEditId + n));
        // The record keeps at most 1023 units and its terminator.
        edit->setMaxLength(kMaxTextUnits);
        edit->setText(QString::fromStdU16String(rec->get(KeyboardSourceRecord::Text)));
        edit->setGeometry(QRect(QPoint(10, top + 24), QPoint(w, top + 48)));
        edits_.push_back(edit);
        ++n;
    }
    // Two rows give a height of 10 + 144 + 24 = 178.
    form_->resize(std::max(30, w + 10), 10 + 72 * n + 24);
}

void KeyboardInputDialog::takeTexts()
{
    for (std::size_t i = 0; i < records_.size() && i < edits_.size(); ++i) {
        std::u16string text = edits_[i]->text().toStdU16String();
        if (text.size() > std::size_t(kMaxTextUnits))
            text.resize(std::size_t(kMaxTextUnits));
        records_[i]->set(KeyboardSourceRecord::Text, text);
    }
}

int PromptKeyboardData(const std::vector<DataSourceList*>& lists, QWidget* parent,
                       const std::function<int(KeyboardInputDialog&)>& run)
{
    std::vector<KeyboardSourceRecord*> records;
    for (DataSourceList* list : lists) {
        if (!list)
            continue;
        for (DataSource& source : *list)
            if (KeyboardSourceRecord* k = source.typedAs<KeyboardSourceRecord>())
                records.push_back(k);
    }
    // Nothing to ask: no dialog is shown, and 0 keeps this case apart from a cancelled one.
    if (records.empty())
        return 0;
    KeyboardInputDialog dialog(records, parent);
    const int result = run ? run(dialog) : dialog.exec();
    return result == QDialog::Accepted ? 1 : -1;
}

} // namespace tk
