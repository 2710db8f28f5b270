#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kestrove"));
    window.setCentralWidget(new QLabel(QStringLiteral("Kestrove"), &window));
    window.resize(1024, 768);
    window.showMaximized();
    return app.exec();
}
