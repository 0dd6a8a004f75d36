// WidgetPixels.h: what the widget tests read back from the screen: a widget's picture, its
// colours as text, and how often widgets were painted.
#pragma once

#include <QEvent>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QWidget>

// The widget as drawn, one 32-bit RGB value a pixel.
inline QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// Counts the paint events of the widgets it watches, by object name.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    template <class Widget>
    void watch(const QList<Widget*>& widgets)
    {
        for (QWidget* widget : widgets)
            watch(widget);
    }
    void reset() { m_counts.clear(); }
    // All paints of all the widgets watched.
    int paints() const
    {
        int all = 0;
        for (int count : m_counts)
            all += count;
        return all;
    }
    // The names of the widgets painted at least once, sorted.
    QStringList painted() const { return m_counts.keys(); }
    int widgetsPainted() const { return int(m_counts.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched->objectName()];
        return false;
    }

private:
    QMap<QString, int> m_counts;
};
