#pragma once
// The message boxes and file choosers of the attribute dialogs go through
// these two hooks, so that tests see what a person would be told or asked
// without a window that waits for them.

#include <QString>

#include <functional>

class QWidget;

namespace tk::attrib {

// Tells the person something went wrong; the default is a warning box.
using WarningHook = std::function<void(QWidget* parent, const QString& text)>;
// Asks for a picture file in `folder`; an empty answer means cancelled. The
// default is the desktop's file dialog.
using PictureChooserHook = std::function<QString(QWidget* parent, const QString& folder)>;

void setWarningHook(WarningHook hook); // empty restores the default
void setPictureChooserHook(PictureChooserHook hook);

void warn(QWidget* parent, const QString& text);
QString choosePicture(QWidget* parent, const QString& folder);

} // namespace tk::attrib
