// Spin button: one widget, up arrow in the upper half, down arrow in the
// lower half. A press steps once at once and repeats every repeatDelay ms
// while the mouse button is held.
#pragma once

#include <QTimer>
#include <QWidget>

class SpinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int repeatDelay READ repeatDelay WRITE setRepeatDelay)
public:
    explicit SpinButton(QWidget* parent = nullptr);
    int repeatDelay() const { return repeat_.interval(); }
    void setRepeatDelay(int ms) { repeat_.setInterval(ms); }

signals:
    void spinUp();
    void spinDown();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Arrow { None, Up, Down };
    void fire();
    void release();

    QTimer repeat_;  // the child "repeat"
    Arrow pressed_ = Arrow::None;
};
