// The disclaimer page, printed onto the window each time it is drawn.
#pragma once

#include <QDialog>

class QPushButton;

namespace ohmfall {

class DisclaimerWindow : public QDialog {
    Q_OBJECT
public:
    explicit DisclaimerWindow(QWidget* mainWindow, QWidget* parent = nullptr);

    // The printed lines, the heading first.
    static QStringList lines();

    QPushButton* Command3 = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* mainWindow_;
};

}  // namespace ohmfall
