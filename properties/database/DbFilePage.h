#pragma once
// A wizard page that names a database: a label, the name's edit, and where
// the kind has them a browse button and a test-connection button. The
// wizard does the browsing and connecting; the page only shows.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tk {

class DbFilePage : public QWidget
{
    Q_OBJECT
public:
    QLineEdit* pathEdit() const { return edit_; }
    QPushButton* browseButton() const { return browse_; } // null without one
    QPushButton* testButton() const { return test_; }     // null without one
    QString path() const;
    void setPath(const QString& path);
    // The file chooser's filter in Qt's form; empty where the page names no file.
    virtual QString fileFilter() const { return {}; }
    virtual void applyTexts();

signals:
    void browseClicked();
    void testClicked();

protected:
    // Control ids of the edit, the browse and the test button; 0 leaves a
    // button out.
    DbFilePage(int labelId, int editId, int browseId, int testId, QWidget* parent);
    void changeEvent(QEvent* event) override;

    QLabel* label_;

private:
    QLineEdit* edit_;
    QPushButton* browse_ = nullptr;
    QPushButton* test_ = nullptr;
};

} // namespace tk
