// AfterFirstFrame.cpp: watches the application's events for the first exposed window.
#include "AfterFirstFrame.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

namespace {

class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(std::function<void()> work)
        : QObject(QCoreApplication::instance()), m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the window paints its first frame on this expose, before the work runs.
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void RunAfterFirstFrame(std::function<void()> work)
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(std::move(work)));
}
