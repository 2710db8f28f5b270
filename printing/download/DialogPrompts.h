#pragma once
// The message and file choice of the template download and firmware update
// dialogs: the host's functions when it gives them (tests), else a message
// box and a file dialog.

#include "printing/page/PageMessages.h"

#include <QString>

#include <functional>

class QWidget;

namespace tk {

using PickFile = std::function<QString(QWidget* parent, const QString& filter)>;

void TellUser(const PageMessage& showMessage, QWidget* parent, const QString& text);
QString PickFileFor(const PickFile& pickFile, QWidget* parent, const QString& filter);

} // namespace tk
