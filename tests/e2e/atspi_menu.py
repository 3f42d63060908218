#!/usr/bin/python3
"""Reads a popup menu of the running program over AT-SPI, as a screen reader
does. A popup is no child of the application in the accessibility tree; a
screen reader meets it through the focus event of its first item.

  atspi_menu.py COMMAND ...     runs COMMAND (say, xdotool key Down, which
                                moves into the open menu), waits for a menu
                                item to take the focus and prints all
                                items of that item's menu, one a line: its
                                name, a tab, the screen point of its middle
                                ("X Y"), a tab, and "enabled" or "disabled"

The program starts sending focus events only once it has heard of a listener,
which takes a moment to reach it, so COMMAND is run again every half second
until an item has taken the focus: it must be one that can be repeated.

Waits KK_E2E_TIMEOUT seconds (default 10); exit status 1 when no menu item
took the focus by then.
"""
import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = float(os.environ.get("KK_E2E_TIMEOUT", "10"))


def main(argv):
    items = []

    def on_focus(event):
        if items or not event.detail1:
            return
        try:
            source = event.source
            if source.get_role() != Atspi.Role.MENU_ITEM:
                return
            menu = source.get_parent()
            for i in range(menu.get_child_count()):
                child = menu.get_child_at_index(i)
                if child is not None and child.get_role() == Atspi.Role.MENU_ITEM:
                    e = child.get_extents(Atspi.CoordType.SCREEN)
                    enabled = child.get_state_set().contains(Atspi.StateType.ENABLED)
                    items.append(f"{child.get_name()}\t{e.x + e.width // 2} {e.y + e.height // 2}\t"
                                 + ("enabled" if enabled else "disabled"))
        except GLib.Error:   # the menu closed while being read
            items.clear()
            return
        Atspi.event_quit()

    def on_timeout():
        Atspi.event_quit()
        return False

    def trigger():
        if not items:
            subprocess.run(argv[1:], check=True)
        return not items

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    trigger()
    GLib.timeout_add(500, trigger)
    GLib.timeout_add(int(TIMEOUT * 1000), on_timeout)
    Atspi.event_main()
    listener.deregister("object:state-changed:focused")
    if not items:
        sys.exit("atspi_menu: no menu item took the focus")
    for item in items:
        print(item)


if __name__ == "__main__":
    main(sys.argv)
