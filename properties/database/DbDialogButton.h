#pragma once
// A push button of the database dialogs, named by its control id. It never
// becomes the default button by taking the focus, so that Enter in an edit
// does not press Next, Add or Delete.

#include <QPushButton>

namespace tk {

inline QPushButton* DbDialogButton(QWidget* parent, const char* controlId)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(controlId));
    b->setAutoDefault(false);
    return b;
}

} // namespace tk
