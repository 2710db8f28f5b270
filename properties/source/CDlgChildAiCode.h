#pragma once
// The page of an application-identifier source: the table of identifiers,
// one row each; choosing a row copies its whole entry into the source.

#include "properties/source/SourceSubPage.h"

class QLabel;
class QTreeWidget;

namespace tk {

class CDlgChildAiCode : public SourceSubPage
{
    Q_OBJECT
public:
    explicit CDlgChildAiCode(QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }
    QLabel* code() const { return code_; }
    void applyTexts() override;

protected:
    void load() override;

private:
    void choose(int row);

    QTreeWidget* list_;
    QLabel* code_;
};

} // namespace tk
