"""accessibility_bus.py: a private session bus with the AT-SPI bus launcher on an XSession,
and a screen reader's view of one application through pyatspi.

Every process is started here and stopped by its process id. pyatspi is Debian's
python3-pyatspi: run with /usr/bin/python3.
"""
import os
import signal
import subprocess
import time


class AccessibilityBus:
    def __init__(self, x):
        self.x = x
        self.address = None
        self.daemon_pid = None

    def __enter__(self):
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=self.x.env, check=True, capture_output=True, text=True).stdout.split()
        self.address, self.daemon_pid = out[0], int(out[1])
        self.env = dict(self.x.env, DBUS_SESSION_BUS_ADDRESS=self.address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.x.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi-bus-launcher",
                     env=self.env)
        # The client side (pyatspi, in this process) finds the bus through these two.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ["DISPLAY"] = self.x.display
        self.x.wait_until(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0, 10, "the AT-SPI bus")
        return self

    def __exit__(self, *exc):
        # The launcher is stopped with the X session's processes; the forked daemon here.
        if self.daemon_pid:
            try:
                os.kill(self.daemon_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        return False


class ScreenReader:
    """What a screen reader hears from one application: its tree, and the events it sends."""

    def __init__(self, x, application_name):
        import pyatspi  # only once the bus exists
        from gi.repository import GLib
        self.pyatspi, self.context = pyatspi, GLib.MainContext.default()
        self.x, self.application_name = x, application_name
        # (event type, role, name, detail) in the order they came; for a name change the name
        # the event carried where it carries one, else the name when it was heard.
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self._hear, "object:property-change:accessible-name", "object:state-changed:focused",
            "object:state-changed:checked", "window:activate")

    def _hear(self, event):
        try:
            source = event.source
            carried = event.any_data if event.type == "object:property-change:accessible-name" else None
            name = carried if isinstance(carried, str) else source.name
            self.heard.append((event.type, source.getRoleName(), name, event.detail1))
        except Exception:  # the source may be gone already
            self.heard.append((event.type, None, None, event.detail1))

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_until(self, condition, seconds, what):
        def pumped():
            self.pump()
            return condition()
        return self.x.wait_until(pumped, seconds, what)

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.application_name:
                return app
        return None

    def window(self, name, role=None):
        """A showing top-level window of the application, by name (and role)."""
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == name and (role is None or w.getRoleName() == role) \
                    and w.getState().contains(self.pyatspi.STATE_SHOWING):
                return w
        return None

    def find(self, root, role, name=None):
        """The first showing descendant with that role (and name), depth first."""
        def walk(node):
            for i in range(node.childCount):
                child = node.getChildAtIndex(i)
                if child is None:
                    continue
                if child.getRoleName() == role and (name is None or child.name == name):
                    return child
                if child.getRoleName() != "table":  # a table's cells are read through the table
                    found = walk(child)
                    if found is not None:
                        return found
            return None
        return walk(root)

    def has_state(self, node, state):
        return node.getState().contains(state)

    def heard_names(self, role):
        return [name for kind, r, name, _ in self.heard
                if kind == "object:property-change:accessible-name" and r == role]
