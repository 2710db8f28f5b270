#pragma once
// The label browser of the open-label command: the user's label files and the
// system labels of the "Template" folder beside the program, each shown with
// the preview its file carries. It gives the chosen path and whether that file
// is a template.

#include <QDialog>
#include <QString>

class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tk::shell {

// The "Template" folder beside the program.
QString DefaultTemplateFolder();

class CDlgLoadLabel : public QDialog
{
    Q_OBJECT
public:
    // An empty start folder starts in the user's documents folder (or home);
    // an empty template folder is DefaultTemplateFolder().
    explicit CDlgLoadLabel(QWidget* parent = nullptr, const QString& startFolder = {},
                           const QString& templateFolder = {});

    // After OK: the chosen label file, and whether it is a template (ZRT, ZTX).
    QString chosenPath() const { return chosen_; }
    bool isTemplate() const { return template_; }

    // The folder shown, ending in "/".
    QString currentFolder() const { return folder_; }
    void showFolder(const QString& folder);

    QListWidget* placesList() const { return places_; }
    QListWidget* entryList() const { return entries_; }
    QLineEdit* folderEdit() const { return path_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The extensions offered.
    static bool IsOfferedLabelFile(const QString& extension);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void fillPlaces();
    void activate(QListWidgetItem* item);
    void updateButtons();

    QString start_;
    QString templates_;
    QString folder_;
    QString chosen_;
    bool template_ = false;
    QLabel* placesLabel_ = nullptr;
    QListWidget* places_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* up_ = nullptr;
    QListWidget* entries_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tk::shell
