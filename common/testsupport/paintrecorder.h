// A paint device that records the texts painted on it: each text, where
// its baseline starts (in the painted widget's coordinates) and its pen
// colour, in the order drawn. Everything else painted is dropped. A test
// renders a widget into it to see how often and where a caption is drawn.
#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

namespace paintrecord {

struct DrawnText {
    QString text;
    QPointF at;
    QColor colour;
    bool operator==(const DrawnText&) const = default;
};

class TextEngine final : public QPaintEngine {
public:
    explicit TextEngine(qreal ratio) : QPaintEngine(AllFeatures), ratio_(ratio) {}
    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        texts.append({item.text(), transform_.map(at) / ratio_, pen_.color()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

private:
    qreal ratio_;  // the painter's transform maps to device pixels
    QPen pen_;
    QTransform transform_;
};

class TextRecorder final : public QPaintDevice {
public:
    TextRecorder(QSize size, qreal ratio) : size_(size), ratio_(ratio), engine_(ratio) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<DrawnText>& texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return qRound(ratio_);
        case PdmDevicePixelRatioScaled: return qRound(ratio_ * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    qreal ratio_;
    mutable TextEngine engine_;
};

// The texts `widget` paints, as it paints them on the screen.
inline QList<DrawnText> textsOf(QWidget* widget)
{
    TextRecorder recorder(widget->size(), widget->devicePixelRatioF());
    widget->render(&recorder);
    return recorder.texts();
}

}  // namespace paintrecord
