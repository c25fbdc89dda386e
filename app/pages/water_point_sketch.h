#pragma once
// A small drawing of a shaft well or a borehole that shows what the symbols of
// the water point page measure: water depth, depth of the point, diameter.

#include <QWidget>

class TWaterPointSketch : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Shaft, Borehole };
    TWaterPointSketch(TKind kind, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {92, 132}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TKind FKind;
};
