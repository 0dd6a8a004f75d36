// GradientControl.h: a cell that fills itself with a two-colour linear gradient.
#pragma once

#include "ClickArming.h"
#include "Color.h"
#include "Events.h"

#include <QWidget>

// Paints a two-colour gradient, then an optional outline and caption over it, and passes mouse
// input to assignable handlers. Setters repaint at once when the value differs, so each changed
// property costs its own paint. A press arms m_click, and the release asks it whether OnClick is
// due before OnMouseUp runs.
enum TGradientDirection : std::uint8_t { gdHorizontal = 0, gdVertical = 1 };

class TGradientControl : public QWidget {
    Q_OBJECT
public:
    explicit TGradientControl(QWidget* parent = nullptr);

    TColor Color1() const { return m_color1; }
    void SetColor1(TColor value);
    TColor Color2() const { return m_color2; }
    void SetColor2(TColor value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value);
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& value);
    std::int32_t FontSize() const { return m_fontSize; }
    void SetFontSize(std::int32_t value);
    TGradientDirection GradientDirection() const { return m_direction; }
    void SetGradientDirection(TGradientDirection value);
    std::int32_t BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(std::int32_t value);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor value);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    // Left button only; runs before OnMouseDown for the same press, which is skipped if this
    // handler destroys the cell.
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Calls a mouse handler at the event's point; false when it destroyed the cell.
    bool fireMouse(const TMouseEvent& handler, QMouseEvent* event, Qt::MouseButton button);

    TColor m_color1 = clBlack;
    // Approached but not reached: black to white over 4 pixels gives 0, 64, 128, 191.
    TColor m_color2 = clWhite;
    QString m_caption;
    TColor m_fontColor = clBlack;
    QString m_fontName;
    // Positive is a point size, 0 keeps the widget's font size, negative is a height in points:
    // -12 at 96 dpi gives 16 pixels.
    std::int32_t m_fontSize = 0;
    TGradientDirection m_direction = gdHorizontal;
    std::int32_t m_borderWidth = 0;
    TColor m_borderColor = clBlack;
    TClickArming m_click;
};
