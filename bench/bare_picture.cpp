// bare_picture.cpp: the smallest Qt program that shows a picture stretched over the whole
// screen. The yardstick for the game's memory once its window is up.
//   bench_bare_picture PICTURE.jpg
// Prints "painted" on standard output once the picture has been drawn the first time.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(const QPixmap& picture)
        : m_picture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_picture);
        if (!m_reported) {
            m_reported = true;
            // After this paint has reached the screen.
            QTimer::singleShot(0, [] { std::printf("painted\n"); std::fflush(stdout); });
        }
    }

private:
    QPixmap m_picture;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bare_picture PICTURE.jpg\n");
        return 2;
    }
    const QPixmap picture = QPixmap::fromImage(QImage(QString::fromLocal8Bit(argv[1])));
    if (picture.isNull()) {
        std::fprintf(stderr, "bench_bare_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    PictureWindow window(picture);
    window.setWindowTitle(QStringLiteral("Bare picture"));
    window.showFullScreen();
    return app.exec();
}
