// ClearPieces.h: the clear-pieces look ("Tydliga pjäser"): a white shape on every piece, a ring
// on blue and a cross on red, so that no one needs the colours to tell them apart, and the
// winning run outlined. Drawn over the cells, under the keyboard cursor; off, it draws nothing.
#pragma once

#include <QWidget>

class TFrame1;

class TClearPieces : public QWidget {
    Q_OBJECT
public:
    // The shapes are white and the outline yellow, drawn without smoothing: every pixel of
    // them has one of these colours.
    static constexpr QRgb ShapeColour = 0xffffffff;
    static constexpr QRgb OutlineColour = 0xffffff00;

    explicit TClearPieces(TFrame1& board);

    bool On() const { return !isHidden(); }
    void SetOn(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TFrame1& m_board;
};
