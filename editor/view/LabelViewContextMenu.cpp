// CLabelView: the right-button menu of the components. The menu opens on a
// right click that was not a drag (see LabelViewMouse.cpp); each item runs
// the view command of its id (LabelViewCommands.cpp), so the menu, the
// program's menus and its keys reach the same code.

#include "editor/view/LabelView.h"

#include "platform/language/Language.h"

#include <QMenu>

namespace tk {

namespace {

QAction* addCommand(QMenu* menu, ViewCommand command)
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::number(int(command)));
    a->setData(int(command));
    return a;
}

} // namespace

void CLabelView::initContextMenu()
{
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("445"));
    for (ViewCommand c :
         {ViewCommand::Cut, ViewCommand::Copy, ViewCommand::Paste, ViewCommand::Delete})
        addCommand(contextMenu_, c);
    arrangeMenu_ = contextMenu_->addMenu(QString());
    arrangeMenu_->setObjectName(QStringLiteral("105"));
    addCommand(arrangeMenu_, ViewCommand::BringToFront);
    addCommand(arrangeMenu_, ViewCommand::SendToBack);
    addCommand(contextMenu_, ViewCommand::Attributes);
    for (QMenu* menu : {contextMenu_, arrangeMenu_})
        connect(menu, &QMenu::triggered, this, [this](QAction* a) {
            if (a->data().isValid())
                RunCommand(a->data().toInt());
        });
    applyTexts();
}

void CLabelView::applyTexts()
{
    if (!contextMenu_)
        return;
    const std::pair<ViewCommand, QString> texts[] = {
        {ViewCommand::Cut, LangText(32819)},        {ViewCommand::Copy, LangText(32820)},
        {ViewCommand::Paste, LangText(32821)},      {ViewCommand::Delete, LangText(32850)},
        {ViewCommand::Attributes, LangText(32854)}, {ViewCommand::BringToFront, LangText(32884)},
        {ViewCommand::SendToBack, LangText(32885)},
    };
    for (const auto& [command, text] : texts)
        if (QAction* a = contextMenu_->findChild<QAction*>(QString::number(int(command))))
            a->setText(text);
    arrangeMenu_->setTitle(LangText(105));
}

void CLabelView::ShowContextMenu(QPoint globalPosition)
{
    contextMenu_->popup(globalPosition);
    emit contextMenuRequested(globalPosition);
}

QMenu* CLabelView::contextMenu() const
{
    return contextMenu_;
}

} // namespace tk
