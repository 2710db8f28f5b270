#pragma once
// How the print dialog's pages show a refusal: the host gives the function
// (a message box in the program, a recorder in tests).

#include <QString>

#include <functional>

namespace tk {

using ShowMessage = std::function<void(const QString& text)>;

} // namespace tk
