#pragma once
// The file choice of the template download and firmware update dialogs: the
// host's function when it gives one (tests), else a file dialog. Their
// messages go through ShowPageMessage.

#include "printing/page/PageMessages.h"

#include <QString>

#include <functional>

class QWidget;

namespace tk {

using PickFile = std::function<QString(QWidget* parent, const QString& filter)>;

QString PickFileFor(const PickFile& pickFile, QWidget* parent, const QString& filter);

} // namespace tk
