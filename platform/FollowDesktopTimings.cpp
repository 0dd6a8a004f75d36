// FollowDesktopTimings.cpp: picks the source for the platform Qt runs on and applies it.
#include "FollowDesktopTimings.h"

#include "AfterFirstFrame.h"
#include "DesktopTimings.h"
#include "PortalTimings.h"
#include "XSettingsWatch.h"

#include <QGuiApplication>
#include <QPointer>

#include <memory>

// Tries the XSETTINGS watch first and turns to the settings portal only when that watch does not
// start and Qt runs on Wayland. Both sources feed one shared TimingHints, which the connected
// lambdas keep alive after this function returns.
void FollowDesktopTimings(QObject* owner)
{
    const auto hints = std::make_shared<TimingHints>();
    auto* xsettings = new TXSettingsWatch(owner);
    // Connected before Start(), so that settings reported while it runs are applied too.
    QObject::connect(xsettings, &TXSettingsWatch::Changed, xsettings,
                     [hints](const XSettingsData& settings) { hints->Apply(TimingsFromXSettings(settings)); });
    if (xsettings->Start())
        return;
    delete xsettings;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    auto* portal = new TPortalTimings(owner);
    QObject::connect(portal, &TPortalTimings::Changed, portal, [hints, portal] { hints->Apply(portal->Timings()); });
    // The portal object may be gone by the first frame; the QPointer is then null and nothing is
    // asked.
    RunAfterFirstFrame([portal = QPointer<TPortalTimings>(portal)] {
        if (portal)
            portal->Ask();
    });
}
