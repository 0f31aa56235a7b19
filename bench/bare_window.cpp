// The floor for start-up time and memory: an empty Qt window, shown. Built a
// second time with BARE_WITH_TEXT, it shows one caption, so the first use of
// the fonts is part of the floor as well.
#include <QApplication>
#include <QWidget>
#ifdef BARE_WITH_TEXT
#include <QLabel>
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(565, 330);
#ifdef BARE_WITH_TEXT
    auto* caption = new QLabel(QStringLiteral("Voltage drop (Vd)"), &window);
    caption->move(10, 10);
#endif
    window.show();
    return app.exec();
}
