#pragma once
// Switching the interface language of the running program.

#include <QString>

namespace tk {

// Loads "Chinese" or "English" and then sends QEvent::LanguageChange to every
// widget, so that each window and open dialog sets its texts again (they do so
// in changeEvent). Returns false, changing nothing, for any other name.
bool ApplyInterfaceLanguage(const QString& name);

} // namespace tk
